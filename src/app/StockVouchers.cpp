#include "app/StockVouchers.h"

#include "db/DB_Dll.h"
#include "platform/text/Codes.h"

QString NumeroComprobanteIR() {
    constexpr int kBranchDigits = 4;
    constexpr int kCounterDigits = 8;
    // The range says the same as the first four characters, in a form that the table's key can serve.
    gBase().requireTransaction();
    const Recordset last = gBase().query(
        "SELECT TOP 1 IDCOMPROBANTE FROM X_KQ_STOCK" + QString(DB_Dll::kHeldForUpdate) +
        "WHERE TC = 'IR' AND IDCOMPROBANTE >= '0001' AND IDCOMPROBANTE < '0002' AND SUBSTRING(IDCOMPROBANTE,13,1) = 'X' "
        "ORDER BY IDCOMPROBANTE DESC");
    const int counter = last.Eof() ? 0 : Utilidades::AEntero(last[0].toText().mid(kBranchDigits, kCounterDigits));
    return "0001" + QString::number(counter + 1).rightJustified(kCounterDigits, u'0') + 'X';
}
