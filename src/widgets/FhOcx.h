#pragma once

#include "platform/forms/BoundBoxes.h"
#include "widgets/Periods.h"

#include <QWidget>

class QComboBox;

/// A range of dates, chosen as a named period or typed. A new one shows "Fecha" with both dates empty.
///
///     const std::optional<DateRange> range = m_dates->checkedRange({{1990, 1, 1}, {2100, 12, 31}});
///     if (!range)
///         return;
class FhOcx : public QWidget {
    Q_OBJECT

public:
    explicit FhOcx(const QString& name = "FhOcx1");

    /// The two dates as text. Leaving a box stores whatever it holds, so hosts read them through `checkedRange`.
    QString Fh_Desde;
    QString Fh_Hasta;
    QString PeriodoSeleccionado;

    /// The two days, with the end of `whenEmpty` for a box that is empty. When one is no date, the operator is told
    /// and gets that box back, and the result is nothing.
    std::optional<DateRange> checkedRange(const DateRange& whenEmpty = {});

    /// Chooses a period as the operator would. Throws for a name that the list lacks.
    void setComboText(const QString& period);
    /// Shows `Fh_Desde` and `Fh_Hasta` in the boxes.
    void MostrarFechas();
    /// Chooses `Periodo` unless it is empty, then shows each text that is a date in its box, without storing it.
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    void CargarPeriodo(const QString& Periodo, const QString& FechaD, const QString& FechaH);
    /// A colour number; 0 is the skin's own background.
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    void DefineColorFondo(int Color);

private:
    void applyPeriod();
    bool accept(BoundBox& box);
    void store();

    QComboBox* m_period;
    BoundBoxes txtFechas;
};
