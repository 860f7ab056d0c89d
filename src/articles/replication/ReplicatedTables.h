#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// Which tables each kind of destination receives.

#include <QString>

class Recordset;

/// Whether the point of sale on the current row of X_KS_TPV receives the table.
bool pointOfSaleTakes(const Recordset& point, const QString& table);

/// Whether the company group's database does.
bool GrupoReplicaTabla(const QString& Tabla);
