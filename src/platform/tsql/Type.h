#pragma once

// T-SQL's data types, and the form in which SQLite holds their values.

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace tsql {

/// In order of precedence: where two kinds meet, the earlier is converted to the later.
enum class TypeKind : quint8 {
    Null, ///< the literal NULL, which takes any type
    Binary,
    Text,
    Bit,
    TinyInt,
    SmallInt,
    Int,
    BigInt,
    Money,
    Decimal,
    Float,
    Date,
    DateTime,
};

/// The size of long text and images.
inline constexpr int kUnbounded = -1;
/// Exact numbers are held as whole ten-thousandths, so that sums and comparisons are exact.
inline constexpr int kDecimalPlaces = 4;
inline constexpr qint64 kDecimalUnit = 10'000;

struct Type {
    TypeKind kind = TypeKind::Null;
    int size = 0; ///< characters of a text, bytes of a binary, digits of a decimal
    int scale = 0;
    bool padded = false;   ///< char(n) rather than varchar(n)
    bool large = false;    ///< text, ntext or image, which the server neither compares nor sorts
    bool national = false; ///< nchar, nvarchar or ntext

    static Type text(int size = kUnbounded) { return {TypeKind::Text, size}; }
    static Type decimal(int scale = kDecimalPlaces) { return {TypeKind::Decimal, 38, scale}; }

    bool isText() const { return kind == TypeKind::Text; }
    bool isInteger() const { return kind >= TypeKind::Bit && kind <= TypeKind::BigInt; }
    bool isDecimal() const { return kind == TypeKind::Money || kind == TypeKind::Decimal; }
    bool isNumber() const { return kind >= TypeKind::Bit && kind <= TypeKind::Float; }
    bool isDate() const { return kind >= TypeKind::Date; }

    /// "int", "nvarchar(30)", "decimal(14,2)", "ntext".
    QString name() const;

    /// The type as one number, which is how translated SQL hands it to a function.
    qint64 code() const;
    static Type fromCode(qint64 code);

    bool operator==(const Type&) const = default;
};

/// The type of that name and arguments; refuses an unknown name or an impossible size.
Type namedType(const QString& name, std::optional<int> size, std::optional<int> scale);

/// The type in which values of both types are compared or combined.
Type commonType(const Type& a, const Type& b);

/// A value as SQLite holds it. Bits, integers, decimals (see kDecimalUnit) and dates (see Dates.h)
/// are all qint64, so a Scalar means nothing without its Type.
using Scalar = std::variant<std::monostate, qint64, double, QString, QByteArray>;

inline bool isNull(const Scalar& value) {
    return std::holds_alternative<std::monostate>(value);
}

} // namespace tsql
