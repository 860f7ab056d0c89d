#pragma once

// The half carcasses of a lot in X_KQ_TROPA_STOCK, as the manual intake reads and writes them. Failures throw.

#include "app/ListaCampos.h"
#include "lookup/Lookup.h"
#include "platform/data/Value.h"

#include <vector>

namespace halves {

/// What a half takes from its lot.
struct Owner {
    qint64 number = 0;
    /// 0 for halves that came from no sheet.
    qint64 sheet = 0;
    QString dte = {};
    QString buyer = {};
    QString seller = {};
    Value year = {};

    /// Lot numbers start again each year, and without a sheet nothing else tells two lots' halves apart.
    bool goesByYear() const { return sheet == 0 && !year.isNull(); }
};

struct Half {
    /// 0 until it is stored.
    qint64 id = 0;
    qint64 sequence = 0;
    QString side = {};
    QString category = {};
    Currency kilos = {};
    QString buyer = {};
    /// Empty for a half that goes by its lot's.
    QString seller = {};
    QDateTime entered = {};
    /// The voucher that took it out of the plant; empty while it is in.
    QString NroRemito = {};
    /// The row as the list read it: a change or a deletion goes ahead only while it still holds that.
    LoadedRecord listed = {};
};

enum class Written {
    Yes,
    /// Another half of the lot has its carcass and side.
    AlreadyOnFile,
    NoLongerInStock,
    /// Another station changed or deleted the half since it was listed; the refusal is in AUX_ERR.
    ChangedElsewhere,
};

/// The latest lot of this number, on whichever sheet it is.
std::optional<Owner> findOwner(qint64 number);
/// The lot of this number on this sheet. Any lot may have halves on sheet 0, entered before it had one.
std::optional<Owner> findOwner(qint64 number, qint64 sheet);
/// Returns the lot's number, and its sheet as the one further value.
LookupRequest ownerLookup();
/// The articles of the types that the settings give to the three species.
LookupRequest categoryLookup();

/// By carcass and side.
std::vector<Half> of(const Owner& owner);
/// The same halves, for RP_TROPA_MANUAL.RPT.
QString reportSelection(const Owner& owner);
/// Adds the half, or changes it as it was `listed` when it has an `id`. A failure of the database throws.
Written save(const Owner& owner, const Half& half);
/// Deletes the half as it was `listed`, on the same terms.
Written remove(const Half& half);

} // namespace halves
