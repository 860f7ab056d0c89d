#pragma once

// File operations that answer yes or no, for paths that the operator typed or a setting holds.

#include <QString>

/// Whether the path, as it stands, is a file that can be read.
bool ExisteArchivo(const QString& path);
/// The same once every double quote is taken out of the path.
bool ExisteArchivoSinComillas(const QString& path);
/// Whether the whole file was copied. A failure leaves the destination as it was.
bool CopiarArchivo(const QString& source, const QString& destination);
/// Hands a file or a web address, without the quotes around it, to the desktop's opener. False when it was refused.
bool AbrirDocumento(const QString& pathOrAddress);
