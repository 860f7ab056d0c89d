#pragma once

// The printed weighing records of one lot on one slaughter sheet. Both tell the operator of any failure themselves.

#include <QtGlobal>

/// The slaughter floor's record: bovine carcasses by halves, any others whole.
void ImprimirRomaneoPlaya(qint64 lot, qint64 sheet);
/// The office's record, followed by its page of totals and yield. A lot on no sheet prints without carcasses.
void ImprimirRomaneoInterno(qint64 lot, qint64 sheet);
