#include "platform/data/embedded/Rows.h"

#include "platform/tsql/Conversion.h"
#include "platform/tsql/Dates.h"

#include <sqlite3.h>

#include <cmath>

namespace embedded {
namespace {

using tsql::Type;
using tsql::TypeKind;

static_assert(tsql::kDecimalUnit == Currency::kScale);

constexpr int kLongTextSize = 1'073'741'823;
constexpr int kImageSize = 2'147'483'647;

std::pair<FieldType, int> typeAndSize(const Type& type) {
    switch (type.kind) {
    case TypeKind::Binary:
        return {FieldType::Image, type.size == tsql::kUnbounded ? kImageSize : type.size};
    case TypeKind::Text:
        if (type.size == tsql::kUnbounded)
            return {FieldType::LongText, kLongTextSize};
        return {type.padded ? FieldType::FixedText : FieldType::Text, type.size};
    case TypeKind::Bit:
        return {FieldType::Bit, 2};
    case TypeKind::TinyInt:
        return {FieldType::TinyInt, 1};
    case TypeKind::SmallInt:
        return {FieldType::SmallInt, 2};
    case TypeKind::BigInt:
        return {FieldType::BigInt, 8};
    case TypeKind::Money:
        return {FieldType::Money, 8};
    case TypeKind::Decimal:
        return {FieldType::Numeric, 19};
    case TypeKind::Float:
        return {FieldType::Float, 8};
    case TypeKind::Date:
    case TypeKind::DateTime:
        return {FieldType::DateTime, 16};
    case TypeKind::Null:
    case TypeKind::Int:
        break;
    }
    return {FieldType::Integer, 4};
}

/// SQLite turns an integer that overflows into a float.
qint64 exactNumber(sqlite3_value* cell, const Type& type) {
    const qint64 number = sqlite3_value_type(cell) == SQLITE_INTEGER ? sqlite3_value_int64(cell)
                                                                     : tsql::toInteger(sqlite3_value_double(cell));
    return type.isDecimal() ? number : tsql::checkedRange(number, type);
}

void appendCell(ResultSet& rows, sqlite3_value* cell, const Type& type) {
    if (sqlite3_value_type(cell) == SQLITE_NULL)
        return rows.append({});
    switch (type.kind) {
    case TypeKind::Text: {
        const unsigned char* text = sqlite3_value_text(cell);
        return rows.appendUtf8({text, sqlite3_value_bytes(cell)});
    }
    case TypeKind::Binary: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(cell));
        return rows.append(QByteArray(bytes, sqlite3_value_bytes(cell)));
    }
    case TypeKind::Bit:
        return rows.append(sqlite3_value_int64(cell) != 0);
    case TypeKind::Float:
        if (!std::isfinite(sqlite3_value_double(cell)))
            tsql::refuse(tsql::Refusal::Overflow, "Error de desbordamiento aritmético.");
        return rows.append(sqlite3_value_double(cell));
    case TypeKind::Money:
    case TypeKind::Decimal:
        return rows.append(Currency::fromUnits(exactNumber(cell, type)));
    case TypeKind::Date:
    case TypeKind::DateTime: {
        const qint64 date = exactNumber(cell, type);
        return rows.append({tsql::dayOf(date), tsql::timeOf(date)});
    }
    default:
        return rows.append(exactNumber(cell, type));
    }
}

std::pair<tsql::Scalar, Type> typedScalar(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Bit:
    case Value::Kind::Integer:
        return {value.toInteger(), {TypeKind::BigInt}};
    case Value::Kind::Float:
        return {value.toDouble(), {TypeKind::Float}};
    case Value::Kind::Decimal:
        return {value.toCurrency().units(), Type::decimal()};
    case Value::Kind::Text:
        return {value.toText(), Type::text()};
    case Value::Kind::Date:
        return {tsql::dateValue(value.toDate(), value.toTime()), {TypeKind::DateTime}};
    case Value::Kind::Bytes:
        return {value.toBytes(), {TypeKind::Binary, tsql::kUnbounded}};
    case Value::Kind::Null:
        break;
    }
    return {};
}

} // namespace

std::vector<Field> fieldsOf(const std::vector<tsql::ResultColumn>& columns) {
    std::vector<Field> fields;
    fields.reserve(columns.size());
    for (const tsql::ResultColumn& column : columns) {
        const auto [type, size] = typeAndSize(column.type);
        fields.push_back({column.name, type, size, column.identity});
    }
    return fields;
}

ResultSet readRows(Database& database, const tsql::TranslatedQuery& query) {
    ResultSet rows(fieldsOf(query.columns));
    Prepared statement(database, query.sql);
    sqlite3_stmt* const handle = statement.handle();
    while (statement.step()) {
        int index = 0;
        for (const tsql::ResultColumn& column : query.columns)
            appendCell(rows, sqlite3_column_value(handle, index++), column.type);
    }
    return rows;
}

tsql::Scalar storedForm(const Value& value, const tsql::TableColumn& column) {
    const auto [scalar, type] = typedScalar(value);
    tsql::checkConvertible(type, column.type, false);
    return tsql::convertForStorage(scalar, type, column.type, column.name);
}

} // namespace embedded
