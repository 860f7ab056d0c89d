#pragma once

// What the lot settings screen checks and writes. Failures throw.

#include "lookup/Lookup.h"

#include <QMap>

#include <optional>

namespace lot_settings {

inline constexpr const char* kArticleTypes = "X_KS_TIPOARTICULO";
inline constexpr const char* kArticles = "X_KR_ARTICULOS";

/// Of a code of one of those two tables; nothing when it is not on file.
std::optional<QString> description(const QString& table, const QString& code);
LookupRequest lookupOf(const QString& table);

/// Writes the settings, by their keys, and marks the hide articles as asking for a unit equivalence: all or nothing.
void save(const QMap<QString, QString>& settings, const QStringList& hideArticles);

} // namespace lot_settings
