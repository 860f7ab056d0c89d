#include "faena-bench/Bare.h"

#include "faena-bench/Rig.h"
#include "platform/data/embedded/Embedded.h"
#include "platform/tsql/Collation.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QTableView>

#include <sqlite3.h>

#include <memory>

namespace bench {
namespace {

/// More than a screen shows. The rest are read and dropped, which is the least that a listing could do.
constexpr int kKeptRows = 100;

class Rows : public QAbstractTableModel {
public:
    /// Gives the number of rows read.
    qint64 read(sqlite3_stmt* statement) {
        beginResetModel();
        m_columns = sqlite3_column_count(statement);
        qint64 count = 0;
        for (; sqlite3_step(statement) == SQLITE_ROW; ++count) {
            for (int column = 0; column < m_columns; ++column)
                readCell(sqlite3_column_value(statement, column), count < kKeptRows);
        }
        endResetModel();
        return count;
    }

    int rowCount(const QModelIndex& /*parent*/) const override { return static_cast<int>(m_cells.size()) / m_columns; }
    int columnCount(const QModelIndex& /*parent*/) const override { return m_columns; }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? m_cells[index.row() * m_columns + index.column()] : QVariant();
    }

private:
    void readCell(sqlite3_value* cell, bool kept) {
        const bool isText = sqlite3_value_type(cell) == SQLITE_TEXT;
        const auto* text = isText ? reinterpret_cast<const char*>(sqlite3_value_text(cell)) : nullptr;
        const qint64 number = isText ? 0 : sqlite3_value_int64(cell);
        if (kept)
            m_cells << (text ? QString::fromUtf8(text) : QString::number(number));
    }

    QStringList m_cells;
    int m_columns = 1;
};

/// The text indexes are stored in this order, and SQLite will not use them without it.
int collate(void* /*context*/, int aSize, const void* a, int bSize, const void* b) {
    return tsql::compareText(static_cast<const char*>(a), aSize, static_cast<const char*>(b), bSize,
                             tsql::Accents::Count);
}

} // namespace

double bareListing(const QString& database, const QString& statement) {
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(embedded::databasePath(database)).constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closing(handle, sqlite3_close);
    require(opened == SQLITE_OK, "opening " + database);
    sqlite3_create_collation(handle, tsql::collationName(tsql::Accents::Count), SQLITE_UTF8, nullptr, collate);
    // The program has read the schema by the time that it lists anything.
    sqlite3_exec(handle, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);

    Rows rows;
    QTableView view;
    view.setModel(&rows);
    present(view);
    return timed([&] {
        sqlite3_stmt* prepared = nullptr;
        sqlite3_prepare_v2(handle, statement.toUtf8().constData(), -1, &prepared, nullptr);
        const qint64 count = prepared ? rows.read(prepared) : 0;
        const bool finished = sqlite3_finalize(prepared) == SQLITE_OK;
        require(finished && count > 0, statement + ": " + sqlite3_errmsg(handle));
        paint(view);
    });
}

} // namespace bench
