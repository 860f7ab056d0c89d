#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// The connection to the database that is being served: a point of sale's or the company group's.

#include "platform/data/ResultSet.h"

#include <QStringList>

class DB_Dll;

DB_Dll& gBaseGrupo();

/// Opens `gBaseGrupo()` afresh, with the suite's login for that database, and shows a failure itself. An empty argument
/// stands for the company group's setting; a port after the server's name is dropped.
void ConectarServidorGrupo(const QString& server = {}, const QString& database = {});

struct ColumnList {
    enum class Brackets { No, Yes };

    std::vector<Field> fields;

    /// With commas between them. Only the bracketed form may enter a statement.
    QString names(Brackets brackets) const;
    /// The types' numbers, likewise.
    QString types() const;
};

/// The columns that the table has in `base`, less the `excluded` ones; none when there is no such table, and after a
/// failure, which it reports.
ColumnList VerificaCampos(const QString& Tabla, DB_Dll& base, const QStringList& excluded);
