#pragma once

#include <QString>

/// The next number of an 'IR' entry of X_KQ_STOCK, "000100000042X": the largest so far plus one, taken without a lock.
/// Throws when it cannot be read.
QString NumeroComprobanteIR();
