// The stock sheet of half carcasses over a plant's last twelve months.

#include "faena-bench/Bare.h"
#include "faena-bench/Measures.h"
#include "faena-bench/Rig.h"
#include "faena-db/Setup.h"
#include "platform/data/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/os/SharedLibrary.h"
#include "platform/os/UtilSistema.h"
#include "platform/text/Regional.h"
#include "platform/tsql/Dates.h"
#include "stock/StockScreens.h"
#include "widgets/FhOcx.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <cctype>
#include <clocale>
#include <unordered_map>

namespace bench {
namespace {

constexpr auto kBalances = "Opttipo(0)";
constexpr auto kCard = "Opttipo(1)";
/// The Julian day of a workbook's day 0, 1899-12-30.
constexpr qint64 kSheetDayZero = 2'415'019;

DateRange lastYear(int halves) {
    Connection connection;
    connection.Open(dbtool::embeddedLogin(plant(halves)));
    const QDate last = connection.query("SELECT MAX(fecha) FROM X_KQ_TROPA_STOCK")[0].toDate();
    return {last.addYears(-1).addDays(1), last};
}

/// The stored form of the year's bounds: its first day, and the day after its last.
std::pair<qint64, qint64> storedBounds(const DateRange& year) {
    return {tsql::dateValue(year.from), tsql::dateValue(year.to.addDays(1))};
}

FlexGrid& grid() {
    return control<FlexGrid>(stock::carcassSheet(), "MSFlexGrid1");
}

void click(const QString& button) {
    control<QAbstractButton>(stock::carcassSheet(), button).click();
}

double load(int halves, const QString& listing) {
    logIn(plant(halves));
    Form& sheet = stock::carcassSheet();
    present(sheet);
    const DateRange year = lastYear(halves);
    auto& dates = control<FhOcx>(sheet, "FhOcx1");
    dates.Fh_Desde = regional::formatDate(year.from);
    dates.Fh_Hasta = regional::formatDate(year.to);
    dates.MostrarFechas();
    control<QComboBox>(sheet, "cmbAnio").clearEditText();
    click(listing);
    paint(sheet);
    const double taken = timed([&] {
        click("cmCargarStock");
        paint(sheet);
    });
    require(grid().rowTexts(grid().Rows() - 1).join(QString()).contains("TOT"), "the listing has no total");
    return taken;
}

/// The day of a half, as its index has it: the day comes in order, and only the categories of each day need sorting.
constexpr auto kDayOfHalf = "CAST(s.fecha / 86400000 * 86400000 AS INTEGER)";

/// Kilos are stored in ten-thousandths.
constexpr qint64 kKiloUnit = 10'000;

/// A text of the card, kept in one buffer.
struct Text {
    quint32 offset = 0;
    quint32 size = 0;
};

/// A half of the card in plain values.
struct Half {
    qint32 sheet;
    qint32 lot;
    qint32 year;
    qint32 carcass;
    qint64 kilos;
    qint64 date;
    Text buyer;
    Text category;
    Text note;
    Text zone;
    bool frozen;
};

struct Sums {
    qint64 kilosIn = 0;
    qint64 kilosOut = 0;
    qint64 in = 0;
    qint64 out = 0;
};

/// A row of the card: a half, or one of the rows that close a run of one category or the whole card.
struct Line {
    enum Kind { Item, RunKilos, In, Out, Left, Blank, FinalIn, FinalOut, FinalLeft } kind;
    /// The half, or the run's sums.
    int index;
};

/// The card of the year's halves: what any program must read and keep to show it, held as plainly as it can be.
class BareCard {
public:
    BareCard(const QString& database, const DateRange& year) : m_bare(database) {
        const auto [from, to] = storedBounds(year);
        readNames("SELECT codigo, nombre FROM X_KS_COMPRADORES", m_buyers);
        readNames("SELECT IdArticulo, Descripcion FROM X_KR_ARTICULOS", m_descriptions);
        const auto halves = m_bare.prepare(
            QString("SELECT s.idPlanilla, s.idTropa, COALESCE(s.Anio, (SELECT t.Anio FROM X_KQ_TROPA t "
                    "WHERE t.IdTropa = s.idTropa AND t.IdPlanillaMatanza = s.idPlanilla ORDER BY t.ID LIMIT 1), "
                    "CAST(strftime('%Y', s.fecha / 86400000 - 0.5) AS INTEGER)), s.secuencia, s.kg, "
                    "%3, s.comprador, s.categoria, s.NroRemito, s.zona, s.CONGELADO "
                    "FROM X_KQ_TROPA_STOCK s WHERE %3 >= %1 AND %3 < %2 AND s.kg > 10 ORDER BY %3, s.categoria")
                .arg(from)
                .arg(to)
                .arg(kDayOfHalf));
        sqlite3_stmt* row = halves.get();
        Sums run;
        Sums all;
        m_bare.each(row, [&] {
            Half half{sqlite3_column_int(row, 0),
                      sqlite3_column_int(row, 1),
                      sqlite3_column_int(row, 2),
                      sqlite3_column_int(row, 3),
                      sqlite3_column_int64(row, 4),
                      sqlite3_column_int64(row, 5),
                      text(row, 6),
                      text(row, 7),
                      text(row, 8),
                      text(row, 9),
                      sqlite3_column_int(row, 10) != 0};
            if (!m_halves.empty() && !sameCode(half.category, m_halves.back().category))
                closeRun(run, all);
            const bool left = half.note.size > 0;
            run.kilosIn += half.kilos;
            run.kilosOut += left ? half.kilos : 0;
            ++run.in;
            run.out += left ? 1 : 0;
            m_lines.push_back({Line::Item, static_cast<int>(m_halves.size())});
            m_halves.push_back(half);
        });
        closeRun(run, all);
        m_sums.push_back(all);
        readExitDates();
        const int total = static_cast<int>(m_sums.size()) - 1;
        for (const Line::Kind kind : {Line::FinalIn, Line::FinalOut, Line::FinalLeft})
            m_lines.push_back({kind, total});
    }

