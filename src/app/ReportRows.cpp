#include "app/ReportRows.h"

#include "app/ProgramState.h"
#include "db/DB_Dll.h"

void replaceReportRows(const QString& condition, const std::vector<ListaCampos>& rows) {
    Transaction transaction = gBase().transaction();
    gBase().execute("DELETE FROM X_KQ_TROPA_AUX WHERE " + condition);
    for (const ListaCampos& row : rows)
        gBase().execute(ArmaSentenciaSQL(row, "X_KQ_TROPA_AUX"));
    transaction.commit();
}

void replaceOwnReportRows(std::vector<ListaCampos> rows) {
    for (ListaCampos& row : rows)
        row.addVerbatim("Usuario", gState().ClaveSesion);
    replaceReportRows(sql::format("Usuario = ?", gState().ClaveSesion), rows);
}

QString ownReportRows() {
    return sql::format("{X_KQ_TROPA_AUX.Usuario}=?", gState().ClaveSesion);
}
