#pragma once

// Named settings stores: INI files in the program folder, readable by their owner only.
// The names of stores, sections and keys ignore case; a store name without an extension gets ".INI".
// A store that cannot be read or written throws Error.

#include <QString>

#include <functional>
#include <optional>

namespace ArchivoIni {

/// The store that all the programs of the suite share.
inline constexpr const char* kSuiteStore = "HB417qt.INI";

/// The stored text; else that of the built-in resource with the store's name; else `porDefecto`.
QString LeerValor(const QString& archivo, const QString& seccion, const QString& clave, const QString& porDefecto = {});

/// Stores one line of text, blanks included. The rest of the file stays as it is; a file that is not text, such as
/// one saved as UTF-16, is refused rather than rewritten.
void GrabarValor(const QString& archivo, const QString& seccion, const QString& clave, const QString& valor);

/// When a missing value may be made.
enum class Making { WhereMissing, OnlyInNewStore };

/// The stored text; when there is none, stores what `make` gives, unless `making` is OnlyInNewStore and the store's
/// file exists already: then nothing. Programs that race for a missing value all get the same one.
std::optional<QString> readOrCreate(const QString& store, const QString& section, const QString& key,
                                    const std::function<QString()>& make, Making making = Making::WhereMissing);

} // namespace ArchivoIni
