#pragma once

// What the floors share: the plant's file opened with SQLite alone, and a plain table view that paints what they read.

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

/// A connection of SQLite's own to a plant, in the same modes as the program's, with the order of the text indexes.
/// The schema has been read when it is made, as the program's has by the time that it lists anything.
class BareDatabase {
public:
    explicit BareDatabase(const QString& database);
    ~BareDatabase();
    BareDatabase(const BareDatabase&) = delete;
    BareDatabase& operator=(const BareDatabase&) = delete;

    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
    /// Throws when SQLite refuses it.
    Statement prepare(const QString& sql);
    /// Steps to the end; throws on a failure. Gives the rows.
    qint64 each(sqlite3_stmt* statement, const std::function<void()>& row = {});
    void execute(const char* sql);

private:
    sqlite3* m_handle = nullptr;
};

/// dd/mm/yyyy, as the lists show a date, from the stored milliseconds since Julian day 0.
QString dateText(qint64 stored);

/// A plain table: it paints the text of the rows in sight, cell by cell, and makes each text only then. Until it is
/// shown something it shows one cell of text, so that it has painted text, as the program's screen has, before the
/// clock starts.
class PlainTable : public QWidget {
public:
    using Cell = std::function<QString(int row, int column)>;
    void show(int rows, int columns, Cell cell);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_rows = 1;
    int m_columns = 1;
    Cell m_cell = [](int /*row*/, int /*column*/) { return QStringLiteral("Cargando"); };
};

/// The floor of a listing: SQLite alone runs the statements, each cell of the last one is read once, dates are turned
/// to text in C++, and a plain table paints the first rows. Gives the milliseconds.
double bareListing(const QString& database, const QStringList& statements);

} // namespace bench
