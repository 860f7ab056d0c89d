#include "lots/Lot.h"

#include "app/Formats.h"
#include "app/ServerClock.h"
#include "app/Settings.h"
#include "platform/data/Recordset.h"
#include "platform/text/Codes.h"

namespace lots {

namespace {

constexpr auto kDefaultDestination = "106 - Consumo Interno";
constexpr Currency kDefaultLiveWeightFactor = Currency::fromUnits(18'181);

} // namespace

Lot lotOf(const Recordset& row) {
    return {.id = row["ID"].toInteger(),
            .number = row["IdTropa"].toInteger(),
            .dte = row["Dte"].toText(),
            .sheet = row["IdPlanillaMatanza"].toInteger(),
            .remnantOfSheet = row["idPlanillaDelRemanente"].toInteger(),
            .leftOverHeads = row["Remanente"].toInteger(),
            .DetalleIngreso = row["DetalleIngreso"].toText(),
            .liveWeight = row["kgVivos"].toCurrency(),
            .value = row["valorTropa"].toText()};
}

HeadCounts shownLines(const QString& DetalleIngreso) {
    HeadCounts lines;
    if (DetalleIngreso.isEmpty())
        return lines;
    for (const QString& line : DetalleIngreso.split("\r\n"))
        lines.push_back(readHeadCount(line));
    return lines;
}

std::optional<int> lotNumberOf(const QString& typed) {
    bool fits = false;
    const int number = typed.trimmed().toInt(&fits);
    return fits ? std::optional(number) : std::nullopt;
}

int yearOf(const QString& dteDate) {
    const auto day = regional::parseDate(dteDate);
    return day ? day->year() : FechaServidor().date().year();
}

QString shownDate(QDate day) {
    if (!day.isValid())
        return {};
    const QString brief = FmtFecha(day);
    return regional::parseDate(brief) == day ? brief : regional::formatDate(day);
}

QStringList destinations() {
    return {"", kDefaultDestination, "104 - Patagonia", "107 - General"};
}

QString destinationItem(const QString& code) {
    const auto number = regional::parseNumber(code);
    if (!number)
        return kDefaultDestination;
    for (const QString& item : destinations()) {
        if (item.startsWith(number->toString() + u' '))
            return item;
    }
    return {};
}

QString destinationCode(const QString& item) {
    return (isBlank(item) ? kDefaultDestination : item).section(u'-', 0, 0).trimmed();
}

Currency proposedLiveWeight(Currency slaughteredKilos) {
    const QString factor = Cfg("RindeKilosVivos");
    return slaughteredKilos * (isBlank(factor) ? kDefaultLiveWeightFactor : Utilidades::ANumero(factor));
}

} // namespace lots
