#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// Cutting and bracketing the names of database objects.

#include <QString>

/// Of "owner.name", the owner for part 0 and the name for any other. A longer name only loses its first part.
QString stSTF(const QString& rsName, int rnPart);
/// Brackets a name that holds a blank and has none yet.
QString AddBrackets(const QString& rObjName);
/// "Base" of "Base -> Tabla". Throws when the name begins with the arrow.
QString StripConnect(const QString& rsTblName);
/// Throws for a lone "[".
QString StripBrackets(const QString& rsObjName);
/// What follows the first dot, if there is one.
QString StripOwner(const QString& rsTblName);
/// The folder of a path, without its final separator; empty when it names none.
QString StripFileName(const QString& rsFileName);
