#include "platform/forms/Utilidades.h"

#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/text/Regional.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QRegularExpression>

namespace {

class DatePicker : public Form {
public:
    explicit DatePicker(QDate initial) : Form("frmElegirFecha", "Elegir fecha") {
        using namespace forms;
        auto* calendar = named("Calendario", new QCalendarWidget);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setSelectedDate(initial);
        const auto accept = [this, calendar] {
            picked = calendar->selectedDate();
            close();
        };
        on(calendar, &QCalendarWidget::activated, this, accept);
        setLayout(column({calendar, row({stretch, button("cmdAceptar", "&Aceptar", accept),
                                         cancelButton("cmdCancelar", "&Cancelar", [this] { close(); })})}));
        setDialogBorder();
        closeOnEscape();
        calendar->setFocus();
    }

    QDate picked;
};

} // namespace

namespace Utilidades {

Answer MostrarError(const Error& error, const QString& routine, Buttons buttons) {
    QString text = QString("Error %1: %2").arg(error.number()).arg(error.description());
    if (!routine.isEmpty())
        text += "\n\nRutina: " + routine;
    return showMessage({text, "Error", Icon::Critical, buttons});
}

void CursorEspera(bool busy) {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void PrepararFormulario(QWidget& form) {
    // Labels show stored names, which must never be taken for markup.
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
    }
}

QString ElegirFecha(const QString& current) {
    DatePicker picker(regional::parseDate(current).value_or(QDate::currentDate()));
    picker.showModal();
    return regional::formatDate(picker.picked);
}

ControlName NombreControl(const QWidget& control) {
    static const QRegularExpression element(R"(^(.+)\((\d+)\)$)");
    const QRegularExpressionMatch match = element.match(control.objectName());
    if (!match.hasMatch())
        return {control.objectName(), std::nullopt};
    return {match.captured(1), match.captured(2).toInt()};
}

} // namespace Utilidades

ErrorDialog shownAs(const QString& routine) {
    return [routine](const Error& error) { return Utilidades::MostrarError(error, routine); };
}
