#include "widgets/FhOcx.h"

#include "platform/forms/Layout.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Units.h"
#include "platform/forms/UtilCampos.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"
#include "platform/text/Regional.h"

#include <QKeyEvent>

using namespace forms;

namespace {

enum Box { From, To };
constexpr BoxSpec kBoxes[] = {{"FECHA_DESDE", "FECHA", 10, 1200}, {"FECHA_HASTA", "FECHA", 10, 1200}};
constexpr const char* kNotADate = "Debe ingresar un formato de fecha válido!!!";

bool complain(const QString& message) {
    showMessage(message, Icon::Critical, "Aviso al Operador");
    return false;
}

} // namespace

FhOcx::FhOcx(const QString& name)
    : PeriodoSeleccionado(periodNames().first()), m_period(dropList("CmbComboFH", periodNames())),
      txtFechas(*this, kBoxes, "txtFechas") {
    setObjectName(name);
    setLayout(row({m_period, txtFechas[From], label("Label2", "Hasta"), txtFechas[To], stretch}));
    layout()->setContentsMargins({});

    // Picking the period that is shown counts too: that is how a new control gets today's date.
    on(m_period, &QComboBox::activated, this, [this] { applyPeriod(); });
    on(m_period, &QComboBox::currentIndexChanged, this, [this] { applyPeriod(); });

    for (BoundBox& box : txtFechas)
        box.checkOnLeave = BoundBox::LeaveCheck::Never;
    txtFechas.CampoValida = [this](BoundBox& box) { return accept(box); };
    txtFechas.keyDown = [](BoundBox& box, const QKeyEvent& key) {
        // Only Enter checks a date.
        const bool arrow = key.key() == Qt::Key_Up || key.key() == Qt::Key_Down;
        if (arrow)
            UtilCampos::MoverFoco(*box.widget(), key.key());
        return arrow;
    };
    on(&txtFechas, &BoundBoxes::lostFocus, this, [this] { store(); });
}

void FhOcx::applyPeriod() {
    PeriodoSeleccionado = m_period->currentText();
    if (const std::optional<DateRange> range = periodRange(PeriodoSeleccionado, QDate::currentDate())) {
        Fh_Desde = regional::formatDate(range->from);
        Fh_Hasta = regional::formatDate(range->to);
        MostrarFechas();
    }
}

bool FhOcx::accept(BoundBox& box) {
    if (box.isBlank())
        return complain("Debe ingresar una fecha!!!");
    const std::optional<QDate> day = regional::parseDate(box.value());
    if (!day)
        return complain(kNotADate);
    const std::optional<QDate> from = regional::parseDate(txtFechas[From].value());
    if (box.Index == To && from && *from > *day)
        return complain("La fecha hasta no puede ser menor a la fecha desde");
    store();
    return true;
}

void FhOcx::store() {
    Fh_Desde = txtFechas[From].text();
    Fh_Hasta = txtFechas[To].text();
}

std::optional<DateRange> FhOcx::checkedRange(const DateRange& whenEmpty) {
    // A shortcut reaches the host while the operator is still in a box.
    if (txtFechas[From].widget()->hasFocus() || txtFechas[To].widget()->hasFocus())
        store();
    const auto read = [](const QString& text, QDate otherwise) {
        return isBlank(text) ? otherwise : regional::parseDate(text.trimmed());
    };
    const std::optional<QDate> from = read(Fh_Desde, whenEmpty.from);
    const std::optional<QDate> to = read(Fh_Hasta, whenEmpty.to);
    if (from && to)
        return DateRange{*from, *to};
    complain(kNotADate);
    txtFechas[from ? To : From].setFocus();
    return std::nullopt;
}

void FhOcx::setComboText(const QString& period) {
    const int index = m_period->findText(period, Qt::MatchFixedString);
    if (index < 0)
        throw Error(errors::kInvalidArgument, "No existe el período " + period);
    m_period->setCurrentIndex(index);
    applyPeriod();
}

void FhOcx::MostrarFechas() {
    txtFechas[From].setText(Fh_Desde);
    txtFechas[To].setText(Fh_Hasta);
}

void FhOcx::CargarPeriodo(const QString& Periodo, const QString& FechaD, const QString& FechaH) {
    if (!Periodo.isEmpty())
        setComboText(Periodo);
    if (regional::parseDate(FechaD))
        txtFechas[From].setText(FechaD);
    if (regional::parseDate(FechaH))
        txtFechas[To].setText(FechaH);
}

void FhOcx::DefineColorFondo(int Color) {
    QPalette colours;
    if (Color != 0)
        colours.setColor(QPalette::Window, colour(Color));
    setPalette(colours);
    setAutoFillBackground(Color != 0);
}
