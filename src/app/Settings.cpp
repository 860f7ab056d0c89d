#include "app/Settings.h"

#include "app/Connections.h"
#include "app/ListaCampos.h"
#include "db/DB_Dll.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/text/Codes.h"

namespace {

constexpr const char* kTable = "TA_CONFIGURACION";
constexpr const char* kMissing = " ";

QString rowsOf(const QString& key, const QString& group) {
    const QString byKey = sql::format("CLAVE = ?", key);
    return sameText(group, QString(kDataGroup)) ? byKey : sql::format("? AND GRUPO = ?", sql::Raw{byKey}, group);
}

Recordset openRows(DB_Dll& base, const QString& columns, const QString& condition) {
    return base.AbrirRecordset(
        QString("SELECT %1 FROM %2 with(nolock)  WHERE %3").arg(columns, QString(kTable), condition));
}

/// What the living SettingsRead read, by key as the caller spelt it.
const std::map<QString, Setting>* readBefore = nullptr;

std::optional<Setting> alreadyRead(const DB_Dll& base, const QString& key, const QString& group) {
    if (readBefore == nullptr || &base != &gBase() || !sameText(group, QString(kDataGroup)))
        return std::nullopt;
    const auto found = readBefore->find(key);
    return found == readBefore->end() ? std::nullopt : std::optional(found->second);
}

/// Nothing when the operator aborted the read.
std::optional<Setting> readRow(DB_Dll& base, const QString& key, const QString& group, const ErrorDialog& dialog) {
    QString condition = rowsOf(key, group);
    if (Utilidades::EstaEnLista(key, {"[FECHA DESDE]", "[FECHA HASTA]"}))
        condition = condition.toUpper();

    Setting setting{kMissing};
    const auto read = [&] {
        const Recordset rows = openRows(base, "VALOR, valoraux", condition);
        if (!rows.Eof())
            setting = {rows["Valor"].toText(), rows["ValorAux"].toText()};
    };
    if (runStep(dialog, read) == StepResult::Aborted)
        return std::nullopt;
    return setting;
}

Setting readFrom(DB_Dll& base, const QString& key, const QString& group, const ErrorDialog& dialog) {
    if (!base.gOpenFlag)
        return {};
    std::optional<Setting> setting = alreadyRead(base, key.trimmed(), group);
    if (!setting)
        setting = readRow(base, key.trimmed(), group, dialog);
    if (!setting)
        return {};
    if (sameText(key, u"THEME") && isBlank(setting->Valor))
        setting->Valor = "1";
    return *setting;
}

/// Unlike a screen's fields, a setting keeps its apostrophes and may read "NULL".
ListaCampos columnsOf(const QString& key, const Value& value, const SettingOptions& options) {
    const auto cut = [&](const QString& text) { return options.Recortar ? text.trimmed() : text; };
    ListaCampos columns;
    columns.addVerbatim("GRUPO", options.Grupo)
        .addVerbatim("CLAVE", key.toUpper())
        .addVerbatim("VALOR", cut(value.toText()))
        .addVerbatim("PoliticaNegocio", options.PoliticaNegocio);
    if (!options.ValorAux.isEmpty())
        columns.addVerbatim("valoraux", cut(options.ValorAux));
    return columns;
}

/// Of several rows with the key, only the one that a read finds is touched.
void write(DB_Dll& base, const QString& key, const QString& soughtGroup, const Value& value,
           const SettingOptions& options) {
    const Recordset found = openRows(base, "GRUPO", rowsOf(key, soughtGroup));
    if (found.Eof()) {
        if (!options.Borrar)
            base.execute(ArmaSentenciaSQL(columnsOf(key, value, options), kTable));
        return;
    }
    const Value group = found["Grupo"];
    const QString row = group.isNull() ? sql::format("CLAVE = ? AND GRUPO IS NULL", key)
                                       : sql::format("CLAVE = ? AND GRUPO = ?", key, group);
    base.execute(options.Borrar ? QString("DELETE FROM %1 WHERE %2").arg(QString(kTable), row)
                                : ArmaSentenciaSQL(columnsOf(key, value, options), kTable, row));
}

bool writeTo(DB_Dll& base, const QString& key, const QString& soughtGroup, const Value& value,
             const SettingOptions& options) {
    return base.gOpenFlag &&
           ignoringErrors("writeTo", [&] { write(base, key.trimmed(), soughtGroup, value, options); });
}

} // namespace

SettingsRead::SettingsRead(std::span<const char* const> keys) {
    DB_Dll& base = gBase();
    if (readBefore != nullptr || !base.gOpenFlag)
        return;
    // The database decides which rows are a key's, and hands back the key as it was asked for; the first row of a
    // key is its setting, as a read of that key alone takes.
    QStringList cases;
    std::vector<Value> asked;
    QStringList answered;
    for (const char* key : keys) {
        const QString spelt = QString(key).trimmed();
        // A row answers only the first key that it matches, so a second spelling that the database may take for the
        // same key is read alone.
        if (std::ranges::any_of(answered, [&](const QString& earlier) { return sameCode(earlier, spelt); }))
            continue;
        answered << spelt;
        cases += sql::format("WHEN CLAVE = ? THEN ?", spelt, spelt);
        asked.emplace_back(spelt);
    }
    const QString statement = "SELECT CASE " + cases.join(' ') + " END AS Pedida, VALOR, valoraux FROM " + kTable +
                              " with(nolock)  WHERE " + sql::format("CLAVE IN (?)", sql::list(asked));
    try {
        // The keys are trimmed, and a server may hand them back padded to the longest, as text of a fixed width.
        for (Recordset rows = base.query(statement); !rows.Eof(); rows.MoveNext())
            read_.try_emplace(rows["Pedida"].toText().trimmed(),
                              Setting{rows["Valor"].toText(), rows["ValorAux"].toText()});
    } catch (const Error&) {
        // Each key is then read, and its failure told, on its own.
        return;
    }
    for (const QString& key : answered)
        read_.try_emplace(key, Setting{kMissing});
    readBefore = &read_;
}

SettingsRead::~SettingsRead() {
    if (readBefore == &read_)
        readBefore = nullptr;
}

Setting readSetting(const QString& Clave, const QString& Grupo) {
    // The database's own box has already offered to retry.
    return readFrom(gBase(), Clave, Grupo, [](const Error& error) {
        return ReportaError(error, "Cfg") == Answer::Ignore ? Answer::Ignore : Answer::Abort;
    });
}

QString Cfg(const QString& Clave, const QString& Grupo) {
    return readSetting(Clave, Grupo).Valor;
}

bool settingIsYes(const QString& Clave) {
    return sameText(Cfg(Clave), u"SI");
}

bool GrabaDfg(const QString& Clave, const Value& Valor, const SettingOptions& options) {
    return writeTo(gBase(), Clave, options.Grupo, Valor, options);
}

QString CfgTP(const QString& Clave) {
    return readFrom(gBaseEstadisticas(), Clave, kDataGroup, reportedAs("CfgTP")).Valor;
}

bool GrabaCfgTP(const QString& Clave, const Value& Valor, const SettingOptions& options) {
    return writeTo(gBaseEstadisticas(), Clave, kDataGroup, Valor, options);
}

bool EsAlicuotaIvaValida(Currency rate) {
    constexpr std::array kKeys{"PIVA", "PIVAREC", "PIVADIF", "PIVADIF1", "PIVADIF2"};
    return std::ranges::any_of(kKeys, [&](const char* key) { return Utilidades::ANumero(Cfg(key)) == rate; });
}
