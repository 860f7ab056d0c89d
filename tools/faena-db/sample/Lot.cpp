#include "faena-db/sample/Lot.h"

#include "faena-db/sample/Dice.h"

#include <span>

namespace sample {
namespace {

// The common categories stand more than once.
constexpr Category kBovine[] = {{"NO", 140}, {"VQ", 100}, {"NT", 108}, {"VA", 118}, {"NO", 140}, {"MEJ", 125},
                                {"NT", 108}, {"TM", 82},  {"TH", 78},  {"VA", 118}, {"TO", 185}, {"BY", 170}};
constexpr Category kOvine[] = {{"CO", 6}, {"BR", 9}, {"CP", 12}, {"OV", 11}, {"CR", 15}};
constexpr int kMostCategories = 3;

constexpr const char* kDrivers[] = {"ANACLETO BERRUTI", "HILARIO MENDIZÁBAL", "RUFINO PEÑALBA",
                                    "CASIMIRO LEDESMA", "OTILIA BRIZUELA",    "NEMESIO GARRALDA"};

Currency tenths(int count) {
    return Currency(count) / 10;
}

QString inventPlate(Dice& dice) {
    QString plate = "A";
    for (const char kind : std::string_view("L999LL"))
        plate += QChar(kind == 'L' ? dice.between('A', 'H') : dice.between('0', '9'));
    return plate;
}

} // namespace

int Lot::headsForSlaughter() const {
    int count = 0;
    for (const Heads& line : heads)
        count += line.forSlaughter;
    return count;
}

int Lot::headsLeftOver() const {
    int count = 0;
    for (const Heads& line : heads)
        count += line.received - line.forSlaughter;
    return count;
}

Lot LotMaker::receive(QDate day, Species species, int heads) {
    m_ofTheYear = day.year() == m_day.year() ? m_ofTheYear + 1 : 1;
    m_ofTheDay = day == m_day ? m_ofTheDay + 1 : 0;
    m_day = day;
    ++m_serial;

    Lot lot;
    lot.number = m_ofTheYear;
    lot.dte = QString("0%1-%2").arg(21'400'000 + m_serial * 7).arg(m_serial % 10);
    lot.shipped = lot.entered = day;
    lot.arrival = QTime(6, 0).addSecs((m_ofTheDay * 20 + m_dice.between(0, 19)) * 60);
    lot.species = species;
    lot.buyer = &m_dice.pick(m_parties.buyers);
    lot.seller = &m_dice.pick(m_parties.sellers);
    lot.carrier = &m_dice.pick(m_parties.carriers);
    lot.plate = inventPlate(m_dice);
    lot.driver = m_dice.pick(kDrivers);
    lot.waybill = 50'000 + m_serial;
    lot.pen = m_dice.between(1, 18);
    lot.heads = inventHeads(species, heads);
    return lot;
}

std::vector<Heads> LotMaker::inventHeads(Species species, int count) {
    const auto categories = species == Species::Bovine ? std::span<const Category>(kBovine) : kOvine;
    // Neighbours in the list differ, so no category comes twice.
    size_t next = static_cast<size_t>(m_dice.between(0, static_cast<int>(categories.size()) - 1));
    std::vector<Heads> heads;
    for (int lines = m_dice.between(1, kMostCategories); count > 0; --lines) {
        const int share = lines == 1 ? count : m_dice.between((count + 1) / 2, count);
        heads.push_back({categories[next++ % categories.size()], share, share});
        count -= share;
    }
    return heads;
}

void LotMaker::weigh(Lot& lot) {
    int carcass = 0;
    for (const auto& [category, received, forSlaughter] : lot.heads) {
        for (int head = 0; head < forSlaughter; ++head) {
            const int right = m_dice.between(category.halfWeight * 17 / 2, category.halfWeight * 23 / 2);
            const int unevenness = right / 60 + 1;
            const int left = right + m_dice.between(-unevenness, unevenness);
            lot.halves.push_back({++carcass, "D", category.code, tenths(right)});
            lot.halves.push_back({carcass, "I", category.code, tenths(left)});
        }
    }
}

Lot remnantOf(const Lot& source) {
    Lot remnant = source;
    remnant.entered = source.slaughtered;
    remnant.sourceSheet = source.sheet;
    remnant.halves.clear();
    remnant.heads.clear();
    for (const Heads& line : source.heads) {
        if (const int left = line.received - line.forSlaughter; left > 0)
            remnant.heads.push_back({line.category, left, left});
    }
    return remnant;
}

} // namespace sample