    int rows() const { return static_cast<int>(m_lines.size()); }
    const Line& line(int row) const { return m_lines[row]; }
    const Half& half(int index) const { return m_halves[index]; }
    const Sums& sums(int index) const { return m_sums[index]; }
    QString text(const Text& text) const { return QString::fromUtf8(m_texts.data() + text.offset, text.size); }
    QString buyerName(const Half& half) const { return nameOf(m_buyers, half.buyer); }
    QString description(const Half& half) const { return nameOf(m_descriptions, half.category); }
    std::optional<qint64> exitDate(const Half& half) const {
        const auto found = m_exitDates.find(key(half.note));
        return found == m_exitDates.end() ? std::nullopt : found->second;
    }

    /// The text of a cell, as the view asks for it.
    QString cell(int row, int column) const {
        const Line& shown = m_lines[row];
        if (shown.kind != Line::Item)
            return column == 0 ? totalLabel(shown.kind) : column == 1 ? kilos(totalKilos(shown)) : QString();
        const Half& item = m_halves[shown.index];
        switch (column) {
        case 0:
            return QString::number(item.sheet);
        case 1:
            return QString::number(item.lot);
        case 2:
            return text(item.buyer);
        case 3:
            return buyerName(item);
        case 4:
            return text(item.category);
        case 5:
            return description(item);
        case 6:
            return kilos(item.kilos);
        case 7:
            return dateText(item.date);
        case 8:
            return text(item.note);
        default:
            return exitDate(item) ? dateText(*exitDate(item)) : QString();
        }
    }
    static constexpr int kShownColumns = 10;

    static QString kilos(qint64 stored) { return QString::number(static_cast<double>(stored) / kKiloUnit, 'f', 2); }
    static QString totalLabel(Line::Kind kind) {
        constexpr const char* kLabels[] = {"",
                                           "",
                                           "TOTAL ENTRADAS",
                                           "TOTAL SALIDAS",
                                           "TOTAL SALDO",
                                           "",
                                           "*** TOTAL FINAL ENTRADAS ***",
                                           "*** TOTAL FINAL SALIDAS ***",
                                           "*** TOTAL FINAL  ***"};
        return kLabels[kind];
    }
    qint64 totalKilos(const Line& shown) const {
        const Sums& of = m_sums[shown.index];
        switch (shown.kind) {
        case Line::RunKilos:
        case Line::In:
        case Line::FinalIn:
            return of.kilosIn;
        case Line::Out:
        case Line::FinalOut:
            return -of.kilosOut;
        default:
            return of.kilosIn - of.kilosOut;
        }
    }

private:
    using Keyed = std::unordered_map<std::string, QString>;

    /// Codes are equal whatever their case and trailing blanks.
    static std::string key(const char* bytes, int size) {
        while (size > 0 && bytes[size - 1] == ' ')
            --size;
        std::string code(bytes, static_cast<size_t>(size));
        for (char& each : code)
            each = static_cast<char>(std::toupper(static_cast<unsigned char>(each)));
        return code;
    }
    static std::string key(sqlite3_stmt* row, int column) {
        return key(reinterpret_cast<const char*>(sqlite3_column_text(row, column)), sqlite3_column_bytes(row, column));
    }
    std::string key(const Text& code) const { return key(m_texts.data() + code.offset, static_cast<int>(code.size)); }

