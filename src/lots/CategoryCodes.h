#pragma once

// Codes by their description, and the teeth that a category admits.

#include <QString>

namespace lots {

/// The family's code as it is stored; empty when there is none. Throws when it cannot be read.
/// Kept without a caller, on purpose (ARCHITECTURE.md).
QString codigoFamilia(const QString& nombre);
/// The article type's code, trimmed. A type that is not on file is created; empty when that is refused.
/// Kept without a caller, on purpose (ARCHITECTURE.md).
QString codigoMarca(const QString& nombre);
/// Whether an animal of this many teeth fits the category. One that names no teeth admits any.
/// Kept without a caller, on purpose (ARCHITECTURE.md).
bool validaDientes(const QString& tipo, const QString& dientes);

} // namespace lots
