#include "platform/reports/Template.h"

#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/Tokens.h"
#include "platform/text/Error.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace reports {
namespace {

constexpr int kMaxIncludeDepth = 8;
constexpr double kMaxMeasure = 2000;
constexpr double kMinColumnWidth = 2;

[[noreturn]] void refuse(const QString& reason) {
    throw Error(kTemplateBroken, reason);
}

QString locate(const QString& file) {
    const QString home = os::programFolder() + '/';
    const QString name = file.startsWith(home) ? file.mid(home.size()) : file;
    std::optional<QString> path;
    // A name may end in text that was typed, so it never leads into another folder.
    if (name == os::safeFileName(name))
        path = os::findShippedFile(name, "reports");
    else if (const QFileInfo full(file); name == file && full.isAbsolute())
        path = os::findFile(full.path(), full.fileName());
    if (!path)
        throw Error(kTemplateMissing, "No se encontró el reporte " + file);
    return *path;
}

QStringList wordsOf(const QString& text) {
    return text.simplified().split(' ', Qt::SkipEmptyParts);
}

QString checkedName(const QString& text) {
    Tokens tokens(text, kTemplateBroken);
    QString name = tokens.take(tsql::TokenKind::Word);
    tokens.expectEnd();
    return name;
}

double measureOf(const QString& word) {
    const double value = word.toDouble();
    if (!(value > 0 && value <= kMaxMeasure))
        refuse("medida no válida: " + word);
    return value;
}

constexpr std::pair<const char*, bool Style::*> kStyleSwitches[] = {
    {"bold", &Style::bold},     {"fit", &Style::fit}, {"barcode", &Style::barCode}, {"shade", &Style::shade},
    {"invert", &Style::invert}, {"box", &Style::box}, {"over", &Style::lineAbove},  {"line", &Style::lineBelow},
};

constexpr std::pair<const char*, Qt::AlignmentFlag> kAlignments[] = {
    {"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}};

/// Shorthands that keep the plant's documents alike.
constexpr std::pair<const char*, const char*> kNamedStyles[] = {
    {"title", "bold size=15"}, {"section", "bold size=10.5"}, {"heading", "bold shade over"},
    {"total", "bold over"},    {"small", "size=7"},
};

constexpr std::pair<const char*, Band::Kind> kBandNames[] = {
    {"page header", Band::Kind::PageHeader},
    {"page footer", Band::Kind::PageFooter},
    {"group header", Band::Kind::GroupHeader},
    {"group footer", Band::Kind::GroupFooter},
    {"header", Band::Kind::Header},
    {"heading", Band::Kind::Heading},
    {"detail", Band::Kind::Detail},
    {"summary", Band::Kind::Summary},
    {"footer", Band::Kind::Footer},
};

template <typename Entry, std::size_t N>
const Entry* lookUp(const Entry (&table)[N], const QString& word) {
    const Entry* found = std::ranges::find_if(table, [&](const Entry& e) { return word == e.first; });
    return found == std::end(table) ? nullptr : found;
}

void applyStyle(Style& style, const QString& words) {
    for (const QString& word : wordsOf(words)) {
        if (const auto* on = lookUp(kStyleSwitches, word))
            style.*(on->second) = true;
        else if (const auto* alignment = lookUp(kAlignments, word))
            style.align = alignment->second;
        else if (const auto* named = lookUp(kNamedStyles, word))
            applyStyle(style, named->second);
        else if (word.startsWith("size="))
            style.fontSize = measureOf(word.section('=', 1));
        else if (word.startsWith("height="))
            style.minHeight = measureOf(word.section('=', 1));
        else
            refuse("estilo desconocido: " + word);
    }
}

struct Line {
    int number = 0;
    QString text;
};

/// Without comments and blank lines; an indented line continues the one before it.
std::vector<Line> logicalLines(const QString& text) {
    std::vector<Line> lines;
    int number = 0;
    for (const QString& raw : text.split('\n')) {
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (raw.front().isSpace() && !lines.empty())
            lines.back().text += ' ' + line;
        else
            lines.push_back({number, line});
    }
    return lines;
}

class Reader {
public:
    Template read(const QString& file) {
        include(file);
        m_template.name = QFileInfo(file).completeBaseName();
        if (m_template.title.isEmpty())
            m_template.title = m_template.name;
        m_template.formulas["TITLE"] = m_template.title;
        if (m_template.sourceName.isEmpty() || m_template.bands.empty())
            refuse(m_template.name + ": el reporte no tiene origen de datos o no tiene secciones");
        return std::move(m_template);
    }

private:
    struct Column {
        double width = 0;
        Qt::AlignmentFlag align = Qt::AlignLeft;
    };

    void include(const QString& file) {
        if (++m_depth > kMaxIncludeDepth)
            refuse("se incluye a sí mismo");
        const QString path = locate(file);
        for (const Line& line : logicalLines(QString::fromUtf8(os::readFile(path)))) {
            try {
                readLine(line.text);
            } catch (const Error& error) {
                refuse(QFileInfo(path).fileName() + ", línea " + QString::number(line.number) + ": " +
                       error.description());
            }
        }
        --m_depth;
    }

    void readLine(const QString& line) {
        using Directive = void (Reader::*)(const QString&);
        static constexpr std::pair<const char*, Directive> kDirectives[] = {
            {"title", &Reader::readTitle},     {"page", &Reader::readPage},     {"margin", &Reader::readMargin},
            {"font", &Reader::readFont},       {"source", &Reader::readSource}, {"sort", &Reader::readSort},
            {"formula", &Reader::readFormula}, {"include", &Reader::include},   {"columns", &Reader::readColumns},
            {"row", &Reader::readRow},         {"space", &Reader::readSpace},
        };
        static const QRegularExpression kKeyword("^[a-z]*");

        if (line.startsWith('['))
            return readBand(line);
        const QString keyword = kKeyword.match(line).captured();
        const auto* directive = lookUp(kDirectives, keyword);
        if (!directive)
            refuse("orden desconocida: " + line.section(' ', 0, 0));
        (this->*directive->second)(line.mid(keyword.size()).trimmed());
    }

    void readTitle(const QString& text) { m_template.title = text; }
    void readFont(const QString& text) { m_fontSize = measureOf(text); }

    void readMargin(const QString& text) {
        requireNoBandYet();
        m_template.margin = measureOf(text);
    }

    void readPage(const QString& text) {
        requireNoBandYet();
        const QStringList words = wordsOf(text);
        if (words == QStringList{"A4"})
            m_template.pageSize = {210, 297};
        else if (words == QStringList{"A4", "landscape"})
            m_template.pageSize = {297, 210};
        else if (words.size() == 3 && words[1] == "x")
            m_template.pageSize = {measureOf(words[0]), measureOf(words[2])};
        else
            refuse("tamaño de página no válido: " + text);
    }

    void readSource(const QString& text) {
        m_template.sourceName = checkedName(text.section('=', 0, 0));
        m_template.source = text.section('=', 1).trimmed();
    }

    void readSort(const QString& text) {
        for (const QString& item : text.split(',')) {
            const QString field = item.trimmed();
            const bool descending = field.startsWith('-');
            m_template.sort.push_back({checkedName(field.mid(descending ? 1 : 0)), descending});
        }
    }

    void readFormula(const QString& text) {
        m_template.formulas[checkedName(text.section('=', 0, 0)).toUpper()] = text.section('=', 1).trimmed();
    }

    void readBand(const QString& line) {
        const QString head = line.mid(1).section(']', 0, 0).simplified();
        const QString option = line.section(']', 1).simplified();
        const auto* name = std::ranges::find_if(
            kBandNames, [&](const auto& entry) { return (head + ' ').startsWith(QString(entry.first) + ' '); });
        if (name == std::end(kBandNames) || !line.contains(']') || !(option.isEmpty() || option == "new page"))
            refuse("sección desconocida: " + line);

        Band band{name->second, {}, !option.isEmpty(), {}};
        for (const QString& key : head.mid(QLatin1String(name->first).size()).split(',', Qt::SkipEmptyParts))
            band.keys << checkedName(key).toUpper();
        checkKeys(band);
        m_template.bands.push_back(std::move(band));
    }

    void checkKeys(const Band& band) const {
        using enum Band::Kind;
        const bool keyed = band.kind == GroupHeader || band.kind == GroupFooter || band.kind == Summary;
        if (keyed == band.keys.isEmpty())
            refuse(keyed ? "faltan los campos de la sección" : "esta sección no lleva campos");
        const auto opensIt = [&](const Band& b) { return b.kind == GroupHeader && b.keys == band.keys; };
        if (band.kind == GroupFooter && std::ranges::none_of(m_template.bands, opensIt))
            refuse("el grupo no tiene encabezado");
    }

    /// Widths such as "25", "25r", "*" and "2*c"; the stars share what the others leave.
    void readColumns(const QString& text) {
        static const QRegularExpression kColumn(R"(^([\d.]*)(\*?)([rc]?)$)");
        m_columns.clear();
        std::vector<double> shares;
        double spare = bodyWidth();
        double allShares = 0;
        for (const QString& word : wordsOf(text)) {
            const auto match = kColumn.match(word);
            const bool star = !match.captured(2).isEmpty();
            const QString digits = match.hasMatch() ? match.captured(1) : word;
            const double number = star && digits.isEmpty() ? 1 : measureOf(digits);
            const auto align = word.endsWith('r')   ? Qt::AlignRight
                               : word.endsWith('c') ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
            m_columns.push_back({star ? 0 : number, align});
            shares.push_back(star ? number : 0);
            spare -= m_columns.back().width;
            allShares += shares.back();
        }
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            if (shares[i] > 0)
                m_columns[i].width = spare * shares[i] / allShares;
            if (spare < -0.01 || m_columns[i].width < kMinColumnWidth)
                refuse("las columnas no entran en la página");
        }
    }

    void readRow(const QString& text) {
        if (!text.contains(':'))
            refuse("falta \":\" antes de las celdas");
        const QString rowStyle = text.section(':', 0, 0);
        const QStringList cells = text.section(':', 1).split('|');
        // A row of a single cell, such as a title, takes the whole width.
        const std::vector<Column> columns = cells.size() == 1 ? std::vector<Column>{{bodyWidth()}} : m_columns;
        if (cells.size() > std::ssize(columns))
            refuse("hay más celdas que columnas");

        Row row;
        double left = 0;
        for (qsizetype i = 0; i < std::ssize(columns); ++i) {
            const Column& column = columns[static_cast<std::size_t>(i)];
            const QString cell = cells.value(i).trimmed();
            if (i > 0 && cell == "<")
                row.cells.back().width += column.width;
            else
                row.cells.push_back(readCell(cell, rowStyle, column, left));
            left += column.width;
        }
        currentBand().rows.push_back(std::move(row));
    }

    Cell readCell(QString text, const QString& rowStyle, const Column& column, double left) const {
        Cell cell{left, column.width, {.fontSize = m_fontSize, .align = column.align}, {}, {}};
        applyStyle(cell.style, rowStyle);
        if (text.startsWith('[') && text.contains(']')) {
            applyStyle(cell.style, text.mid(1).section(']', 0, 0));
            text = text.section(']', 1);
        }
        if (text.contains("::")) {
            cell.caption = Phrase(text.section("::", 0, 0).trimmed());
            text = text.section("::", 1);
        }
        cell.text = Phrase(text.trimmed());
        return cell;
    }

    void readSpace(const QString& text) { currentBand().rows.push_back({{}, measureOf(text)}); }

    Band& currentBand() {
        if (m_template.bands.empty())
            refuse("la fila no está en ninguna sección");
        return m_template.bands.back();
    }

    void requireNoBandYet() const {
        if (!m_template.bands.empty() || !m_columns.empty())
            refuse("la página se define antes de las secciones");
    }

    double bodyWidth() const { return m_template.pageSize.width() - 2 * m_template.margin; }

    Template m_template;
    std::vector<Column> m_columns;
    double m_fontSize = 9;
    int m_depth = 0;
};

} // namespace

std::vector<const Band*> Template::bandsOf(Band::Kind kind) const {
    std::vector<const Band*> found;
    for (const Band& band : bands) {
        if (band.kind == kind)
            found.push_back(&band);
    }
    return found;
}

Template loadTemplate(const QString& file) {
    return Reader().read(file);
}

} // namespace reports
