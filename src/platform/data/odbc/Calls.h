#pragma once

#include <sql.h>
#include <sqlext.h>

namespace odbc {

/// The driver manager's functions that the driver calls. The program starts without the driver manager, which only a
/// server connection needs.
struct Calls {
    decltype(&::SQLAllocHandle) SQLAllocHandle;
    decltype(&::SQLColAttributeW) SQLColAttributeW;
    decltype(&::SQLDescribeColW) SQLDescribeColW;
    decltype(&::SQLDisconnect) SQLDisconnect;
    decltype(&::SQLDriverConnectW) SQLDriverConnectW;
    decltype(&::SQLEndTran) SQLEndTran;
    decltype(&::SQLExecDirectW) SQLExecDirectW;
    decltype(&::SQLFetch) SQLFetch;
    decltype(&::SQLFreeHandle) SQLFreeHandle;
    decltype(&::SQLGetConnectAttrW) SQLGetConnectAttrW;
    decltype(&::SQLGetData) SQLGetData;
    decltype(&::SQLGetDiagRecW) SQLGetDiagRecW;
    decltype(&::SQLGetInfoW) SQLGetInfoW;
    decltype(&::SQLMoreResults) SQLMoreResults;
    decltype(&::SQLNumResultCols) SQLNumResultCols;
    decltype(&::SQLRowCount) SQLRowCount;
    decltype(&::SQLSetConnectAttrW) SQLSetConnectAttrW;
    decltype(&::SQLSetEnvAttr) SQLSetEnvAttr;
    decltype(&::SQLSetStmtAttrW) SQLSetStmtAttrW;
    decltype(&::SQLTablesW) SQLTablesW;
};

/// Read from the driver manager when first needed. Throws `DatabaseError` when it is not installed.
const Calls& calls();

} // namespace odbc
