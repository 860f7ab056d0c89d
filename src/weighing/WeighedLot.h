#pragma once

// What the slaughter floor weighed of one lot. Its rows are written by a sibling program. Failures throw.

#include "app/HeadCounts.h"
#include "platform/data/Recordset.h"

#include <span>

struct Carcass {
    qint64 sequence = 0;
    QString category = {};
    /// Null for a half that was not weighed.
    Value right = {};
    Value left = {};
    bool frozen = false;

    Currency kilos() const { return right.toCurrency() + left.toCurrency(); }
};

struct WeighedLot {
    qint64 number = 0;
    /// 0 for none.
    qint64 sheet = 0;
    /// The lot's row, with the names behind its codes and its sheet's date; at `Eof` when there is none.
    Recordset record = {};
    /// In the order of the line.
    std::vector<Carcass> carcasses = {};

    /// A column of `record`; Null without one.
    Value operator[](const QString& column) const { return record.Eof() ? Value() : record[column]; }
    HeadCounts heads() const;
    /// A lot is of the species of its first line.
    bool isBovine() const;
    Currency kilos() const;
};

/// What the halves of these carcasses weighed.
Currency kilosOf(std::span<const Carcass> carcasses);

WeighedLot readWeighedLot(qint64 number, qint64 sheet);
