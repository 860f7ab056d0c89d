#pragma once

#include "platform/data/DbError.h"

#include <sql.h>
#include <sqlext.h>

namespace odbc {

/// Owns an ODBC environment, connection or statement, and reads its diagnostics.
class Handle {
public:
    explicit Handle(SQLSMALLINT type, const Handle* parent = nullptr);
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    SQLHANDLE get() const { return m_handle; }

    /// What the call that returned `code` has to report: never nothing for a failure, never a mere notice.
    DbErrors errorsOf(SQLRETURN code) const;
    /// Throws `DatabaseError` when `code` is a failure.
    void check(SQLRETURN code) const;

private:
    SQLSMALLINT m_type;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

/// The characters of `text` as ODBC's wide functions take them; they do not write to them.
SQLWCHAR* wide(const QString& text);
QString fromWide(const SQLWCHAR* text);

/// A number as the value of an attribute.
SQLPOINTER attribute(SQLULEN number);

} // namespace odbc
