#pragma once

// A lot's `DetalleIngreso`: lines such as "B,NO,10,9", each ended by CR LF. Sibling programs read it too.

#include "platform/text/Currency.h"

#include <vector>

/// The heads of one category. The counts keep the text that was typed, which is what gets stored.
struct HeadCount {
    QString species = {};
    QString category = {};
    QString received = {};
    QString forSlaughter = {};

    Currency headsReceived() const;
    Currency headsForSlaughter() const;

    friend bool operator==(const HeadCount&, const HeadCount&) = default;
};

/// In the lot's own order; a category may stand on several lines.
using HeadCounts = std::vector<HeadCount>;

/// The number that a count begins with, else 0. Only a point is a decimal mark: "10,5" is 10. Throws on an overflow.
Currency countOf(QStringView text);

/// The lines that have exactly four fields, trimmed.
HeadCounts readHeadCounts(const QString& DetalleIngreso);
/// One line as it is, whatever its number of fields: those that it lacks are empty.
HeadCount readHeadCount(const QString& line);
/// The lines that have heads received.
QString writeHeadCounts(const HeadCounts& counts);
