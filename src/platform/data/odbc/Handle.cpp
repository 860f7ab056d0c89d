#include "platform/data/odbc/Handle.h"

#include "platform/data/odbc/Calls.h"

#include <algorithm>
#include <array>
#include <bit>

namespace odbc {
namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must speak UTF-16");

constexpr int kLoginRefused = -2147217843;
/// Newer SQL Servers say "too long" with this number, naming the column.
constexpr int kTooLongInColumn = 2628;

/// By the beginning of the SQLSTATE; the first match counts.
constexpr std::pair<const char*, int> kNumbersByState[] = {
    {"42S02", errors::kTableNotFound},   {"42", errors::kBadStatement}, {"37", errors::kBadStatement},
    {"23", errors::kIntegrityViolation}, {"HYT", errors::kTimedOut},    {"28", kLoginRefused},
};

DbError entryOf(const QString& state, int nativeError, const QString& message) {
    DbError entry{errors::kProviderFailure, message.trimmed(), state, nativeError};
    // Each layer puts its name in front: "[unixODBC][FreeTDS][SQL Server]The message".
    while (entry.Description.startsWith('[') && entry.Description.contains(']'))
        entry.Description = entry.Description.section(']', 1).trimmed();
    const auto* known =
        std::ranges::find_if(kNumbersByState, [&](const auto& row) { return state.startsWith(row.first); });
    if (known != std::end(kNumbersByState))
        entry.Number = known->second;
    if (state.startsWith("08"))
        entry.NativeError = native::kLinkLost;
    else if (nativeError == kTooLongInColumn)
        entry.NativeError = native::kTooLong;
    return entry;
}

bool isNotice(const DbError& entry) {
    return entry.SQLState.startsWith("00") || entry.SQLState.startsWith("01");
}

} // namespace

Handle::Handle(SQLSMALLINT type, const Handle* parent) : m_type(type) {
    const SQLRETURN code = calls().SQLAllocHandle(type, parent ? parent->get() : SQL_NULL_HANDLE, &m_handle);
    (parent ? parent : this)->check(code);
    if (type == SQL_HANDLE_ENV)
        calls().SQLSetEnvAttr(m_handle, SQL_ATTR_ODBC_VERSION, attribute(SQL_OV_ODBC3), 0);
}

Handle::~Handle() {
    calls().SQLFreeHandle(m_type, m_handle);
}

DbErrors Handle::errorsOf(SQLRETURN code) const {
    if (code == SQL_SUCCESS || code == SQL_NO_DATA)
        return {};

    DbErrors entries;
    std::array<SQLWCHAR, SQL_SQLSTATE_SIZE + 1> state{};
    std::array<SQLWCHAR, 2048> message{};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT record = 1; SQL_SUCCEEDED(calls().SQLGetDiagRecW(
             m_type, m_handle, record, state.data(), &nativeError, message.data(), message.size() - 1, &length));
         ++record)
        entries.push_back(entryOf(fromWide(state.data()), nativeError, fromWide(message.data())));

    // A batch whose later statement failed may still return "success with information". And a failure may come with
    // nothing but notices, as a driver that is not installed does.
    const auto notices = std::stable_partition(entries.begin(), entries.end(), std::not_fn(isNotice));
    if (notices != entries.begin())
        entries.erase(std::remove_if(notices, entries.end(),
                                     [](const DbError& e) { return e.NativeError != native::kStatementEnded; }),
                      entries.end());
    else if (SQL_SUCCEEDED(code))
        entries.clear();
    else if (entries.empty())
        entries.push_back({errors::kProviderFailure, "El controlador ODBC falló sin dar un motivo.", "HY000", 0});
    return entries;
}

void Handle::check(SQLRETURN code) const {
    if (!SQL_SUCCEEDED(code) && code != SQL_NO_DATA)
        throw DatabaseError(errorsOf(code));
}

SQLWCHAR* wide(const QString& text) {
    return const_cast<SQLWCHAR*>(text.utf16());
}

QString fromWide(const SQLWCHAR* text) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text));
}

SQLPOINTER attribute(SQLULEN number) {
    return std::bit_cast<SQLPOINTER>(number);
}

} // namespace odbc
