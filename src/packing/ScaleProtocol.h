#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// What the scale is asked, and how its reply is read.

#include "platform/text/Currency.h"

namespace packing {

inline constexpr char kWeightRequest = 5;

/// How many characters complete the reply that begins with `received`.
qsizetype LargoTrama(const QByteArray& received);

/// The kilos of a complete reply, whose number counts tenths. The protocol has no check character, so a reply that is
/// anything more than one number in its frame is taken as garbled, and gives nothing.
std::optional<Currency> weightOf(const QByteArray& reply);

} // namespace packing
