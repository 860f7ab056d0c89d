#include "faena-db/sample/LotWriter.h"

#include "faena-db/sample/Tables.h"
#include "faena-db/sample/Vouchers.h"
#include "platform/text/Codes.h"

namespace sample {
namespace {

constexpr int kDteValidDays = 5;

struct SpeciesFacts {
    const char* code;
    const char* hide;
    const char* hideName;
    /// Carcass kilos in a hundred live ones.
    int yield;
    int pricePerLiveKilo;
};

const SpeciesFacts& factsOf(const Lot& lot) {
    static constexpr SpeciesFacts kBovine = {"B", "CUEROB", "CUERO BOVINO", 56, 2400};
    static constexpr SpeciesFacts kOvine = {"O", "CUEROO", "CUERO OVINO", 46, 1900};
    return lot.species == Species::Bovine ? kBovine : kOvine;
}

QString headCountText(const Lot& lot) {
    QString text;
    for (const Heads& line : lot.heads)
        text += QString("%1,%2,%3,%4\r\n")
                    .arg(factsOf(lot).code, line.category.code)
                    .arg(line.received)
                    .arg(line.forSlaughter);
    return text;
}

Currency liveKilos(const Lot& lot) {
    int carcassKilos = 0;
    for (const Heads& line : lot.heads)
        carcassKilos += line.forSlaughter * 2 * line.category.halfWeight;
    return carcassKilos * 100 / factsOf(lot).yield;
}

/// Null for a lot that has not been slaughtered.
Value endOfWeighing(const Lot& lot) {
    return {lot.slaughtered, QTime(7, 0).addSecs(std::min(lot.place * 25, 15 * 60) * 60)};
}

Value unlessZero(int number) {
    return number == 0 ? Value() : Value(number);
}

} // namespace

void LotWriter::write(const Lot& lot) {
    writeRecord(lot);
    writeHides(lot);
    if (lot.halves.empty())
        return;
    writeHalves(lot);
    writeStockEntry(lot);
    if (lot.species == Species::Bovine)
        writeOffal(lot);
}

void LotWriter::writeRecord(const Lot& lot) {
    const Town& origin = lot.seller->town;
    const Currency kilos = liveKilos(lot);
    m_tables.lots.insert({lot.number,
                          lot.year(),
                          lot.dte,
                          lot.shipped,
                          lot.shipped.addDays(kDteValidDays),
                          lot.buyer->code,
                          lot.buyer->cuit,
                          lot.seller->code,
                          lot.seller->cuit,
                          Utilidades::FormatoCodigo(QString::number(origin.province)),
                          origin.name,
                          lot.carrier->code,
                          lot.plate,
                          lot.driver,
                          QString::number(lot.waybill),
                          QString::number(lot.pen),
                          lot.arrival.toString("hh:mm"),
                          "",
                          headCountText(lot),
                          "106",
                          kilos,
                          kilos * factsOf(lot).pricePerLiveKilo,
                          Value(lot.entered, lot.arrival),
                          unlessZero(lot.sheet),
                          unlessZero(lot.place),
                          lot.remnantWaiting,
                          lot.headsLeftOver(),
                          lot.sourceSheet,
                          endOfWeighing(lot)});
}

void LotWriter::writeHides(const Lot& lot) {
    const int hides = lot.headsForSlaughter();
    m_tables.stockEntries.insert({"IR", nextEntryNumber(), lot.entered, articleKey(factsOf(lot).hide),
                                  factsOf(lot).hideName, "UD  ", hides, hides, Value(), Value(), kFirstCode, kFirstCode,
                                  Value(), QString::number(lot.number)});
}

void LotWriter::writeHalves(const Lot& lot) {
    for (size_t index = 0; index + 1 < lot.halves.size(); index += 2) {
        const Half& right = lot.halves[index];
        m_tables.weighings.insert({lot.number, lot.sheet, right.carcass, right.category, right.kilos,
                                   lot.halves[index + 1].kilos, lot.frozen});
    }
    const Value weighed = endOfWeighing(lot);
    for (const Half& half : lot.halves)
        m_tables.halves.insert({lot.number, lot.sheet, half.carcass, half.side, half.category, lot.buyer->code,
                                half.kilos, weighed, half.exit.kind, half.exit.number,
                                half.wasCutUp ? Value(half.kilos) : Value(), lot.frozen, lot.seller->code, lot.year(),
                                lot.seller->town.zone});
}

void LotWriter::writeStockEntry(const Lot& lot) {
    Load load;
    for (const Half& half : lot.halves)
        load.add(half.category, half.kilos);
    const QString number = nextEntryNumber();
    for (const auto& [article, kilos, pieces] : load.lines())
        m_tables.stockEntries.insert({"IR", number, lot.slaughtered, articleKey(article), article, "KG  ", kilos, kilos,
                                      kilos, pieces, kFirstCode, kFirstCode, kFirstCode,
                                      QString("%1-%2").arg(lot.number).arg(lot.sheet)});
}

void LotWriter::writeOffal(const Lot& lot) {
    // Of the first carcass only: a few labels to trace are all that the screens need.
    Currency kilos = lot.halves.front().kilos / 25;
    for (const Product& offal : kOffal) {
        m_tables.offal.insert({articleKey(offal.code), lot.halves.front().carcass, kilos.rounded(2), lot.slaughtered,
                               QString("Tropa %1").arg(lot.number)});
        kilos /= 2;
    }
}

QString LotWriter::nextEntryNumber() {
    return voucherNumber(1, ++m_entries, 'X');
}

} // namespace sample
