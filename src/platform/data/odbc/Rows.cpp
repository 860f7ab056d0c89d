#include "platform/data/odbc/Rows.h"

#include "platform/data/odbc/Calls.h"
#include "platform/data/odbc/Handle.h"

#include <algorithm>
#include <array>
#include <limits>

namespace odbc {
namespace {

/// Beyond this a text is a long one, such as varchar(max).
constexpr SQLULEN kLongestShortText = 8000;
constexpr int kLongSize = std::numeric_limits<int>::max() / 2;
constexpr int kNanosecondsPerMsec = 1'000'000;
constexpr SQLLEN kPieceSize = 8192;

struct TypeMapping {
    SQLSMALLINT odbc;
    FieldType type;
    int size; ///< 0 where the column declares it
};

constexpr TypeMapping kTypes[] = {
    {SQL_BIT, FieldType::Bit, 2},
    {SQL_TINYINT, FieldType::TinyInt, 1},
    {SQL_SMALLINT, FieldType::SmallInt, 2},
    {SQL_INTEGER, FieldType::Integer, 4},
    {SQL_BIGINT, FieldType::BigInt, 8},
    {SQL_REAL, FieldType::Single, 4},
    {SQL_FLOAT, FieldType::Float, 8},
    {SQL_DOUBLE, FieldType::Float, 8},
    {SQL_DECIMAL, FieldType::Numeric, 19},
    {SQL_NUMERIC, FieldType::Numeric, 19},
    {SQL_TYPE_DATE, FieldType::DateTime, 16},
    {SQL_TYPE_TIMESTAMP, FieldType::DateTime, 16},
    {SQL_CHAR, FieldType::FixedText, 0},
    {SQL_WCHAR, FieldType::FixedText, 0},
    {SQL_LONGVARCHAR, FieldType::LongText, kLongSize},
    {SQL_WLONGVARCHAR, FieldType::LongText, kLongSize},
    {SQL_BINARY, FieldType::Image, kLongSize},
    {SQL_VARBINARY, FieldType::Image, kLongSize},
    {SQL_LONGVARBINARY, FieldType::Image, kLongSize},
};

bool isMoney(const Handle& statement, SQLUSMALLINT column) {
    std::array<SQLWCHAR, 64> typeName{};
    calls().SQLColAttributeW(statement.get(), column, SQL_DESC_TYPE_NAME, typeName.data(),
                             sizeof typeName - sizeof(SQLWCHAR), nullptr, nullptr);
    return fromWide(typeName.data()).endsWith("money", Qt::CaseInsensitive);
}

Field describe(const Handle& statement, SQLUSMALLINT column) {
    std::array<SQLWCHAR, 256> name{};
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT scale = 0;
    statement.check(calls().SQLDescribeColW(statement.get(), column, name.data(), name.size() - 1, nullptr, &type,
                                            &size, &scale, nullptr));
    SQLLEN identity = SQL_FALSE;
    calls().SQLColAttributeW(statement.get(), column, SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0, nullptr, &identity);

    Field field{fromWide(name.data()), FieldType::Text, static_cast<int>(size), identity == SQL_TRUE, scale};
    if (const auto* known = std::ranges::find(kTypes, type, &TypeMapping::odbc); known != std::end(kTypes)) {
        field.Type = known->type;
        field.DefinedSize = known->size == 0 ? field.DefinedSize : known->size;
    } else if (size == 0 || size > kLongestShortText) {
        field.Type = FieldType::LongText;
        field.DefinedSize = kLongSize;
    }
    if (field.Type == FieldType::Numeric && isMoney(statement, column)) {
        field.Type = FieldType::Money;
        field.DefinedSize = sizeof(qint64);
    }
    return field;
}

/// One column of the row that was just fetched. It can be read once.
class Cell {
public:
    Cell(const Handle& statement, SQLUSMALLINT column) : m_statement(statement), m_column(column) {}

