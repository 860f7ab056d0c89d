#include "accounting/Arguments.h"

#include "platform/text/Regional.h"

namespace accounting {

QDate dateOf(const QString& text) {
    if (const auto day = regional::parseDate(text))
        return *day;
    throw Error(errors::kTypeMismatch, '"' + text.trimmed() + "\" no es una fecha");
}

int wholeNumberOf(const QString& text) {
    if (const auto number = regional::parseInteger(text))
        return Value(*number).toInt();
    throw Error(errors::kTypeMismatch, '"' + text.trimmed() + "\" no es un número entero");
}

Value required(const Recordset& row, const QString& column) {
    Value value = row[column];
    if (value.isNull())
        throw Error(errors::kTypeMismatch, "Uso no válido de Null: falta el valor de " + column);
    return value;
}

} // namespace accounting
