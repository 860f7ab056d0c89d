// DB_Dll: values as SQL literals, and the classes of column types.

#include "db/DB_Dll.h"

#include <algorithm>

namespace {

/// The lists also hold the suite's type numbers that our own drivers never report.
bool isOneOf(FieldType type, std::initializer_list<int> numbers) {
    return std::ranges::count(numbers, static_cast<int>(type)) > 0;
}

} // namespace

QString DB_Dll::SQLValue(const Value& Valor, SqlKind Tipo) {
    if (Tipo == SqlKind::Number)
        return sql::literal(Valor.toCurrency());
    if (Valor.isNull())
        return sql::literal(Valor);
    if (Tipo == SqlKind::Bare)
        return Valor.toText();
    return sql::literal(Valor.kind() == Value::Kind::Date ? Valor : Value(Valor.toText()));
}

bool DB_Dll::adodate(FieldType Qtype) {
    return isOneOf(Qtype, {7, 64, 133, 134, 135, 137});
}

bool DB_Dll::ADOText(FieldType Qtype) {
    return isOneOf(Qtype, {8, 129, 130, 200, 201, 202, 203});
}

bool DB_Dll::ADONumeric(FieldType Qtype) {
    return isOneOf(Qtype, {2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131});
}

QString DB_Dll::ADOComilla(FieldType Qtype) {
    return adodate(Qtype) || ADOText(Qtype) ? "'" : "";
}
