#pragma once

// A weighed lot as the templates take it. ROMANEO.INC says what each column of the work rows holds.

#include "app/ListaCampos.h"

#include <vector>

struct WeighedLot;

/// One work row for each carcass.
std::vector<ListaCampos> carcassRows(const WeighedLot& lot);
/// Work rows of up to five whole carcasses of one category: a lot of sheep has hundreds.
std::vector<ListaCampos> rowsOfFive(const WeighedLot& lot);
/// The lot's own data. It goes as formulas so that a lot without carcasses still has its heading.
QStringList lotFormulas(const WeighedLot& lot);
