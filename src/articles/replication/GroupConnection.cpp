#include "articles/replication/GroupConnection.h"

#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "platform/forms/ErrorReporter.h"

namespace {

QString orSetting(const QString& given, const QString& key) {
    return (given.isEmpty() ? Cfg(key) : given).trimmed();
}

} // namespace

DB_Dll& gBaseGrupo() {
    static DB_Dll base;
    return base;
}

void ConectarServidorGrupo(const QString& server, const QString& database) {
    DB_Dll& base = gBaseGrupo();
    base.close();
    base.useSuiteLogin(orSetting(server, "GRP_Server").section(u':', 0, 0), orSetting(database, "GRP_Base"));
    base.OpenServerADODB();
}

QString ColumnList::names(Brackets brackets) const {
    QStringList list;
    for (const Field& field : fields)
        list << (brackets == Brackets::Yes ? sql::name(field.Name).text : field.Name);
    return list.join(u',');
}

QString ColumnList::types() const {
    QStringList list;
    for (const Field& field : fields)
        list << QString::number(static_cast<int>(field.Type));
    return list.join(u',');
}

ColumnList VerificaCampos(const QString& Tabla, DB_Dll& base, const QStringList& excluded) {
    ColumnList list;
    runStep(reportedAs("VerificaCampos"), [&] { list.fields = base.gCnn.columns(Tabla); });
    std::erase_if(list.fields, [&](const Field& field) { return excluded.contains(field.Name, Qt::CaseInsensitive); });
    return list;
}
