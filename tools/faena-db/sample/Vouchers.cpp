#include "faena-db/sample/Vouchers.h"

#include "faena-db/sample/Calendar.h"
#include "faena-db/sample/Dice.h"
#include "faena-db/sample/Tables.h"

#include <span>

namespace sample {

QString voucherNumber(int pointOfSale, int serial, char letter) {
    return QString::asprintf("%04d%08d%c", pointOfSale, serial, letter);
}

void Load::add(const QString& article, Currency kilos) {
    auto line = std::ranges::find(m_lines, article, &Line::article);
    if (line == m_lines.end())
        line = m_lines.insert(line, {article, 0});
    line->kilos += kilos;
    ++line->pieces;
}

Exit SalesDesk::sell(const Load& load, int slaughterDay) {
    const int day = slaughterDay + m_terms.daysInStock;
    if (!m_calendar.hasCome(day))
        return {};

    const QString number = voucherNumber(m_terms.pointOfSale, ++m_notes, 'R');
    const bool invoiced = m_calendar.hasCome(day + 1);
    const Account& customer = m_dice.pick(m_parties.customers);
    const Account& carrier = m_dice.pick(m_parties.carriers);
    m_tables.notes.insert({"RM", number, m_calendar.date(day), customer.code, customer.name, carrier.name,
                           invoiced ? Value(voucherNumber(m_terms.pointOfSale, m_notes, 'A')) : Value(),
                           m_calendar.date(day + 1)});
    int sequence = 0;
    for (const auto& [article, kilos, pieces] : load.lines()) {
        m_tables.noteLines.insert({"RM", number, 0, ++sequence, articleKey(article), kilos, pieces});
        if (invoiced)
            m_tables.invoicedLines.insert({"RM", number, articleKey(article), kilos});
    }
    return {"RM", number};
}

void SalesDesk::sellHalves(Lot& lot, int slaughterDay) {
    // Halves are cut up from the first one on.
    std::span<Half> left(std::ranges::find(lot.halves, false, &Half::wasCutUp), lot.halves.end());
    while (!left.empty()) {
        const auto truckload = left.first(std::min(left.size(), static_cast<size_t>(m_dice.between(10, 24))));
        Load load;
        for (const Half& half : truckload)
            load.add(half.category, half.kilos);
        const Exit exit = sell(load, slaughterDay);
        for (Half& half : truckload)
            half.exit = exit;
        left = left.subspan(truckload.size());
    }
}

} // namespace sample
