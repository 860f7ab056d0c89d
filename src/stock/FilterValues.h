#pragma once

// What the filter boxes read of the master tables.

#include <QString>

#include <optional>

namespace stock {

/// Nothing for a code that does not exist.
std::optional<QString> speciesName(const QString& code);
std::optional<QString> buyerName(const QString& code);
std::optional<QString> sellerName(const QString& code);

struct Picked {
    /// Empty after a cancel.
    QString value;
    /// Of a lot.
    std::optional<QString> year = {};
};
/// Shows the lookup list of a box's Tag.
Picked ConsultarCampo(const QString& tag);

} // namespace stock
