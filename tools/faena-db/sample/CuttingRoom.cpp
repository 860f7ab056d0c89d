#include "faena-db/sample/CuttingRoom.h"

#include "faena-db/sample/Calendar.h"
#include "faena-db/sample/Tables.h"
#include "faena-db/sample/Vouchers.h"

namespace sample {
namespace {

constexpr size_t kHalvesQuartered = 4;
constexpr size_t kOvineHalvesPacked = 16;
constexpr const char* kSixCuts = "6C";

Currency hindquarterOf(const Half& half) {
    return (half.kilos * 48 / 100).rounded(1);
}

} // namespace

void CuttingRoom::cutUp(Lot& lot, int slaughterDay) {
    if (!m_calendar.hasCome(slaughterDay + kDaysToPacking))
        return;
    const bool bovine = lot.species == Species::Bovine;
    const auto halves =
        std::span(lot.halves).first(std::min(lot.halves.size(), bovine ? kHalvesQuartered : kOvineHalvesPacked));
    for (Half& half : halves)
        half.wasCutUp = true;
    if (bovine)
        quarter(lot, halves, slaughterDay);
    else
        packOvine(lot, halves, slaughterDay);
}

void CuttingRoom::quarter(const Lot& lot, std::span<Half> halves, int slaughterDay) {
    Load forequarters;
    Currency hindKilos;
    for (const Half& half : halves) {
        forequarters.add(kForequarter.code, half.kilos - hindquarterOf(half));
        hindKilos += hindquarterOf(half);
    }
    // A box of each cut, the dearer ones lighter; the rest of the weight is bone and trimmings.
    std::vector<Box> boxes;
    int percent = 16;
    for (const Product& cut : kBovineCuts) {
        boxes.push_back({cut.code, (hindKilos * percent / 100).rounded(2), static_cast<int>(halves.size())});
        percent -= 2;
    }
    const Exit sale = m_sales.sell(forequarters, slaughterDay);
    const Exit order = writeOrder(lot, boxes, slaughterDay);

    const QDate quartered = m_calendar.date(slaughterDay + 1);
    const auto write = [&](const Half& half, const Product& product, Currency kilos, const Exit& exit, bool labelled) {
        const bool frozen = &product == &kForequarter;
        m_tables.quarters.insert({lot.number, lot.sheet, half.carcass, articleKey(product.code), kilos, quartered,
                                  quartered, exit.kind, exit.number, frozen, labelled,
                                  labelled ? m_calendar.date(slaughterDay + kDaysToPacking) : QDate(),
                                  labelled ? Value(boxes.front().article) : Value(),
                                  QString("Media res %1%2").arg(half.carcass).arg(half.side), lot.buyer->code,
                                  lot.seller->code, lot.seller->town.zone});
    };
    for (Half& half : halves) {
        // The quartering program's own order, which is no packing order.
        half.exit = {"CUA", 'C' + order.number.value_or("")};
        write(half, kForequarter, half.kilos - hindquarterOf(half), sale, false);
        write(half, kHindquarter, hindquarterOf(half), order, isFinished(slaughterDay));
    }
}

void CuttingRoom::packOvine(const Lot& lot, std::span<Half> halves, int slaughterDay) {
    std::vector<Box> boxes;
    for (size_t index = 0; index + 1 < halves.size(); index += 2)
        boxes.push_back({kSixCuts, halves[index].kilos + halves[index + 1].kilos, 6});
    const Exit order = writeOrder(lot, boxes, slaughterDay);
    for (Half& half : halves)
        half.exit = order;
}

Exit CuttingRoom::writeOrder(const Lot& lot, const std::vector<Box>& boxes, int slaughterDay) {
    const int order = ++m_orders;
    const QDate day = m_calendar.date(slaughterDay + kDaysToPacking);
    const bool finished = isFinished(slaughterDay);
    const QTime start(8, 0);
    m_tables.orders.insert({order, Value(day, start), finished ? Value(day, QTime(12, 30)) : Value(), kClerk,
                            finished ? boxes.front().article : "EMPAQUE", "EMPAQUE-1", ""});

    Load load;
    for (const Box& box : boxes)
        load.add(box.article, box.kilos);
    const Exit sale = m_sales.sell(load, slaughterDay);
    const bool ovine = lot.species == Species::Ovine;
    int sequence = 0;
    for (const Box& box : boxes) {
        ++sequence;
        m_tables.boxes.insert({order, lot.number, lot.sheet, 0, sequence, articleKey(box.article), box.kilos,
                               box.pieces, ovine, !ovine, day, Value(day, start.addSecs(sequence * 600)), sale.kind,
                               sale.number});
    }
    return {"EMP", QString::number(order)};
}

bool CuttingRoom::isFinished(int slaughterDay) const {
    return m_calendar.hasCome(slaughterDay + kDaysToPacking + 1);
}

} // namespace sample
