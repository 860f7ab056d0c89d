#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// Where this workstation keeps the settings of the scale's port.

#include "platform/os/ArchivoIni.h"

namespace packing {

inline constexpr const char* kPortStore = "X_KQ_PESAJE_SIMPLE";
inline constexpr const char* kPortSection = "PROPIEDADES";

inline QString portSetting(const QString& key, const QString& fallback = {}) {
    return ArchivoIni::LeerValor(kPortStore, kPortSection, key, fallback);
}

inline void storePortSetting(const QString& key, const QString& value) {
    ArchivoIni::GrabarValor(kPortStore, kPortSection, key, value);
}

} // namespace packing
