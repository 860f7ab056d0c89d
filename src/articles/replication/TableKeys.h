#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include <QStringList>

/// The columns that identify a row of the table in any of the firm's databases, as SQL; none for a table that is not
/// known. Letter case and "@ADMIN_" marks in the name do not count.
QStringList ClavesTabla(const QString& Tabla);
