#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "platform/text/Currency.h"

/// A JSON number, exact: up to 96 bits of digits with up to 28 decimals. A bar code is too long for `Currency`.
class Decimal {
public:
    /// Reads "-1.5e3". Throws for a text that is no number and for a number that is too large.
    static Decimal parse(QStringView text);

    /// Without trailing zeros.
    QString toString(QChar decimalMark) const;
    /// Throws when it does not fit.
    Currency toCurrency() const;

private:
    unsigned __int128 m_digits = 0;
    int m_scale = 0;
    bool m_negative = false;
};
