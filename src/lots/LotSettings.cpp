#include "lots/LotSettings.h"

#include "app/Settings.h"
#include "db/DB_Dll.h"

namespace lot_settings {

namespace {

QString keyColumn(const QString& table) {
    return table == kArticles ? "IdArticulo" : "IdTipo";
}

} // namespace

std::optional<QString> description(const QString& table, const QString& code) {
    const Recordset row = gBase().findRow(table, code, keyColumn(table), {.throws = true});
    return row.Eof() ? std::nullopt : std::optional(row["Descripcion"].toText().trimmed());
}

LookupRequest lookupOf(const QString& table) {
    return {.Sql = QString("SELECT Descripcion,%1 FROM %2").arg(keyColumn(table), table),
            .CampoDevuelto = keyColumn(table)};
}

void save(const QMap<QString, QString>& settings, const QStringList& hideArticles) {
    Transaction transaction = gBase().transaction();
    for (const auto& [key, value] : settings.asKeyValueRange()) {
        if (!GrabaDfg(key, value))
            throw Error(errors::kInternal, "La base de datos no aceptó el valor de " + key + '.');
    }
    for (const QString& code : hideArticles)
        gBase().execute(
            sql::format("UPDATE X_KR_ARTICULOS SET pideequivalencia = 1 WHERE LTRIM(IDARTICULO) = ?", code));
    transaction.commit();
}

} // namespace lot_settings
