#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// The tables that give an article's section, brand, unit and the like a code.

#include <QString>

#include <optional>

namespace articles {

/// A table of four-character codes and their descriptions.
struct CodeTable {
    const char* name;
    const char* codeColumn;
};

inline constexpr CodeTable kSections{"x_ks_rubros", "IdRubro"};
inline constexpr CodeTable kBrands{"x_ks_tipoArticulo", "IdTipo"};
inline constexpr CodeTable kUnits{"X_ks_unidad", "IdUnidad"};
inline constexpr const char* kFamilies = "x_ks_familias";

struct CodeEntry {
    QString code = {};
    QString description = {};
    /// The description as the table held it when the screen showed it beside this code; nothing when the screen read
    /// none. A description that is still this one is no rename.
    std::optional<QString> read = {};

    friend bool operator==(const CodeEntry&, const CodeEntry&) = default;
};

/// The code, as stored, of a description; one that is not stored yet is added under a new code. `table` is one of the
/// tables above, or "Color", "Talle" or "Sexo". A family is a path, with "ÿ" between its levels.
///
/// The description comes back as it is stored: without apostrophes, double quotes and commas. The code is empty when
/// the entry could not be added, which the operator has then been told. A failed read throws.
CodeEntry ElCodigo(const QString& table, const QString& description);

/// The code that an article names for `code` as typed: padded, and "UD" for a missing unit.
QString storedCode(const CodeTable& table, const QString& code);

/// Readies the entry that an article is about to name: a description alone gets its code, a new code gets its row, and
/// a changed description is stored, only over the one that was read. A missing unit is "UD". False when no code could
/// be had for the description.
[[nodiscard]] bool settleEntry(const CodeTable& table, CodeEntry& entry);

} // namespace articles
