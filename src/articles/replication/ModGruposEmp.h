#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// Copies a change of a master table to the firm's other databases.

#include "platform/data/Value.h"

#include <vector>

enum class Change {
    /// Inserted or changed: what the destination holds decides which statement it gets.
    Stored = 2,
    Deleted = 3,
};

/// Sends a change that the main database has already committed to every active point of sale, and then to the company
/// group. `Valores` are the row's key as stored, in the order of `ClavesTabla`; a Null leaves its column out.
/// `Condicion` is SQL that the program wrote.
///
///     ActualizaGEmpresas("X_KR_ARTICULOS", Change::Stored, {storedArticleCode(code)});
///
/// It reports its own failures and throws none. Window events run meanwhile: the caller keeps a second call out.
void ActualizaGEmpresas(const QString& Tabla, Change Operacion, const std::vector<Value>& Valores,
                        const QString& Condicion = {});
