#pragma once

#include "support/DatabaseTest.h"

/// Lists an active point of sale on the embedded `database`, which answers only once `addDatabase` has made it.
inline void addPointOfSale(DatabaseTest& test, const QString& code, const QString& database) {
    test.exec("INSERT INTO X_KS_TPV (CODIGO, DESCRIPCION, Server, Dbname) VALUES (?, ?, ?, ?)", code.rightJustified(4),
              "Local " + database, DatabaseTest::kServer, database);
}

/// Runs a batch on another embedded database, and gives its rows as `DatabaseTest::lines` does.
inline QStringList runOn(const QString& database, const QString& batch) {
    Connection connection;
    connection.Open(DatabaseTest::login(database));
    const Recordset rows = connection.query(batch);
    return rows.isOpen() ? DatabaseTest::linesOf(rows) : QStringList();
}
