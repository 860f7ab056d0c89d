#include "lookup/Quantities.h"

#include "lookup/LookupList.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

#include <QKeyEvent>

namespace {

int quantityColumn(const LookupList& list) {
    if (const int column = list.IndiceColumna("**Cantidad**"))
        return column;
    throw Error(errors::kOutOfRange, "La consulta no tiene una columna de cantidades");
}

void ask(LookupList& list, int row) {
    const int column = quantityColumn(list);
    const auto answer =
        askText({"Ingrese la Cantidad del Articulo...", "Carga de Datos", list.TextMatrix(row, column).trimmed()});
    if (answer)
        list.setTextMatrix(row, column, regional::formatNumber(Utilidades::ANumero(*answer), 2));
    list.setTicked(row, true);
}

void add(LookupList& list, int row, int units) {
    const int column = quantityColumn(list);
    const Currency quantity = (Utilidades::ANumero(list.TextMatrix(row, column)) + units).rounded(1);
    const bool noneLeft = units < 0 && quantity <= 0;
    list.setTextMatrix(row, column, noneLeft ? "0.00" : regional::formatNumber(quantity, 1));
    if (units > 0 || noneLeft)
        list.setTicked(row, !noneLeft);
}

} // namespace

bool countWithKey(LookupList& list, const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool asks = key.key() == Qt::Key_Insert && modifiers == Qt::ShiftModifier;
    const bool counts = (key.key() == Qt::Key_Insert || key.key() == Qt::Key_Delete) && !modifiers;
    const int row = list.selectedRow();
    if (row == 0 || (!asks && !counts))
        return false;
    runStep(reportedAs("ListView1_KeyDown"), [&] {
        if (asks)
            ask(list, row);
        else
            add(list, row, key.key() == Qt::Key_Insert ? 1 : -1);
    });
    return true;
}
