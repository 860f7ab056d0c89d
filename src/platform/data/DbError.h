#pragma once

#include "platform/text/Error.h"

#include <vector>

namespace errors {
// What the data layer throws, beside the numbers of platform/text/Error.h.
inline constexpr int kNoCurrentRow = 3021;
inline constexpr int kNotUpdatable = 3251;
inline constexpr int kUnknownField = 3265;
inline constexpr int kWrongValueType = 3421;
inline constexpr int kObjectClosed = 3704;
inline constexpr int kAlreadyOpen = 3705;
inline constexpr int kConnectionClosed = 3709;
inline constexpr int kProviderFailure = -2147467259;
inline constexpr int kIntegrityViolation = -2147217873;
inline constexpr int kTimedOut = -2147217871;
inline constexpr int kTableNotFound = -2147217865;
inline constexpr int kBadStatement = -2147217900;
} // namespace errors

/// The database's own error numbers that callers test.
namespace native {
inline constexpr int kLinkLost = 11;
inline constexpr int kNoSuchColumn = 207;
inline constexpr int kNoSuchTable = 208;
inline constexpr int kNullRefused = 515;
inline constexpr int kConstraint = 547;
inline constexpr int kConversion = 1010;
// What SQL Server gives when a text is no money, date, whole number or number.
inline constexpr int kNotMoney = 235;
inline constexpr int kNotADate = 241;
inline constexpr int kDateOutOfRange = 242;
inline constexpr int kNotAWholeNumber = 245;
inline constexpr int kNotANumber = 8114;
inline constexpr int kDuplicateKey = 2627;
inline constexpr int kStatementEnded = 3621;
inline constexpr int kTooLong = 8152;
/// Raised by a statement of the program itself, whose text is meant for the operator.
inline constexpr int kRaised = 50000;
} // namespace native

/// One entry of a connection's error list.
struct DbError {
    int Number = errors::kProviderFailure;
    QString Description;
    QString SQLState;
    int NativeError = 0;
};

using DbErrors = std::vector<DbError>;

/// A failure of the database: reads as its first entry, and carries them all.
class DatabaseError : public Error {
public:
    /// `entries` is not empty.
    explicit DatabaseError(DbErrors entries)
        : Error(entries.at(0).Number, entries.at(0).Description, "Base de datos"), m_entries(std::move(entries)) {}

    const DbErrors& entries() const { return m_entries; }
    int nativeError() const { return m_entries.front().NativeError; }

private:
    DbErrors m_entries;
};
