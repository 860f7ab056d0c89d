#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// The articles' picture files, each with five thumbnails.

#include "lookup/ImagesFolder.h"

#include <optional>

class QImage;

/// The absolute form of a stored path; a folder (a path without ".") ends in "/". Empty below three characters.
QString ResolverRutaImagenes(const QString& path);

/// The name with "_" for every "." but that of its picture extension.
QString NormalizarNombreImagen(const QString& name);

enum class StoredExtension { Jpg, OfSource };

/// Copies `source` into the folder under the article's code, writes its thumbnails and gives the path for the column
/// RutaImagen. When the copy fails it says so in a message box and gives nothing. Never throws.
std::optional<QString> GuardarImagenConMiniaturas(const ImagesFolder& folder, const QString& source,
                                                  const QString& articleCode, int number = 0,
                                                  StoredExtension extension = StoredExtension::Jpg);

/// Deletes the article's picture and thumbnails, passing over what is missing or cannot be deleted.
void BorrarImagenes(const ImagesFolder& folder, const QString& articleCode, int number = 0);

/// The path of the article's largest thumbnail, and of its picture; empty when there is none.
QString findThumbnail(const ImagesFolder& folder, const QString& articleCode);
QString findPicture(const ImagesFolder& folder, const QString& articleCode);

/// Keeps a pasted picture in a file of the folder until the article is saved, and gives its path. Throws.
QString savePastedPicture(const ImagesFolder& folder, const QImage& picture, const QString& articleCode);
