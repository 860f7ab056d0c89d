#pragma once

// The settings kept in TA_CONFIGURACION. Nothing is cached beyond a SettingsRead: every other read is a query.

#include "platform/data/Value.h"

#include <map>
#include <span>

/// The group of nearly every setting. Its keys are matched whatever group their row has.
inline constexpr const char* kDataGroup = "DATOS";

struct Setting {
    /// One blank when there is no such key; empty when it could not be read.
    QString Valor;
    QString ValorAux = {};
};

struct SettingOptions {
    /// An empty one leaves the stored one as it is.
    QString ValorAux = {};
    bool PoliticaNegocio = false;
    QString Grupo = kDataGroup;
    /// Store the value and the auxiliary value trimmed.
    bool Recortar = true;
    /// Delete the row instead of writing it.
    bool Borrar = false;
};

/// The value as stored, not trimmed; one blank when there is no such key. Reports its own failures, except inside a
/// transaction: there they throw, since the transaction may be lost and the save must not go on without it.
QString Cfg(const QString& Clave, const QString& Grupo = kDataGroup);
/// `Cfg` together with the auxiliary value.
Setting readSetting(const QString& Clave, const QString& Grupo = kDataGroup);
/// Whether the value is "SI" in any letter case; it is not trimmed.
bool settingIsYes(const QString& Clave);
/// Updates or adds a setting, and says whether it was written. A refused write shows nothing.
bool GrabaDfg(const QString& Clave, const Value& Valor, const SettingOptions& options = {});

/// The same on the statistics database, by key alone. Without that database they read "" and write nothing.
QString CfgTP(const QString& Clave);
bool GrabaCfgTP(const QString& Clave, const Value& Valor, const SettingOptions& options = {});

/// While it lives, `Cfg` and `readSetting` answer the data group's `keys`, spelt as given, from one statement that read
/// them all when it was made; any other key goes to the database. For a start-up that reads many settings in a row,
/// since another station may change one at any time. When that statement fails, every key is read on its own.
class SettingsRead {
public:
    explicit SettingsRead(std::span<const char* const> keys);
    ~SettingsRead();
    SettingsRead(const SettingsRead&) = delete;
    SettingsRead& operator=(const SettingsRead&) = delete;

private:
    std::map<QString, Setting> read_;
};

/// Fills `gSettings()`. Never fails.
void CargarConfiguracion();
/// The part of `CargarConfiguracion` that depends on who is logged in.
void loadUserSettings();

/// Whether `rate` is one of the five configured VAT rates.
bool EsAlicuotaIvaValida(Currency rate);
