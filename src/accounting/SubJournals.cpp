#include "accounting/Arguments.h"
#include "accounting/Lbc_Asiento.h"
#include "platform/text/Codes.h"

using namespace accounting;

bool Lbc_Asiento::ValidaFechaSubdiario(const QString& fecha, const QString& Subdiario) const {
    for (const Recordset& summary :
         rowsOf("SELECT * FROM MV_CONTROL_AS_RES WHERE RTRIM(LTRIM(SUBDIARIO)) = ? AND PERIODO = ?",
                Subdiario.trimmed(), PeriodoActual)) {
        const QDate day = dateOf(fecha);
        const QDate first = summary["Fecha_Desde"].toDate();
        const QDate last = summary["Fecha_Hasta"].toDate();
        const bool stands = !summary["Anulado"].isNull() && !summary["Anulado"].toBool();
        if (stands && first.isValid() && last.isValid() && first <= day && day <= last)
            return false;
    }
    return true;
}

bool Lbc_Asiento::ValidaSubdiarioTC(const QString& Subdiario, const QString& TC) const {
    return reporting("ValidaSubdiarioTC", [&] {
        for (const Recordset& type :
             rowsOf("SELECT * FROM MA_SUBDIARIOSCOMPROBANTES WHERE RTRIM(LTRIM(SUBDIARIO)) = ?", Subdiario.trimmed()))
            if (sameCode(type["TC"].toText(), TC))
                return true;
        return false;
    });
}

bool Lbc_Asiento::ValidaTCRegistraciones(const QString& Tipo) const {
    return reporting("ValidaTCRegistraciones", [&] {
        return !rowsOf("SELECT TC FROM MA_SUBDIARIOSCOMPROBANTES WHERE TC = ?", Tipo.trimmed()).Eof();
    });
}

bool Lbc_Asiento::AsientoResumenAnulado(const QString& Subdiario, const QString& NroAsiento_ConFomato) const {
    return reporting("AsientoResumenAnulado", [&] {
        const qsizetype dash = NroAsiento_ConFomato.indexOf(u'-');
        if (dash < 0)
            throw Error(errors::kInvalidArgument, "El número de asiento no tiene la forma mes-número");
        const Recordset summary = rowsOf(
            "SELECT * FROM MV_CONTROL_AS_RES WHERE SUBDIARIO = ? AND ID = ? AND MONTH(FECHA_DESDE) = ? AND PERIODO = ?",
            Subdiario.trimmed(), wholeNumberOf(NroAsiento_ConFomato.mid(dash + 1)),
            wholeNumberOf(NroAsiento_ConFomato.left(dash)), PeriodoActual);
        const bool reversed = !summary.Eof() && summary["Anulado"].toBool();
        if (reversed)
            showMessage("Este Asiento Resumen ya fue Contrasentado!!!", Icon::Critical);
        return reversed;
    });
}
