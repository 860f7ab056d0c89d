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

/// An entry of the sub-journal, by its keys.
struct Entry {
    Value period;
    Value month;
    Value number;
};

/// One INSERT for each line of the entry's longer side, which also gives the date, the voucher and the concept.
QStringList pairedRows(const QString& journal, const Entry& entry) {
    const auto side = [&](const char* letter) {
        return rowsOf("SELECT * FROM MV_ASIENTOS WHERE RTRIM(LTRIM(TIPO_REG)) = ? AND [NUMERO ASIENTO] = ? "
                      "AND MES_OPERATIVO = ? AND PERIODO = ? AND [DEBE-HABER] = ? ORDER BY CUENTA",
                      journal, entry.number, entry.month, entry.period, letter);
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

QString numberOf(const Entry& entry) {
    return zeroFilled(entry.month.toText(), 4) + u'-' + zeroFilled(entry.number.toText(), 7);
}

/// Fills the table entry by entry. An error throws: the transaction that it met rolls back, and the caller tells it.
/// The operator's cancel is asked about once the entries written before it are committed, so that no question waits
/// with the write lock held; going on writes the rest in a transaction of its own.
class Build {
public:
    Build(const QString& journal, const QString& title) : m_journal(journal.trimmed()), m_title(title) {}

    /// False when the operator cancels and confirms: the entries written before the cancel stay.
    bool run(QDate from, QDate to) {
        Recordset listed = rowsOf("SELECT DISTINCT Periodo,[MES_OPERATIVO],[NUMERO ASIENTO] FROM MV_ASIENTOS "
                                  "WHERE RTRIM(LTRIM(TIPO_REG)) = ? AND FECHA >= ? AND FECHA < ? "
                                  "ORDER BY [MES_OPERATIVO],[NUMERO ASIENTO]",
                                  m_journal, from, to.addDays(1));
        for (const Recordset& entry : listed)
            m_entries.push_back({entry["Periodo"], entry["Mes_Operativo"], entry["numero asiento"]});
        if (m_entries.empty()) {
            writeFrom(0, false);
            return true;
        }

        const Banner banner(m_title, true);
        const BusyCursor busy;
        for (size_t next = writeFrom(0, false); next < m_entries.size(); next = writeFrom(next, true)) {
            gCartel().Siempre_Visible(false);
            if (confirm("¿Realmente desea abortar el proceso?", {}))
                return false;
            // Only a fresh banner has its cancel button up again.
            gCartel().CartelCerrar();
            gCartel().CartelInicio(m_title, true);
            gCartel().CartelMostrar("Generando el Reporte ", numberOf(m_entries[next]));
            gCartel().Siempre_Visible(true);
        }
        return true;
    }

private:
    /// Writes the entries from `first` on in one transaction, the user's old rows going first unless it `resumes`
    /// after a cancel, and gives the entry at which the operator cancelled: the end when nobody did.
    size_t writeFrom(size_t first, bool resumes) {
        Transaction transaction = gBase().transaction();
        if (!resumes)
            gBase().execute(
                sql::format("DELETE AUX_SUBDIARIOS WHERE RTRIM(LTRIM(USUARIO)) = ?", UsuarioLogeado().trimmed()));
        size_t next = first;
        for (; next < m_entries.size(); ++next) {
            const bool shown = resumes && next == first;
            if (!shown && gCartel().CartelMostrar("Generando el Reporte", numberOf(m_entries[next])))
                break;
            for (const QString& insert : pairedRows(m_journal, m_entries[next]))
                gBase().execute(insert);
        }
        transaction.commit();
        return next;
    }

    QString m_journal;
    QString m_title;
    std::vector<Entry> m_entries;
};

} // namespace

bool Lbc_Asiento::GeneraAuxiliarSubdiarios(QString& Fecha_Desde, const QString& Fecha_Hasta, const QString& TipoSub,
                                           bool EsArchivoLegal) const {
    if (isBlank(Fecha_Desde))
        Fecha_Desde = "01/01/1990";
    // A failure rolls back what its transaction wrote, the user's old rows come back unless a cancel was committed
    // before it, and only then does the error box ask: Retry builds again from the start.
    return reporting(kRoutine, [&] {
        const QDate from = dateOf(Fecha_Desde);
        const QDate to = dateOf(Fecha_Hasta);
        return Build(TipoSub, EsArchivoLegal ? "Archivo Legal de Información" : "Generando Reporte de Subdiarios")
            .run(from, to);
    });
}
