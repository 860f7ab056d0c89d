#pragma once

#include <QString>

/// The next number of an 'IR' entry of X_KQ_STOCK, "000100000042X": the largest so far plus one. It is read inside the
/// transaction that inserts the entry, under the lock of `DB_Dll::highestForUpdate`. Throws when it cannot be read,
/// and outside a transaction.
QString NumeroComprobanteIR();
