#pragma once

// A row of X_KQ_TROPA, and the small rules that belong to it.

#include "app/HeadCounts.h"

#include <QDate>
#include <QStringList>

#include <optional>

class Recordset;

namespace lots {

/// What the lot screen needs of a stored lot besides the columns that its boxes show.
struct Lot {
    /// A remnant shares its source's number, DT-e and year, so only this tells them apart.
    qint64 id = 0;
    qint64 number = 0;
    QString dte;
    /// 0 while it is on none.
    qint64 sheet = 0;
    /// Of a remnant lot, the sheet of its source; else 0.
    qint64 remnantOfSheet = 0;
    /// Heads that were not slaughtered on its sheet.
    qint64 leftOverHeads = 0;
    QString DetalleIngreso;
    Currency liveWeight;
    /// As it is shown; empty when none is stored.
    QString value;

    bool isOnSheet() const { return sheet > 0; }
};

Lot lotOf(const Recordset& row);

/// Every line of a `DetalleIngreso` as the screen shows it: malformed ones too, and the empty one at its end.
HeadCounts shownLines(const QString& DetalleIngreso);

/// Nothing unless the whole text is a whole number that the lot's column can hold.
std::optional<int> lotNumberOf(const QString& typed);

/// The year that, with its DT-e, identifies a lot: that of the typed DT-e date, else the server's.
int yearOf(const QString& dteDate);
/// dd/mm/yy, with the whole year when two digits would be read back as another century.
QString shownDate(QDate day);

/// The items of the list of destinations; the first is empty.
QStringList destinations();
/// The item for a stored code: the default one for no number, the empty one for an unknown number.
QString destinationItem(const QString& code);
/// The code to store for an item; the default one for the empty item.
QString destinationCode(const QString& item);

/// The live weight that these kilos of carcasses suggest, by the plant's factor.
Currency proposedLiveWeight(Currency slaughteredKilos);

} // namespace lots