    bool sameCode(const Text& a, const Text& b) const {
        return key(m_texts.data() + a.offset, static_cast<int>(a.size)) ==
               key(m_texts.data() + b.offset, static_cast<int>(b.size));
    }

    QString nameOf(const Keyed& names, const Text& code) const {
        const auto found = names.find(key(code));
        return found == names.end() ? QString() : found->second;
    }

    /// Each delivery note once, by its key.
    void readExitDates() {
        const auto note = m_bare.prepare("SELECT FECHA FROM X_KQ_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = ?");
        for (const Half& half : m_halves) {
            if (half.note.size == 0 || !m_exitDates.try_emplace(key(half.note)).second)
                continue;
            sqlite3_reset(note.get());
            sqlite3_bind_text(note.get(), 1, m_texts.data() + half.note.offset, static_cast<int>(half.note.size),
                              SQLITE_STATIC);
            if (sqlite3_step(note.get()) == SQLITE_ROW)
                m_exitDates[key(half.note)] = sqlite3_column_int64(note.get(), 0);
        }
    }

    void readNames(const char* sql, Keyed& names) {
        const auto rows = m_bare.prepare(sql);
        m_bare.each(rows.get(), [&] {
            names.try_emplace(key(rows.get(), 0),
                              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1))));
        });
    }

    Text text(sqlite3_stmt* row, int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        const Text kept{static_cast<quint32>(m_texts.size()), static_cast<quint32>(sqlite3_column_bytes(row, column))};
        m_texts.append(bytes ? bytes : "", kept.size);
        return kept;
    }

    void closeRun(Sums& run, Sums& all) {
        const int index = static_cast<int>(m_sums.size());
        for (const Line::Kind kind : {Line::RunKilos, Line::In, Line::Out, Line::Left, Line::Blank})
            m_lines.push_back({kind, index});
        all.kilosIn += run.kilosIn;
        all.kilosOut += run.kilosOut;
        all.in += run.in;
        all.out += run.out;
        m_sums.push_back(std::exchange(run, {}));
    }

    BareDatabase m_bare;
    std::string m_texts;
    std::vector<Half> m_halves;
    std::vector<Sums> m_sums;
    std::vector<Line> m_lines;
    Keyed m_buyers;
    Keyed m_descriptions;
    /// Empty for a voucher that is no delivery note.
    std::unordered_map<std::string, std::optional<qint64>> m_exitDates;
};

} // namespace

double stockBalances(int halves) {
    return load(halves, kBalances);
}

double bareStockBalances(int halves) {
    const auto [from, to] = storedBounds(lastYear(halves));
    // The halves still in the plant, by species, lot, category and whether frozen, as the balances list them; the
    // species follows from the category, and is looked up once for each balance.
    return bareListing(
        plant(halves),
        {QString("SELECT b.kg, b.halves, b.CONGELADO, b.idTropa, b.categoria, a.IdRubro FROM ("
                 "SELECT SUM(kg) AS kg, COUNT(*) AS halves, CONGELADO, idTropa, categoria FROM X_KQ_TROPA_STOCK "
                 "WHERE fecha >= %1 AND fecha < %2 AND kg > 10 AND (NroRemito = '' OR NroRemito IS NULL) "
                 "GROUP BY CONGELADO, idTropa, categoria HAVING SUM(kg) > 10000) b "
                 "LEFT JOIN X_KR_ARTICULOS a ON a.IdArticulo = b.categoria "
                 "ORDER BY a.IdRubro, b.idTropa, b.categoria, b.CONGELADO")
             .arg(from)
             .arg(to)});
}

double stockCard(int halves) {
    return load(halves, kCard);
}

double bareStockCard(int halves) {
    const QString database = plant(halves);
    const DateRange year = lastYear(halves);
    PlainTable view;
    present(view);
    std::optional<BareCard> card;
    const double taken = timed([&] {
        card.emplace(database, year);
        view.show(card->rows(), BareCard::kShownColumns, [&](int row, int column) { return card->cell(row, column); });
        paint(view);
    });
    require(card->rows() > 0, "the card is empty");
    return taken;
}

