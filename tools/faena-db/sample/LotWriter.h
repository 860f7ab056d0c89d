#pragma once

#include "faena-db/sample/Lot.h"

namespace sample {

class Tables;

/// Writes a lot with its hides and, once it is slaughtered, its weighing rows, halves, stock entry and offal.
class LotWriter {
public:
    explicit LotWriter(Tables& tables) : m_tables(tables) {}

    void write(const Lot& lot);

private:
    void writeRecord(const Lot& lot);
    void writeHides(const Lot& lot);
    void writeHalves(const Lot& lot);
    void writeStockEntry(const Lot& lot);
    void writeOffal(const Lot& lot);
    QString nextEntryNumber();

    Tables& m_tables;
    int m_entries = 0;
};

} // namespace sample