    Value read(FieldType type) const {
        switch (type) {
        case FieldType::Bit:
            if (const auto bit = fixed<SQLCHAR>(SQL_C_BIT))
                return *bit != 0;
            return {};
        case FieldType::TinyInt:
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::BigInt:
            return fixed<qint64>(SQL_C_SBIGINT);
        case FieldType::Single:
        case FieldType::Float:
            return fixed<double>(SQL_C_DOUBLE);
        case FieldType::Money:
        case FieldType::Numeric:
            return decimal();
        case FieldType::DateTime:
            return moment();
        case FieldType::Image:
            return bytes(SQL_C_BINARY, 0);
        case FieldType::FixedText:
        case FieldType::Text:
        case FieldType::LongText:
            break;
        }
        return text();
    }

private:
    template <typename T>
    std::optional<T> fixed(SQLSMALLINT asType) const {
        T value{};
        SQLLEN length = 0;
        m_statement.check(calls().SQLGetData(m_statement.get(), m_column, asType, &value, sizeof value, &length));
        return length == SQL_NULL_DATA ? std::nullopt : std::optional(value);
    }

    /// A value of any length comes in pieces, each ended by `terminator` zero bytes.
    std::optional<QByteArray> bytes(SQLSMALLINT asType, SQLLEN terminator) const {
        alignas(SQLWCHAR) std::array<char, kPieceSize> piece;
        const SQLLEN room = kPieceSize - terminator;
        QByteArray whole("");
        for (bool more = true; more;) {
            SQLLEN left = 0;
            const SQLRETURN code =
                calls().SQLGetData(m_statement.get(), m_column, asType, piece.data(), kPieceSize, &left);
            m_statement.check(code);
            if (code == SQL_NO_DATA)
                break;
            if (left == SQL_NULL_DATA)
                return std::nullopt;
            more = left == SQL_NO_TOTAL || left > room;
            whole.append(piece.data(), more ? room : left);
        }
        return whole;
    }

    std::optional<QString> text() const {
        const auto utf16 = bytes(SQL_C_WCHAR, sizeof(SQLWCHAR));
        if (!utf16)
            return std::nullopt;
        return QString(reinterpret_cast<const QChar*>(utf16->constData()), utf16->size() / 2);
    }

    /// Read as text, since a double would lose the last digits of a large amount.
    Value decimal() const {
        auto digits = text();
        if (!digits)
            return {};
        digits = digits->trimmed().replace(',', '.'); // Oracle writes the client's decimal mark
        if (const auto amount = Currency::fromString(*digits))
            return *amount;
        return digits->toDouble();
    }

    Value moment() const {
        const auto stamp = fixed<SQL_TIMESTAMP_STRUCT>(SQL_C_TYPE_TIMESTAMP);
        if (!stamp)
            return {};
        return {
            QDate(stamp->year, stamp->month, stamp->day),
            QTime(stamp->hour, stamp->minute, stamp->second, static_cast<int>(stamp->fraction / kNanosecondsPerMsec))};
    }

    const Handle& m_statement;
    SQLUSMALLINT m_column;
};

} // namespace

std::vector<Field> describeColumns(const Handle& statement) {
    SQLSMALLINT count = 0;
    statement.check(calls().SQLNumResultCols(statement.get(), &count));
    std::vector<Field> fields;
    for (int column = 1; column <= count; ++column)
        fields.push_back(describe(statement, static_cast<SQLUSMALLINT>(column)));
    return fields;
}

ResultSet readRows(const Handle& statement, std::vector<Field> fields) {
    ResultSet rows(std::move(fields));
    for (SQLRETURN code = calls().SQLFetch(statement.get()); code != SQL_NO_DATA;
         code = calls().SQLFetch(statement.get())) {
        if (DbErrors failures = statement.errorsOf(code); !failures.empty())
            throw DatabaseError(std::move(failures));
        SQLUSMALLINT column = 0;
        for (const Field& field : rows.fields())
            rows.append(Cell(statement, ++column).read(field.Type));
    }
    return rows;
}

} // namespace odbc
