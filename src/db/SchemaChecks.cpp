// DB_Dll: what tables and columns there are, and adding a column.

#include "db/DB_Dll.h"
#include "platform/text/Codes.h"

#include <algorithm>

bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
    QStringList tables;
    runStep(gBase().reportedAs("VerificaCampos"), [&] { tables = gCnn.tables(); });
    return std::ranges::any_of(tables, [&](const QString& table) { return sameCode(table, Tabla); });
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
    if (gBase().gProveedor.contains("ORACLE", Qt::CaseInsensitive))
        return true;
    std::vector<Field> columns;
    runStep(gBase().reportedAs("VerificaCampos"), [&] { columns = gCnn.columns(Tabla); });
    return std::ranges::any_of(columns, [&](const Field& column) { return sameCode(column.Name, Campo); });
}

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const NewColumn& column) {
    QString statement = "ALTER TABLE dbo." + Tabla + " ADD " + Campo + u' ' + column.Tipo +
                        (column.PermiteNulos ? " Null " : " Not Null ");
    if (column.ValorDefault)
        statement +=
            " CONSTRAINT DF_" + Tabla.trimmed() + u'_' + Campo.trimmed() + " DEFAULT (" + *column.ValorDefault + u')';
    std::ignore = EjecutaConsultaSQL(statement);
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const NewColumn& column) {
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, column);
    return true;
}
