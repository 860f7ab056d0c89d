#include "faena-db/sample/Masters.h"

#include "faena-db/sample/Tables.h"
#include "platform/text/Codes.h"

#include <span>

using Utilidades::FormatoCodigo;

namespace sample {
namespace {

constexpr int kBuyerCodeWidth = 15;
constexpr int kArticleCodeWidth = 25;
constexpr const char* kCustomersParent = "1101";
constexpr const char* kSuppliersParent = "2101";

constexpr Town kTowns[] = {
    {"Azul", "7300", 1, "CENTRO"},           {"Tandil", "7000", 1, "CENTRO"}, {"Gualeguay", "2840", 2, "NORTE"},
    {"Río Cuarto", "5800", 4, "NORTE"},      {"Toay", "6303", 10, "OESTE"},   {"Rafaela", "2300", 21, "NORTE"},
    {"Trenque Lauquen", "6400", 1, "OESTE"}, {"Viedma", "8500", 16, "SUR"},
};

// The slaughter sheet totals buyer 027430 apart from the others.
constexpr std::pair<const char*, const char*> kBuyers[] = {
    {"027430", "CARNES DEL MÉDANO AZUL S.A."}, {"101", "ABASTECEDORA TRES ÑANDÚES S.R.L."},
    {"102", "MATARIFE ELISEO QUIROGA PAZ"},    {"103", "DISTRIBUIDORA EL FAROL VIEJO"},
    {"104", "COOPERATIVA LAGUNA DEL JUNCO"},   {"105", "HERMANOS ARRIZUBE S.H."},
};

constexpr const char* kSellers[] = {
    "ESTANCIA LA CALANDRIA MORA S.A.", "CABAÑA LOS SIETE MOLLES",        "AGROPECUARIA EL TERO REAL S.R.L.",
    "ITURBALDE, RAMÓN ANSELMO",        "GANADERA CAÑADÓN HONDO S.A.",    "SUCESIÓN DE ELVIRA MONTEAGUDO",
    "CAMPOS DEL CHAJÁ BLANCO S.A.",    "OVEJEROS DEL VIENTO SUR S.R.L.", "O'DONNELLY, PATRICIO",
    "ESTABLECIMIENTO LA TAPERA NUEVA",
};

constexpr const char* kCarriers[] = {"TRANSPORTES LA HUELLA LARGA", "JAULAS DON CIRIACO S.R.L.",
                                     "FLETES FRÍO PAMPERO S.A.", "LOGÍSTICA EL MOJÓN DOCE"};

constexpr const char* kCustomers[] = {
    "CARNICERÍA LA CHAIRA DE ORO",  "SUPERMERCADO LAS DOS ESQUINAS", "PARRILLA EL FOGÓN DE UBALDO",
    "AUTOSERVICIO DOÑA HERMINIA",   "CARNICERÍA EL GANCHO FELIZ",    "COMEDOR LOS CUATRO ÁLAMOS",
    "CHACINADOS VALDEPEÑÓN S.R.L.", "MERCADO DEL PUENTE ROTO",       "HOTEL SIERRA MANSA S.A.",
    "CARNES AL PASO DE NICANOR",    "ROTISERÍA LA OLLA GRANDE",      "MAYORISTA EL BUEN CORTE AUSTRAL",
};

constexpr const char* kStreets[] = {"Los Aromos", "Av. del Trabajo", "Las Tropillas", "Camino Real", "El Molino"};

/// A different valid CUIT for each `serial`.
QString inventCuit(int serial) {
    constexpr int kWeights[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    // One number in eleven has no check digit; the next one then does.
    for (qint64 number = 30'99'000'000LL + serial * 137LL;; ++number) {
        const QString digits = QString::number(number);
        int sum = 0;
        for (int place = 0; place < digits.size(); ++place)
            sum += digits[place].digitValue() * kWeights[place];
        const int check = (11 - sum % 11) % 11;
        if (check < 10)
            return digits + QString::number(check);
    }
}

QString provinceKey(const Town& town) {
    return FormatoCodigo(QString::number(town.province));
}

class PartyWriter {
public:
    explicit PartyWriter(Tables& tables) : m_tables(tables) {}

    Buyer buyer(const QString& code, const QString& name) {
        const Buyer buyer = {FormatoCodigo(code, kBuyerCodeWidth), inventCuit(++m_serial)};
        m_tables.buyers.insert(
            {buyer.code, name, buyer.cuit, kFirstCode, QString::number(9100 + m_serial), kFirstCode});
        return buyer;
    }

    std::vector<Account> suppliers(std::span<const char* const> names) {
        return accounts(names, kSuppliersParent, "PR", m_suppliers);
    }
    std::vector<Account> customers(std::span<const char* const> names) {
        return accounts(names, kCustomersParent, "CL", m_customers);
    }

private:
    std::vector<Account> accounts(std::span<const char* const> names, const QString& parent, const char* view,
                                  int& count) {
        std::vector<Account> written;
        for (const char* name : names) {
            const size_t serial = static_cast<size_t>(++m_serial);
            const Account account = {parent + QString::number(++count).rightJustified(4, '0'), name,
                                     inventCuit(m_serial), kTowns[serial % std::size(kTowns)]};
            const QString street = QString("%1 %2").arg(kStreets[serial % std::size(kStreets)]).arg(serial * 53);
            m_tables.accounts.insert({account.code, account.name, false, view});
            m_tables.accountDetails.insert({account.code, account.name, street, account.town.postalCode,
                                            account.town.name, provinceKey(account.town), kFirstCode, kFirstCode,
                                            account.cuit, kFirstCode, account.town.zone});
            written.push_back(account);
        }
        return written;
    }

    Tables& m_tables;
    int m_serial = 0;
    int m_suppliers = 0;
    int m_customers = 0;
};

void writeProduct(Tables& tables, const Product& product, const Value& type) {
    const QString key = articleKey(product.code);
    const Currency cost = Currency(product.pricePerKilo) * 4 / 5;
    tables.articles.insert(
        {key, product.name, product.name, "KG  ", "B   ", type, true, 21, cost, product.pricePerKilo});
    tables.prices.insert({kFirstCode, "V", key, "LISTA GENERAL", product.name, true, cost, 25, product.pricePerKilo});
}

} // namespace

QString articleKey(const QString& code) {
    return FormatoCodigo(code, kArticleCodeWidth);
}

Parties writeParties(Tables& tables) {
    int district = 0;
    for (const Town& town : kTowns) {
        tables.districts.insert({FormatoCodigo(QString::number(++district)), town.name, provinceKey(town)});
        tables.postalCodes.insert({town.postalCode, town.name, provinceKey(town)});
    }
    tables.accounts.insert({kCustomersParent, "CLIENTES", true, Value()});
    tables.accounts.insert({kSuppliersParent, "PROVEEDORES", true, Value()});

    PartyWriter writer(tables);
    Parties parties;
    for (const auto& [code, name] : kBuyers)
        parties.buyers.push_back(writer.buyer(code, name));
    parties.sellers = writer.suppliers(kSellers);
    parties.carriers = writer.suppliers(kCarriers);
    parties.customers = writer.customers(kCustomers);
    return parties;
}

void writeProducts(Tables& tables) {
    const Value deboning = "   4";
    for (const Product& cut : kBovineCuts)
        writeProduct(tables, cut, deboning);
    // Without a type these are offered neither as a category of a lot nor as a cut to pack.
    for (const Product& quarter : {kForequarter, kHindquarter})
        writeProduct(tables, quarter, Value());
    for (const Product& offal : kOffal)
        writeProduct(tables, offal, Value());
}

void writeCompany(Tables& tables) {
    tables.settings.insert({"NOMBRE", "FRIGORÍFICO LOS TRES CALDENES S.A."});
    tables.settings.insert({"CUIT", inventCuit(0)});
    tables.settings.insert({"CONDIVAEMPRESA", "1"});
    tables.settings.insert({"CALLE", "Camino de los Corrales"});
    tables.settings.insert({"NUMERO", "1450"});
}

} // namespace sample
