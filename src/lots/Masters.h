#pragma once

// What the lot screen reads of the master tables, and the districts that it adds to them.

#include "lookup/Lookup.h"
#include "platform/data/Recordset.h"

#include <optional>

namespace lots {

inline constexpr const char* kSuppliers = "VT_PROVEEDORES";

// Names to show for a stored code; empty when it is not on file. They report their own failures.

QString buyerName(const QString& code);
QString supplierName(const QString& code);
QString speciesName(const QString& code);
QString familyName(const QString& code);

// Rows for the checks, at `Eof` when the code is not on file. A failure throws.

Recordset findBuyer(const QString& code);
Recordset findProvince(const QString& code);
Recordset findSpecies(const QString& code);
Recordset findCategory(const QString& code);

/// The stored code of the buyer with that CUIT, however either side punctuates it; empty when there is none.
QString CodigoDelCuitComprador(const QString& cuit);
/// The article type that the categories of a species must have; nothing for a species that the plant has none for.
std::optional<QString> categoryType(const QString& species);

struct DistrictRow {
    QString number;
    QString name;
};
std::optional<DistrictRow> districtByNumber(const QString& number);
/// Apostrophes aside, since lots keep their district's name without them. An empty `province` stands for any.
std::optional<DistrictRow> districtByName(const QString& name, const QString& province = {});
/// Adds it at once under the next number, whether or not the lot is saved. Throws when it is refused.
DistrictRow createDistrict(const QString& name, const QString& province);

LookupRequest buyerList();
LookupRequest provinceList();
/// Of one province, or of all when it is empty; it gives the district's number.
LookupRequest districtList(const QString& province);
LookupRequest speciesList();
LookupRequest categoryList(const QString& articleType);

} // namespace lots
