#include "faena-bench/Bare.h"

#include "faena-bench/Rig.h"
#include "platform/data/embedded/Embedded.h"
#include "platform/tsql/Collation.h"
#include "platform/tsql/Dates.h"
#include "platform/tsql/Type.h"

#include <QFile>
#include <QPainter>

#include <sqlite3.h>

#include <cstring>

namespace bench {
namespace {

/// More than a screen shows. The rest are read and dropped, which is the least that a listing could do.
constexpr int kKeptRows = 100;

/// The text indexes are stored in this order, and SQLite will not use them without it.
int collate(void* /*context*/, int aSize, const void* a, int bSize, const void* b) {
    return tsql::compareText(static_cast<const char*>(a), aSize, static_cast<const char*>(b), bSize,
                             tsql::Accents::Count);
}

enum class Shown { AsStored, Date, Amount };

Shown shownAs(sqlite3_stmt* statement, int column) {
    const char* declared = sqlite3_column_decltype(statement, column);
    if (declared && std::strcmp(declared, "datetime") == 0)
        return Shown::Date;
    return declared && std::strncmp(declared, "decimal", 7) == 0 ? Shown::Amount : Shown::AsStored;
}

QString shownText(Shown shown, qint64 number) {
    if (shown == Shown::Date)
        return dateText(number);
    if (shown == Shown::Amount)
        return QString::number(static_cast<double>(number) / tsql::kDecimalUnit, 'f', 2);
    return QString::number(number);
}

} // namespace

BareDatabase::BareDatabase(const QString& database) {
    const int opened = sqlite3_open_v2(QFile::encodeName(embedded::databasePath(database)).constData(), &m_handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    require(opened == SQLITE_OK, "opening " + database);
    sqlite3_create_collation(m_handle, tsql::collationName(tsql::Accents::Count), SQLITE_UTF8, nullptr, collate);
    execute("PRAGMA synchronous = FULL");
    execute("SELECT 1 FROM sqlite_schema LIMIT 1");
}

BareDatabase::~BareDatabase() {
    sqlite3_close(m_handle);
}

BareDatabase::Statement BareDatabase::prepare(const QString& sql) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &prepared, nullptr);
    require(result == SQLITE_OK, sql + ": " + sqlite3_errmsg(m_handle));
    return {prepared, sqlite3_finalize};
}

qint64 BareDatabase::each(sqlite3_stmt* statement, const std::function<void()>& row) {
    qint64 count = 0;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        if (row)
            row();
        ++count;
    }
    require(result == SQLITE_DONE, QString("a statement: ") + sqlite3_errmsg(m_handle));
    return count;
}

void BareDatabase::execute(const char* sql) {
    require(sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK,
            QString(sql) + ": " + sqlite3_errmsg(m_handle));
}

QString dateText(qint64 stored) {
    int year = 0;
    int month = 0;
    int day = 0;
    QDate::fromJulianDay(stored / tsql::kMsPerDay).getDate(&year, &month, &day);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year);
    return QString::fromLatin1(text);
}

void PlainTable::show(int rows, int columns, Cell cell) {
    m_rows = rows;
    m_columns = columns;
    m_cell = std::move(cell);
    update();
}

void PlainTable::paintEvent(QPaintEvent* /*event*/) {
    constexpr int kColumnWidth = 90;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int rowHeight = fontMetrics().height() + 2;
    const int inSight = std::min(m_rows, height() / rowHeight + 1);
    for (int row = 0; row < inSight; ++row) {
        for (int column = 0; column < m_columns && column * kColumnWidth < width(); ++column)
            painter.drawText(QRect(column * kColumnWidth, row * rowHeight, kColumnWidth - 2, rowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, m_cell(row, column));
    }
}

double bareListing(const QString& database, const QStringList& statements) {
    BareDatabase bare(database);
    PlainTable view;
    present(view);
    QStringList cells;
    int columns = 1;
    return timed([&] {
        qint64 count = 0;
        for (const QString& sql : statements) {
            const BareDatabase::Statement statement = bare.prepare(sql);
            sqlite3_stmt* row = statement.get();
            columns = sqlite3_column_count(row);
            std::vector<Shown> shown;
            shown.reserve(static_cast<size_t>(columns));
            for (int column = 0; column < columns; ++column)
                shown.push_back(shownAs(row, column));
            cells.clear();
            count = bare.each(row, [&] {
                const bool kept = cells.size() < kKeptRows * columns;
                for (int column = 0; column < columns; ++column) {
                    const int type = sqlite3_column_type(row, column);
                    const auto* text = type == SQLITE_TEXT ? sqlite3_column_text(row, column) : nullptr;
                    const qint64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(row, column) : 0;
                    if (!kept)
                        continue;
                    if (text)
                        cells << QString::fromUtf8(reinterpret_cast<const char*>(text));
                    else if (type == SQLITE_NULL)
                        cells << QString();
                    else
                        cells << shownText(shown[column], number);
                }
            });
        }
        require(count > 0, "the listing is empty");
        view.show(static_cast<int>(cells.size() / columns), columns,
                  [&](int row, int column) { return cells[row * columns + column]; });
        paint(view);
    });
}

} // namespace bench
