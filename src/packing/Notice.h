#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

namespace packing {

/// The title of the station's notices and of the failures that it tells.
inline constexpr const char* kNotice = "Aviso";

} // namespace packing
