#pragma once

// File operations that answer yes or no, for paths that the operator typed or a setting holds.

#include <QString>

/// Whether the path, as it stands, is a file that can be read.
bool ExisteArchivo(const QString& path);
/// The same once every double quote is taken out of the path.
bool ExisteArchivoSinComillas(const QString& path);
/// Whether the path is a file that can be read and that the account may take for one that it kept there itself: in a
/// folder that others may write, another account could have put a link or a file of its own at the name.
bool isOwnFile(const QString& path);
/// Whether the whole file was copied. A failure leaves the destination as it was.
bool CopiarArchivo(const QString& source, const QString& destination);
/// Hands a file or a web address, without the quotes around it, to the desktop's opener. False when it was refused.
bool AbrirDocumento(const QString& pathOrAddress);
