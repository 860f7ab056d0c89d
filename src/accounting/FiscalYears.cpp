#include "accounting/Arguments.h"
#include "accounting/Lbc_Asiento.h"
#include "app/Settings.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

using namespace accounting;

namespace {

constexpr const char* kNoYears =
    "No se han creado Ejercicios!!!\rPara crear un Ejercicio debe hacerlo desde la configuración del sistema";

Recordset fiscalYears() {
    return rowsOf("SELECT * FROM MV_EJERCICIOS ORDER BY PERIODO");
}

/// `years` stands on the year in question.
Lbc_Asiento::PeriodState stateOf(Recordset& years) {
    Lbc_Asiento::PeriodState state{.lCierre = years["Cerrado"].toBool(), .lCancelacion = years["Cancelacion"].toBool()};
    years.MovePrevious();
    if (state.lCierre && state.lCancelacion)
        state.Mensaje = "El Periodo tiene realizado el Cierre y la Cancelacion de saldos de cuentas de resultados";
    else if (state.lCierre)
        state.Mensaje = "El Periodo tiene realizado el Cierre de libros contables ";
    else if (state.lCancelacion)
        state.Mensaje = "El Periodo tiene realizada la Cancelacion de saldos de cuentas de resultados";
    else if (!years.Bof() && !years["Cerrado"].isNull() && !years["Cerrado"].toBool())
        state.Mensaje = "El Periodo anterior (" + years["Periodo"].toText() + ") no tiene realizado el cierre";
    state.valid = state.Mensaje.isEmpty();
    return state;
}

} // namespace

Lbc_Asiento::Lbc_Asiento() : PeriodoActual(wholeNumberOf(Cfg("PERIODO"))) {}

std::optional<Lbc_Asiento::YearRange> Lbc_Asiento::EjercicioRango(std::optional<int> Periodo) const {
    const Recordset year = rowsOf("SELECT * FROM MV_EJERCICIOS WHERE PERIODO = ?", Periodo.value_or(PeriodoActual));
    if (year.Eof()) {
        showMessage(kNoYears, Icon::None);
        return std::nullopt;
    }
    return YearRange{year["Fecha DESDE"].toDate(), year["Fecha Hasta"].toDate()};
}

Lbc_Asiento::PeriodState Lbc_Asiento::ValidaEstadoPeriodoActual(const QString& Periodo) {
    return reporting("ValidaEstadoPeriodoActual", [&]() -> PeriodState {
        if (!Periodo.isEmpty())
            PeriodoActual = wholeNumberOf(Periodo);
        Recordset years = fiscalYears();
        if (years.Eof())
            return {.Mensaje = kNoYears, .lNoCreado = true};
        for (const Recordset& year : years)
            if (year["Periodo"].toInt() == PeriodoActual)
                return stateOf(years);
        return {.valid = true};
    });
}

QDate Lbc_Asiento::FechaHastaUltimoPeriodo() const {
    return reporting("FechaHastaUltimoPeriodo", [] {
        Recordset years = fiscalYears();
        years.MoveLast();
        return years.Eof() ? QDate() : required(years, "Fecha Hasta").toDate();
    });
}

bool Lbc_Asiento::ValidaRangoFechaEjercicio(const QString& Fecha_Desde, const QString& Fecha_Hasta,
                                            std::optional<int> lPeriodo) const {
    for (const Recordset& year : fiscalYears()) {
        const QDate from = dateOf(Fecha_Desde);
        const QDate to = dateOf(Fecha_Hasta);
        const QDate first = year["Fecha DESDE"].toDate();
        const QDate last = year["Fecha Hasta"].toDate();
        if (!first.isValid() || !last.isValid() || year["Periodo"].toInt() == lPeriodo)
            continue;
        if ((first <= from && from <= last) || (first <= to && to <= last) || (from < first && last < to))
            return false;
    }
    return true;
}

bool Lbc_Asiento::EjercicioAnteriorCerrado() const {
    QString current = QString::number(PeriodoActual);
    return EjercicioAnteriorCerrado(current);
}

bool Lbc_Asiento::EjercicioAnteriorCerrado(QString& QueEjercicio) const {
    constexpr int kCurrentYear = -1;
    int year = wholeNumberOf(QueEjercicio);
    if (year == kCurrentYear) {
        year = PeriodoActual;
        QueEjercicio = QString::number(year);
    }
    Recordset earlier = rowsOf("SELECT * FROM MV_EJERCICIOS WHERE PERIODO < ? ORDER BY PERIODO", year);
    earlier.MoveLast();
    return earlier.Eof() || earlier["Cerrado"].toBool() || earlier["Cierre"].toBool();
}

bool Lbc_Asiento::ExistenMovFueraPeriodo(int Periodo, const QString& NFecha_Desde, const QString& NFecha_Hasta) const {
    return reporting("ExistenMovFueraPeriodo", [&] {
        return !rowsOf("SELECT TOP 1 * FROM MV_ASIENTOS WHERE PERIODO = ? AND (FECHA < ? OR FECHA >= ?)", Periodo,
                       dateOf(NFecha_Desde).addDays(1), dateOf(NFecha_Hasta))
                    .Eof();
    });
}

void Lbc_Asiento::FechaValidada(const QString& Campo, QString& Mensaje, bool& lhayError) {
    const auto day = regional::parseDate(Campo);
    if (!day) {
        Mensaje = isBlank(Campo) ? "Debe ingresar una fecha" : "La fecha ingresada no es correcta!!";
        lhayError = true;
    } else if (!lhayError) {
        const QDate first = dateOf(Cfg("FECHAOPERDESDE"));
        const QDate last = dateOf(Cfg("FECHAOPERHASTA"));
        lhayError = *day < first || *day > last;
        if (lhayError)
            Mensaje = "La fecha ingresada No es una Fecha Operativa posible!";
    }
}

int Lbc_Asiento::UltimoDiaMes(const QString& Mes, const QString& Anio) {
    const auto first = regional::parseDate(QString("1/" + Mes.trimmed() + u'/' + Anio.trimmed()));
    return first ? first->daysInMonth() : 0;
}
