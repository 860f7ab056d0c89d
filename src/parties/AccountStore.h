#pragma once

// Finds or creates the account of a customer or supplier in the chart of accounts. A failure is shown here, leaves
// nothing written and gives an empty code.

#include "lookup/AccountSearch.h"

namespace accounts {

/// A party's data as they were typed, blanks and all.
struct PartyData {
    QString name = {};
    QString tradeName = {};
    QString street = {};
    QString locality = {};
    QString postalCode = {};
    QString province = {};
    QString ivaCondition = {};
    QString documentType = {};
    QString document = {};
    QString mail = {};
    QString phone = {};
};

/// The code of the account that has the party's document, else of a new one.
QString findOrCreate(Party kind, const PartyData& party);

/// The code of the account that all occasional parties share; empty until there is one.
QString genericAccount(Party kind);
/// Creates that account unless there is one. The customers' takes the `province`.
void ensureGenericAccount(Party kind, const QString& province);

/// The code that follows the highest one of that kind under its parent account.
QString UltimoClienteProveedor(Party kind);

} // namespace accounts
