#pragma once

#include <QString>

#include <exception>

namespace tsql {

/// Why a statement is refused. The values are the native numbers that callers see.
enum class Refusal {
    Timeout = 0,
    Syntax = 102,
    UnclosedText = 105,
    OrderPosition = 108,
    FirstInBatch = 111,
    SubqueryColumns = 116,
    NestedAggregate = 130,
    UnknownVariable = 137,
    BadGroupKey = 144,
    OrderNotSelected = 145,
    MisplacedAggregate = 147,
    UnknownDatePart = 155,
    OrderRepeated = 169,
    ArgumentCount = 174,
    TooDeep = 191,
    UnknownFunction = 195,
    UnionColumns = 205,
    TypeClash = 206,
    UnknownColumn = 207,
    UnknownTable = 208,
    AmbiguousColumn = 209,
    ValueCount = 213,
    BadMoneyText = 235,
    BadDateText = 241,
    DateOutOfRange = 242,
    BadIntegerText = 245,
    ColumnRepeated = 264,
    UnknownStyle = 281,
    NotComparable = 306,
    UnknownHint = 321,
    LargeNotComparable = 402,
    ConstantOrder = 408,
    LargeNotDistinct = 421,
    UnknownCollation = 448,
    SubqueryRows = 512,
    NullNotAllowed = 515,
    TextNotConvertible = 529,
    BadLengthFor = 536,
    BadLength = 537,
    IdentityInsert = 544,
    Constraint = 547,
    DiskFailure = 823,
    AliasRepeated = 1013,
    OrderInSubquery = 1033,
    LockTimeout = 1222,
    DuplicateKey = 2627,
    ColumnExists = 2705,
    ObjectExists = 2714,
    UnknownType = 2715,
    BadIdentity = 2749,
    UnknownProcedure = 2812,
    StatementEnded = 3621,
    NothingToDrop = 3701,
    UnknownConstraint = 3728,
    CommitWithoutTransaction = 3902,
    RollbackWithoutTransaction = 3903,
    DoomedTransaction = 3930,
    CannotOpenDatabase = 4060,
    UnboundName = 4104,
    MisplacedWindow = 4108,
    NotACondition = 4145,
    NotUpdatable = 4405,
    ColumnNeedsDefault = 4901,
    IdentityUpdate = 8102,
    SecondPrimaryKey = 8110,
    BadNumberText = 8114,
    Overflow = 8115,
    BadArgument = 8116,
    BadOperand = 8117,
    Ungrouped = 8120,
    DivisionByZero = 8134,
    TooLong = 8152,
    UnnamedColumn = 8155,
    DerivedColumnRepeated = 8156,
    Unsupported = 40517,
    RaisedByUser = 50000,
};

/// Thrown while parsing, translating or running a statement; the driver turns it into an entry of
/// the error list.
class SqlError : public std::exception {
public:
    SqlError(Refusal reason, QString message) : m_reason(reason), m_message(std::move(message)) {}

    Refusal reason() const { return m_reason; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "SQL statement refused"; }

private:
    Refusal m_reason;
    QString m_message;
};

/// Throws the refusal; `details` stand for %1, %2... of the message.
template <typename... Details>
[[noreturn]] void refuse(Refusal reason, const char* message, const Details&... details) {
    if constexpr (sizeof...(details) == 0)
        throw SqlError(reason, message);
    else
        throw SqlError(reason, QString(message).arg(details...));
}

/// Counts one level of recursion, so that no text can exhaust the stack.
class NestingGuard {
public:
    explicit NestingGuard(int& depth) : m_depth(depth) {
        if (m_depth >= kMaxDepth)
            refuse(Refusal::TooDeep, "La instrucción SQL tiene demasiados niveles de anidamiento.");
        ++m_depth;
    }
    ~NestingGuard() { --m_depth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    static constexpr int kMaxDepth = 100;
    int& m_depth;
};

} // namespace tsql
