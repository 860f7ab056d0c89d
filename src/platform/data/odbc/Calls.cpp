#include "platform/data/odbc/Calls.h"

#include "platform/data/DbError.h"
#include "platform/os/SharedLibrary.h"

namespace odbc {

const Calls& calls() {
    static const Calls found = [] {
        try {
            const os::SharedLibrary library(FAENA_ODBC_LIBRARY);
            return Calls{library.function<decltype(&::SQLAllocHandle)>("SQLAllocHandle"),
                         library.function<decltype(&::SQLColAttributeW)>("SQLColAttributeW"),
                         library.function<decltype(&::SQLDescribeColW)>("SQLDescribeColW"),
                         library.function<decltype(&::SQLDisconnect)>("SQLDisconnect"),
                         library.function<decltype(&::SQLDriverConnectW)>("SQLDriverConnectW"),
                         library.function<decltype(&::SQLEndTran)>("SQLEndTran"),
                         library.function<decltype(&::SQLExecDirectW)>("SQLExecDirectW"),
                         library.function<decltype(&::SQLFetch)>("SQLFetch"),
                         library.function<decltype(&::SQLFreeHandle)>("SQLFreeHandle"),
                         library.function<decltype(&::SQLGetConnectAttrW)>("SQLGetConnectAttrW"),
                         library.function<decltype(&::SQLGetData)>("SQLGetData"),
                         library.function<decltype(&::SQLGetDiagRecW)>("SQLGetDiagRecW"),
                         library.function<decltype(&::SQLGetInfoW)>("SQLGetInfoW"),
                         library.function<decltype(&::SQLMoreResults)>("SQLMoreResults"),
                         library.function<decltype(&::SQLNumResultCols)>("SQLNumResultCols"),
                         library.function<decltype(&::SQLRowCount)>("SQLRowCount"),
                         library.function<decltype(&::SQLSetConnectAttrW)>("SQLSetConnectAttrW"),
                         library.function<decltype(&::SQLSetEnvAttr)>("SQLSetEnvAttr"),
                         library.function<decltype(&::SQLSetStmtAttrW)>("SQLSetStmtAttrW"),
                         library.function<decltype(&::SQLTablesW)>("SQLTablesW")};
        } catch (const Error& missing) {
            // As a driver manager that cannot load a driver says it.
            throw DatabaseError({{errors::kProviderFailure, missing.description(), "IM003", 0}});
        }
    }();
    return found;
}

} // namespace odbc
