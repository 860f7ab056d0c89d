// AUX_SUBDIARIOS: the entries of a sub-journal with each debit line beside a credit line.

#include "accounting/Arguments.h"
#include "accounting/Lbc_Asiento.h"
#include "app/AccountPlan.h"
#include "db/LoggedUser.h"
#include "platform/forms/Dll_Display.h"
#include "platform/text/Codes.h"

using namespace accounting;

namespace {

constexpr const char* kRoutine = "GeneraAuxiliarSubdiarios";

/// The account, its name and the amount of the side's next line; Nulls once its lines are used up.
sql::Raw takeLine(Recordset& side) {
    if (side.Eof())
        return sql::list({Value(), Value(), Value()});
    const QString account = side["Cuenta"].toText();
    const QString name = gBase().DatosTabla("MA_CUENTAS", account, "DESCRIPCION", "CODIGO", {.throws = true});
    const Value amount = side["Importe"];
    side.MoveNext();
    return sql::list({account, name, amount});
}

/// One INSERT for each line of the entry's longer side, which also gives the date, the voucher and the concept.
QStringList pairedRows(const QString& journal, const Recordset& entry) {
    const auto side = [&](const char* letter) {
        return rowsOf("SELECT * FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = ? AND [NUMERO ASIENTO] = ? "
                      "AND MES_OPERATIVO = ? AND PERIODO = ? AND [DEBE-HABER] = ? ORDER BY CUENTA",
                      journal, entry["numero asiento"], entry["Mes_Operativo"], entry["Periodo"], letter);
    };
    Recordset debit = side("D");
    Recordset credit = side("H");
    const Recordset& leading = debit.RecordCount() >= credit.RecordCount() ? debit : credit;

    QStringList inserts;
    while (!leading.Eof()) {
        const sql::Raw heading = sql::list(
            {UsuarioLogeado(), leading["Periodo"], leading["Mes_Operativo"], leading["numero asiento"],
             leading["fecha"], leading["TC"].toText(), leading["Sucursal"].toText(), leading["Numero"].toText(),
             leading["Letra"].toText(), leading["CabImporte"], leading["Detalle"].toText()});
        inserts << sql::format("INSERT INTO AUX_SUBDIARIOS (Usuario, Periodo, Mes_Operativo, [numero asiento], fecha, "
                               "TC, Sucursal, Numero, Letra, CabImporte, Concepto, cuenta_D, descripcion_D, importe_D, "
                               "cuenta_H, descripcion_H, importe_H) VALUES (?, ?, ?)",
                               heading, takeLine(debit), takeLine(credit));
    }
    return inserts;
}

/// Shows where the build is; false when the operator cancels it and confirms.
bool goOnWith(const Recordset& entry, const QString& title) {
    const QString number =
        zeroFilled(entry["Mes_Operativo"].toText(), 4) + u'-' + zeroFilled(entry["numero asiento"].toText(), 7);
    if (!gCartel().CartelMostrar("Generando el Reporte", number))
        return true;
    gCartel().Siempre_Visible(false);
    if (confirm("¿Realmente desea abortar el proceso?", {}))
        return false;
    // Only a fresh banner has its cancel button up again.
    gCartel().CartelCerrar();
    gCartel().CartelInicio(title, true);
    gCartel().CartelMostrar("Generando el Reporte ", number);
    gCartel().Siempre_Visible(true);
    return true;
}

/// Writes the rows step by step inside the caller's transaction, and remembers whether any is missing.
class Build {
public:
    explicit Build(const QString& journal) : m_journal(journal.trimmed()) {}

    /// False when the operator aborts after an error: nothing may stay.
    bool run(QDate from, QDate to, const QString& title) {
        if (!write(sql::format("DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = ?", UsuarioLogeado().trimmed())))
            return false;
        Recordset entries = rowsOf("SELECT DISTINCT Periodo,[MES_OPERATIVO],[NUMERO ASIENTO] FROM MV_ASIENTOS "
                                   "WHERE RTRIM(LTRIM(TIPO_REG)) = ? AND FECHA >= ? AND FECHA < ? "
                                   "ORDER BY [MES_OPERATIVO],[NUMERO ASIENTO]",
                                   m_journal, from, to.addDays(1));
        if (entries.Eof())
            return true;

        const Banner banner(title, true);
        const BusyCursor busy;
        for (const Recordset& entry : entries) {
            if (!goOnWith(entry, title)) {
                m_complete = false;
                break;
            }
            if (!writeEntry(entry))
                return false;
        }
        return true;
    }

    bool isComplete() const { return m_complete; }

private:
    bool step(const std::function<void()>& work) {
        const StepResult result = runStep(reportedAs(kRoutine), work);
        m_complete = m_complete && result == StepResult::Done;
        // A lost link takes the transaction with it; the rows that follow must not be written on their own.
        return result != StepResult::Aborted && gBase().gCnn.inTransaction();
    }

    bool write(const QString& statement) {
        return step([&] {
            if (gBase().gCnn.inTransaction())
                gBase().execute(statement);
        });
    }

    bool writeEntry(const Recordset& entry) {
        QStringList inserts;
        return step([&] { inserts = pairedRows(m_journal, entry); }) &&
               std::all_of(inserts.cbegin(), inserts.cend(), [this](const QString& insert) { return write(insert); });
    }

    QString m_journal;
    bool m_complete = true;
};

} // namespace

bool Lbc_Asiento::GeneraAuxiliarSubdiarios(QString& Fecha_Desde, const QString& Fecha_Hasta, const QString& TipoSub,
                                           bool EsArchivoLegal) const {
    if (isBlank(Fecha_Desde))
        Fecha_Desde = "01/01/1990";
    return reporting(kRoutine, [&] {
        const QDate from = dateOf(Fecha_Desde);
        const QDate to = dateOf(Fecha_Hasta);
        Transaction transaction = gBase().transaction();
        Build build(TipoSub);
        if (!build.run(from, to, EsArchivoLegal ? "Archivo Legal de Información" : "Generando Reporte de Subdiarios"))
            return false;
        transaction.commit();
        return build.isComplete();
    });
}
