#include "faena-db/sample/SamplePlant.h"

#include "faena-db/Setup.h"
#include "faena-db/sample/Calendar.h"
#include "faena-db/sample/CuttingRoom.h"
#include "faena-db/sample/Dice.h"
#include "faena-db/sample/LotWriter.h"
#include "faena-db/sample/Tables.h"
#include "faena-db/sample/Vouchers.h"
#include "platform/data/Connection.h"

namespace sample {
namespace {

constexpr int kUsualHeads = 25;
constexpr int kFewestLotsADay = 2;
constexpr int kRemnantHeads = 3;
/// The day whose first lot leaves a remnant that is slaughtered on the next one. Today's still waits.
constexpr int kRemnantDaysAgo = 6;

constexpr SalesDesk::Terms kChilled = {.pointOfSale = 1, .daysInStock = 3};
constexpr SalesDesk::Terms kColdStore = {.pointOfSale = 2, .daysInStock = 12};

enum class Use { Chilled, Frozen, CutUp };

struct Plan {
    Species species = Species::Bovine;
    Use use = Use::Chilled;
};

/// What comes in a sheet's `place`. It counts back from today, so that even a small plant ends with frozen ovine
/// halves, quarters and boxes in stock, and with an open production order.
Plan planFor(int daysAgo, int place) {
    constexpr int kRound = 6;
    if (place % kRound == 1 && daysAgo % 3 == CuttingRoom::kDaysToPacking)
        return {Species::Bovine, Use::CutUp};
    if (place % kRound == 2 && daysAgo % 2 == 1) {
        constexpr Use kInTurn[] = {Use::Frozen, Use::CutUp, Use::Chilled};
        return {Species::Ovine, kInTurn[daysAgo / 2 % 3]};
    }
    return {};
}

/// Lives through the plant's days, one slaughter sheet each.
class History {
public:
    History(Tables& tables, int carcasses, QDate today)
        : m_tables(tables), m_carcasses(carcasses),
          m_calendar(today, std::max(1, carcasses / (kUsualHeads * kFewestLotsADay))), m_parties(writeParties(tables)) {
    }

    void write() {
        for (int day = 0; day < m_calendar.size(); ++day)
            writeSheet(day, carcassesBefore(day + 1) - carcassesBefore(day));
        // Tomorrow's lots, on no sheet yet.
        for (const Species species : {Species::Bovine, Species::Bovine, Species::Ovine})
            m_lotWriter.write(m_lotMaker.receive(m_calendar.today(), species, m_dice.between(12, 36)));
    }

private:
    int carcassesBefore(int day) const { return static_cast<int>(qint64(m_carcasses) * day / m_calendar.size()); }

    void writeSheet(int day, int heads) {
        const QDate date = m_calendar.date(day);
        const int daysAgo = m_calendar.daysAgo(day);
        m_tables.sheets.insert({day + 1, Value(date, QTime(6, 0)), kClerk});

        std::optional<Lot> remnant = std::exchange(m_remnant, std::nullopt);
        if (remnant)
            heads -= remnant->headsForSlaughter();
        const int lots = std::min(heads, std::max(kFewestLotsADay, heads / kUsualHeads));
        for (int place = 1; place <= lots; ++place) {
            const int share = heads / (lots - place + 1);
            const int count = place == lots ? heads : share + m_dice.between(-share / 3, share / 3);
            heads -= count;
            const Plan plan = planFor(daysAgo, place);
            Lot lot = m_lotMaker.receive(date.addDays(-1), plan.species, count);
            if (place == 1 && (daysAgo == 0 || daysAgo == kRemnantDaysAgo)) {
                lot.heads.front().received += kRemnantHeads;
                lot.remnantWaiting = daysAgo == 0;
            }
            slaughter(lot, day, place, plan.use);
            if (lot.headsLeftOver() > 0 && !lot.remnantWaiting)
                m_remnant = remnantOf(lot);
        }
        if (remnant)
            slaughter(*remnant, day, lots + 1, Use::Chilled);
    }

    void slaughter(Lot& lot, int day, int place, Use use) {
        lot.sheet = day + 1;
        lot.place = place;
        lot.slaughtered = m_calendar.date(day);
        lot.frozen = use == Use::Frozen;
        m_lotMaker.weigh(lot);
        if (use == Use::CutUp)
            m_cuttingRoom.cutUp(lot, day);
        (lot.frozen ? m_coldStore : m_chilled).sellHalves(lot, day);
        m_lotWriter.write(lot);
    }

    Tables& m_tables;
    int m_carcasses;
    Calendar m_calendar;
    Parties m_parties;
    Dice m_dice;
    LotMaker m_lotMaker{m_parties, m_dice};
    LotWriter m_lotWriter{m_tables};
    SalesDesk m_chilled{kChilled, m_tables, m_calendar, m_parties, m_dice};
    SalesDesk m_coldStore{kColdStore, m_tables, m_calendar, m_parties, m_dice};
    CuttingRoom m_cuttingRoom{m_tables, m_calendar, m_coldStore};
    std::optional<Lot> m_remnant;
};

/// Two free quarters that the hand-held collector has read for the packing station.
void queueCollectedLabels(Tables& tables) {
    tables.execute("INSERT INTO MV_TransmisionesCodigos (Codigo, zona) SELECT TOP 2 'C' + CONVERT(nvarchar, ID), 'C' "
                   "FROM X_KQ_TROPA_CUARTEODESP WHERE IDCOMPROBANTE IS NULL ORDER BY ID DESC");
}

/// Invented rows must never get mixed with a plant's own.
void requireUnused(const QString& database) {
    Connection connection;
    connection.Open(dbtool::embeddedLogin(database));
    for (const char* table : {"X_KQ_TROPA", "X_KQ_TROPA_STOCK", "X_KS_COMPRADORES", "MA_CUENTAS"}) {
        if (!connection.query(QString("SELECT TOP 1 1 FROM ") + table).Eof())
            throw Error(errors::kInvalidArgument,
                        QString("the sample needs a new database, and %1 already has rows in %2").arg(database, table));
    }
}

} // namespace

void fillPlant(const QString& database, int halves, QDate today) {
    requireUnused(database);
    Tables tables(database);
    writeCompany(tables);
    writeProducts(tables);
    History(tables, (halves + 1) / 2, today).write();
    queueCollectedLabels(tables);
    tables.commit();
}

} // namespace sample
