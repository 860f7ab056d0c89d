#pragma once

// The sample plant's master data: who it deals with and what it makes. Every name and tax number is invented.

#include <QString>

#include <vector>

namespace sample {

class Tables;

/// Row 1 of any code table: the depot, the business unit, the price list...
inline constexpr const char* kFirstCode = "   1";

struct Buyer {
    /// Padded, as stored.
    QString code;
    QString cuit;
};

struct Town {
    const char* name;
    const char* postalCode;
    int province;
    const char* zone;
};

/// A seller, a carrier or a customer.
struct Account {
    QString code;
    QString name;
    QString cuit;
    Town town;
};

struct Parties {
    std::vector<Buyer> buyers;
    std::vector<Account> sellers;
    std::vector<Account> carriers;
    std::vector<Account> customers;
};

struct Product {
    const char* code;
    const char* name;
    int pricePerKilo;
};

inline constexpr Product kForequarter = {"CD", "CUARTO DELANTERO", 5200};
inline constexpr Product kHindquarter = {"CT", "CUARTO TRASERO", 6900};
inline constexpr Product kBovineCuts[] = {{"NAL", "NALGA", 9800},         {"BOL", "BOLA DE LOMO", 8900},
                                          {"CUA", "CUADRIL", 10400},      {"PEC", "PECETO", 11200},
                                          {"BIF", "BIFE ANGOSTO", 11900}, {"LOM", "LOMO", 15500}};
inline constexpr Product kOffal[] = {{"HIG", "HIGADO", 1900}, {"COR", "CORAZON", 2300}, {"LEN", "LENGUA", 5600}};

/// An article's code as its key column stores it.
QString articleKey(const QString& code);

Parties writeParties(Tables& tables);
void writeProducts(Tables& tables);
/// The company's own data, which the printed sheets carry.
void writeCompany(Tables& tables);

} // namespace sample
