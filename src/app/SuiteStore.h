#pragma once

#include "platform/os/ArchivoIni.h"

/// A value of the suite's INI store: the site's own, else the one shipped in app/HB417qt.INI, else `fallback`.
inline QString suiteValue(const QString& section, const QString& key, const QString& fallback = {}) {
    return ArchivoIni::LeerValor(ArchivoIni::kSuiteStore, section, key, fallback);
}
