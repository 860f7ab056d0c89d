#include "platform/tsql/Type.h"

#include "platform/tsql/SqlError.h"

#include <algorithm>
#include <array>

namespace tsql {
namespace {

constexpr int kMaxSize = 8000;
constexpr int kMaxPrecision = 38;

struct NamedType {
    const char* name;
    Type type;
    bool takesSize = false;
};

// The first name of each kind is the one that Type::name() gives.
constexpr std::array kNamedTypes = std::to_array<NamedType>({
    {"bit", {TypeKind::Bit}},
    {"tinyint", {TypeKind::TinyInt}},
    {"smallint", {TypeKind::SmallInt}},
    {"int", {TypeKind::Int}},
    {"integer", {TypeKind::Int}},
    {"bigint", {TypeKind::BigInt}},
    {"money", {TypeKind::Money, 19, kDecimalPlaces}},
    {"smallmoney", {TypeKind::Money, 10, kDecimalPlaces}},
    {"decimal", {TypeKind::Decimal, 18}, true},
    {"numeric", {TypeKind::Decimal, 18}, true},
    {"float", {TypeKind::Float}},
    {"real", {TypeKind::Float}},
    {"date", {TypeKind::Date}},
    {"datetime", {TypeKind::DateTime}},
    {"datetime2", {TypeKind::DateTime}},
    {"smalldatetime", {TypeKind::DateTime}},
    {"nvarchar", {.kind = TypeKind::Text, .national = true}, true},
    {"varchar", {TypeKind::Text}, true},
    {"nchar", {.kind = TypeKind::Text, .padded = true, .national = true}, true},
    {"char", {.kind = TypeKind::Text, .padded = true}, true},
    {"ntext", {.kind = TypeKind::Text, .size = kUnbounded, .large = true, .national = true}},
    {"text", {.kind = TypeKind::Text, .size = kUnbounded, .large = true}},
    {"varbinary", {TypeKind::Binary}, true},
    {"image", {.kind = TypeKind::Binary, .size = kUnbounded, .large = true}},
});

bool hasValidSize(const Type& type) {
    if (type.kind == TypeKind::Decimal)
        return type.size >= 1 && type.size <= kMaxPrecision && type.scale <= type.size;
    if (type.size == kUnbounded)
        return !type.padded && type.scale == 0;
    return type.size >= 1 && type.size <= kMaxSize && type.scale == 0;
}

} // namespace

QString Type::name() const {
    for (const NamedType& named : kNamedTypes) {
        if (named.type.kind != kind || named.type.padded != padded || named.type.large != large ||
            named.type.national != national)
            continue;
        if (kind == TypeKind::Decimal)
            return QString("%1(%2,%3)").arg(named.name).arg(size).arg(scale);
        if (!named.takesSize)
            return named.name;
        return QString("%1(%2)").arg(named.name, size == kUnbounded ? QString("max") : QString::number(size));
    }
    return "NULL";
}

qint64 Type::code() const {
    return (qint64{size} + 1) << 24 | scale << 16 | int{national} << 10 | int{large} << 9 | int{padded} << 8 |
           static_cast<int>(kind);
}

Type Type::fromCode(qint64 code) {
    return {static_cast<TypeKind>(code & 0xFF),
            static_cast<int>((code >> 24) - 1),
            static_cast<int>(code >> 16 & 0xFF),
            (code >> 8 & 1) != 0,
            (code >> 9 & 1) != 0,
            (code >> 10 & 1) != 0};
}

Type namedType(const QString& name, std::optional<int> size, std::optional<int> scale) {
    const auto* const named = std::ranges::find_if(kNamedTypes, [&](const NamedType& candidate) {
        return name.compare(QLatin1String(candidate.name), Qt::CaseInsensitive) == 0;
    });
    if (named == kNamedTypes.end())
        refuse(Refusal::UnknownType, "No se encuentra el tipo de datos '%1'.", name);

    Type type = named->type;
    if (!size)
        return type;
    type.size = *size;
    type.scale = scale.value_or(0);
    if (!named->takesSize || !hasValidSize(type))
        refuse(Refusal::UnknownType, "El tamaño no es válido para el tipo de datos '%1'.", name);
    return type;
}

Type commonType(const Type& a, const Type& b) {
    const TypeKind kind = std::max(a.kind, b.kind);
    if (kind == TypeKind::Text || kind == TypeKind::Binary) {
        const bool unbounded = a.size == kUnbounded || b.size == kUnbounded;
        return {.kind = kind,
                .size = unbounded ? kUnbounded : std::max(a.size, b.size),
                .large = a.large || b.large,
                .national = a.national || b.national};
    }
    if (kind == TypeKind::Decimal)
        return Type::decimal(a.isText() || b.isText() ? kDecimalPlaces : std::max(a.scale, b.scale));
    return a.kind == kind ? a : b;
}

} // namespace tsql