double exportCard(int halves) {
    load(halves, kCard);
    QString written;
    const UtilSistema::Opener desktop = UtilSistema::setOpener([&](const QUrl& workbook) {
        written = workbook.toLocalFile();
        return true;
    });
    const double taken = timed([] { click("cmdExcel"); });
    UtilSistema::setOpener(desktop);
    require(QFile::remove(written), "no workbook was written");
    return taken;
}

namespace {

/// The library's functions that the floor calls, opened before its clock starts as the program opens them when it
/// first exports: the processes of the other measures, whose side is the program, carry no library that it does not.
struct Xlsx {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::workbook_close) workbook_close;
};

Xlsx openXlsx() {
    const os::SharedLibrary library(FAENA_XLSXWRITER_LIBRARY);
    return Xlsx{library.function<decltype(&::workbook_new_opt)>("workbook_new_opt"),
                library.function<decltype(&::workbook_add_worksheet)>("workbook_add_worksheet"),
                library.function<decltype(&::workbook_add_format)>("workbook_add_format"),
                library.function<decltype(&::format_set_num_format)>("format_set_num_format"),
                library.function<decltype(&::worksheet_write_number)>("worksheet_write_number"),
                library.function<decltype(&::worksheet_write_string)>("worksheet_write_string"),
                library.function<decltype(&::workbook_close)>("workbook_close")};
}

} // namespace

double bareExportCard(int halves) {
    const BareCard card(plant(halves), lastYear(halves));
    const QTemporaryDir folder;
    std::setlocale(LC_NUMERIC, "C");
    const Xlsx xlsx = openXlsx();
    return timed([&] {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book =
            xlsx.workbook_new_opt(QFile::encodeName(folder.filePath("card.xlsx")).constData(), &options);
        lxw_worksheet* sheet = xlsx.workbook_add_worksheet(book, nullptr);
        lxw_format* day = xlsx.workbook_add_format(book);
        xlsx.format_set_num_format(day, "dd/mm/yyyy");
        const auto number = [&](lxw_row_t row, lxw_col_t column, double value) {
            xlsx.worksheet_write_number(sheet, row, column, value, nullptr);
        };
        const auto text = [&](lxw_row_t row, lxw_col_t column, const QString& value) {
            if (!value.isEmpty())
                xlsx.worksheet_write_string(sheet, row, column, value.toUtf8().constData(), nullptr);
        };
        const auto date = [&](lxw_row_t row, lxw_col_t column, qint64 stored) {
            const qint64 julianDay = stored / tsql::kMsPerDay;
            xlsx.worksheet_write_number(sheet, row, column, static_cast<double>(julianDay - kSheetDayZero), day);
        };
        constexpr const char* kHeadings[] = {"IDPLANILLA",  "IDTROPA", "AÑO",     "COMPRADOR", "NOMBRE",   "CATEGORIA",
                                             "DESCRIPCION", "GARRON",  "1/2 RES", "KG",        "FECHA",    "REMITO",
                                             "FH SALIDA",   "ZONA",    "SALIDA",  "CAMARA",    "CONGELADO"};
        for (lxw_col_t column = 0; const char* heading : kHeadings)
            xlsx.worksheet_write_string(sheet, 0, column++, heading, nullptr);
        for (int shown = 0; shown < card.rows(); ++shown) {
            const auto row = static_cast<lxw_row_t>(shown + 1);
            const Line& line = card.line(shown);
            if (line.kind == Line::Blank)
                continue;
            if (line.kind != Line::Item) {
                text(row, 4, BareCard::totalLabel(line.kind));
                number(row, 9, static_cast<double>(card.totalKilos(line)) / kKiloUnit);
                continue;
            }
            const Half& half = card.half(line.index);
            number(row, 0, half.sheet);
            number(row, 1, half.lot);
            number(row, 2, half.year);
            text(row, 3, card.text(half.buyer));
            text(row, 4, card.buyerName(half));
            text(row, 5, card.text(half.category));
            text(row, 6, card.description(half));
            number(row, 7, half.carcass);
            number(row, 8, 1);
            number(row, 9, static_cast<double>(half.kilos) / kKiloUnit);
            date(row, 10, half.date);
            text(row, 11, card.text(half.note));
            if (const auto left = card.exitDate(half))
                date(row, 12, *left);
            text(row, 13, card.text(half.zone));
            number(row, half.note.size > 0 ? 14 : 15, static_cast<double>(half.kilos) / kKiloUnit);
            number(row, 16, half.frozen ? 1 : 0);
        }
        require(xlsx.workbook_close(book) == LXW_NO_ERROR, "writing the workbook");
    });
}

} // namespace bench
