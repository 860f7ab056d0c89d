#include "stock/StockSheet.h"

#include "app/ExcelExport.h"
#include "app/ServerClock.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guards.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Look.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Units.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"
#include "stock/FilterValues.h"
#include "stock/Loader.h"
#include "widgets/FhOcx.h"
#include "widgets/SideScroll.h"

using stock::Listing;

namespace {

enum Box { Species, Sheet, Buyer, Lot, Seller, DeliveryNote, Zone };

constexpr int kLength = 100;
constexpr int kWidth = 1335;
constexpr BoxSpec kBoxes[] = {
    {"categoria", "CATEGORIA", kLength, kWidth}, {"idPlanilla", "PLANILLA", kLength, kWidth},
    {"comprador", "COMPRADOR", kLength, kWidth}, {"idtropa", "TROPA", kLength, kWidth},
    {"vendedor", "VENDEDOR", kLength, kWidth},   {"nroRemito", "", 16, 2295},
    {"Zona", "ZONA", kLength, kWidth},
};

/// What goes with each box, in their order. A box with a name label is checked against its master table.
struct FilterSpec {
    const char* label;
    const char* caption;
    const char* nameLabel = nullptr;
    std::optional<QString> (*nameOf)(const QString& code) = nullptr;
    const char* refusal = nullptr;
};
constexpr FilterSpec kFilters[] = {
    {"Label6", "Especie", "lblCategoria", stock::speciesName, " La especie indicada no existe!!"},
    {"Label12", "IdPlanilla"},
    {"Label7", "Comprador", "lblComprador", stock::buyerName, " El comprador indicado no existe!!"},
    {"Label13", "Tropa"},
    {"Label1", "Vendedor", "lblVendedor", stock::sellerName, " El VENDEDOR indicado no existe!!"},
    {"Label14", "Nro Remito"},
    {"Label2", "Zona"},
};

/// By `Listing`.
struct ListingSpec {
    const char* caption;
    bool ofCarcasses;
    bool ofPacking;
};
constexpr ListingSpec kListings[] = {
    {"Saldos totales", true, true},
    {"Detallado - Ficha de Stock", true, true},
    {"Saldos consolidado por Comprador", true, false},
    {"Faena por Comprador", true, false},
    {"Saldos clasificado por Kg", true, false},
    {"Detallado - Ficha de Stock Por Categoria", false, true},
};

constexpr int kFirstYear = 2001;
constexpr int kLastYear = 2030;
constexpr int kCommandHeight = 615;
/// Of a box that goes with the option above it.
constexpr int kIndent = 480;
const DateRange kAllDates{{1990, 1, 1}, {2100, 12, 31}};

/// So that the other controls stay where they are when this one comes and goes.
template <class Control>
Control* keepingPlace(Control* control) {
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
    return control;
}

/// A blank text is no filter. For one that is no number, the operator is told and gets the control back.
bool readNumber(const QString& text, QWidget& control, const QString& what, std::optional<Currency>& number) {
    number = regional::parseNumber(text);
    if (number || isBlank(text))
        return true;
    showMessage("Debe ingresar " + what + " válido!!!", Icon::Critical, "Aviso al Operador");
    control.setFocus();
    return false;
}

} // namespace

StockSheet::StockSheet(const QString& name, stock::Goods goods)
    : BoundScreen(name, "Planilla de Stock", kBoxes), m_goods(goods), MSFlexGrid1(new FlexGrid("MSFlexGrid1")) {
    using namespace forms;
    // The choice of listing and the commands stay whole and in sight while the filters scroll sideways. The box that
    // adds detail to the balances runs over the commands, which leaves the filters more room.
    auto* filters = new SideScroll("scrFiltros", filterControls());
    QLayout* listings = listingControls();
    QHBoxLayout* band =
        row({grow(filters), column({row({Opttipo(Listing::Balances), keepingPlace(m_detailed), stretch}),
                                    row({listings, commandControls()})})});
    band->setAlignment(filters, Qt::AlignTop);
    setLayout(column({frame("Frame2", "FILTROS", band), grow(MSFlexGrid1)}));
    setDesignSize(15675, 7455);
    setWindowState(Qt::WindowMaximized);

    txtfields[Species].movesOn = false;
    for (BoundBox& box : txtfields)
        on(box.lineEdit(), &QLineEdit::textEdited, this, [this, &box] { m_typedIn = &box; });
    // A name never outlives its code.
    on(&txtfields, &BoundBoxes::changed, this, [this](const BoundBox& box) {
        if (QLabel* name = m_labels.at(static_cast<size_t>(box.Index)).name)
            name->setText("...");
    });
    for (QWidget* later :
         std::initializer_list<QWidget*>{txtfields[DeliveryNote].widget(), m_hideEmptyBuyers, m_speciesChoice})
        later->hide();
    for (size_t index = 0; index < kListingCount; ++index) {
        m_listings.at(index)->setVisible(carcasses() ? kListings[index].ofCarcasses : kListings[index].ofPacking);
        on(m_listings.at(index), &QRadioButton::toggled, this, [this, index](bool chosen) {
            if (chosen)
                Opttipo_Click(static_cast<Listing>(index));
        });
    }
    if (!carcasses()) {
        for (const Box box : {Buyer, Zone, Seller})
            showFilter(box, false);
        m_labels[Seller].name->show();
        m_year->hide();
        findChild<QLabel*>("Label3")->hide();
    }
}

QLayout* StockSheet::filterControls() {
    using namespace forms;
    for (size_t index = 0; const FilterSpec& spec : kFilters) {
        Labels& labels = m_labels.at(index);
        keepingPlace(labels.caption = label(spec.label, spec.caption));
        if (spec.nameLabel)
            keepingPlace(labels.name = dataLabel(spec.nameLabel));
        keepingPlace(txtfields[static_cast<int>(index++)].widget());
    }
    m_dates = new FhOcx;
    m_year = keepingPlace(dropList("cmbAnio"));
    m_year->setEditable(true);
    m_year->setCompleter(nullptr);
    m_year->setInsertPolicy(QComboBox::NoInsert);
    m_year->setFixedWidth(scaled(kWidth));
    on(m_year->lineEdit(), &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    const auto caption = [this](Box box) { return m_labels.at(box).caption; };
    const auto name = [this](Box box) { return m_labels.at(box).name; };
    return column({row({m_dates, caption(DeliveryNote), txtfields[DeliveryNote], stretch}),
                   fields({{caption(Lot), caption(Species), {}, caption(Buyer)},
                           {txtfields[Lot], txtfields[Species], name(Species), txtfields[Buyer], name(Buyer)},
                           {caption(Sheet), caption(Zone), label("Label3", "Año"), caption(Seller)},
                           {txtfields[Sheet], txtfields[Zone], m_year, txtfields[Seller], name(Seller)}}),
                   stretch});
}

QLayout* StockSheet::listingControls() {
    using namespace forms;
    for (size_t index = 0; index < kListingCount; ++index)
        m_listings.at(index) = option(QString("Opttipo(%1)").arg(index), kListings[index].caption);
    Opttipo(m_listing)->setChecked(true);
    m_detailed = checkBox("ChkTCP", "Incluir Tropa + Categoria + Comprador + Planilla");
    m_hideEmptyBuyers = checkBox("chkCSstock", "Ocultar Comprador sin Stock");
    QRadioButton* bovine = option("optEspecie(0)", "Bovinos");
    bovine->setChecked(true);
    m_ovine = option("optEspecie(1)", "Ovinos");
    m_speciesChoice = panel("Frame1", row({bovine, m_ovine, stretch}));

    // Only the sheet of halves offers the listings that these two go with.
    if (carcasses()) {
        keepingPlace(m_hideEmptyBuyers);
        keepingPlace(m_speciesChoice);
    }
    QHBoxLayout* underByBuyer = row({m_hideEmptyBuyers});
    underByBuyer->setContentsMargins(scaled(kIndent), 0, 0, 0);
    return column({Opttipo(Listing::WeightClasses), Opttipo(Listing::Card), Opttipo(Listing::CardByCategory),
                   Opttipo(Listing::ByBuyer), underByBuyer,
                   row({Opttipo(Listing::SlaughterByBuyer), m_speciesChoice, stretch}), stretch});
}

QLayout* StockSheet::commandControls() {
    using namespace forms;
    m_frozenOnly = checkBox("ChkCongelados", "Solo congelados");
    setBold(*m_frozenOnly);
    m_load = cancelButton("cmCargarStock", "&Cargar", [this] { cmCargarStock_Click(); });
    m_export = button("cmdExcel", "&Excel", [this] { cmdExcel_Click(); });
    QPushButton* leave = cancelButton("cmdSalir", "&Salir", [this] { close(); });
    for (QPushButton* command : {m_load, m_export, leave})
        command->setMinimumHeight(scaled(kCommandHeight));
    return column({row({m_load, m_export, leave}), row({stretch, m_frozenOnly}), stretch});
}

void StockSheet::Form_Load() {
    m_year->clear();
    for (int year = kFirstYear; year <= kLastYear; ++year)
        m_year->addItem(QString::number(year));
    const QString thisYear = QString::number(FechaServidor().date().year());
    m_year->setCurrentIndex(m_year->findText(thisYear));
    m_year->setEditText(thisYear);
}

bool StockSheet::CampoValida(BoundBox& box) {
    if (m_typedIn == &box)
        m_typedIn = nullptr;
    const FilterSpec& spec = kFilters[box.Index];
    if (!spec.nameOf || box.isBlank())
        return true;
    const std::optional<QString> name = spec.nameOf(box.value());
    m_labels.at(static_cast<size_t>(box.Index)).name->setText(name.value_or("..."));
    return name || forms::refuse(box, spec.refusal);
}

QString StockSheet::lookUp(BoundBox& box) {
    const stock::Picked picked = stock::ConsultarCampo(box.Tag);
    if (picked.year)
        m_year->setEditText(*picked.year);
    return picked.value;
}

void StockSheet::showFilter(size_t box, bool shown) {
    txtfields[static_cast<int>(box)].setVisible(shown);
    for (QLabel* label : {m_labels.at(box).caption, m_labels.at(box).name}) {
        if (label)
            label->setVisible(shown);
    }
}

void StockSheet::Opttipo_Click(Listing listing) {
    m_listing = listing;
    m_frozenOnly->setEnabled(listing == Listing::Balances || listing == Listing::Card ||
                             listing == Listing::WeightClasses);
    if (listing == Listing::WeightClasses) {
        m_frozenOnly->setChecked(true);
        txtfields[Species].setText("O");
    }
    m_hideEmptyBuyers->setVisible(listing == Listing::ByBuyer);
    if (listing != Listing::Balances)
        m_detailed->setChecked(false);
    m_detailed->setVisible(listing == Listing::Balances && carcasses());
    showFilter(Zone, listing == Listing::Card && carcasses());
    for (const Box box : {Sheet, Seller, Species, DeliveryNote})
        showFilter(box, listing != Listing::SlaughterByBuyer);
    m_speciesChoice->setVisible(listing == Listing::SlaughterByBuyer);
}

std::optional<stock::Request> StockSheet::request() {
    const std::optional<DateRange> dates = m_dates->checkedRange(kAllDates);
    if (!dates)
        return std::nullopt;
    stock::Filters filters{.dates = *dates,
                           .species = txtfields[Species].value(),
                           .buyer = txtfields[Buyer].value(),
                           .seller = txtfields[Seller].value(),
                           .deliveryNote = txtfields[DeliveryNote].value(),
                           .zone = m_listing == Listing::Card ? txtfields[Zone].value() : QString(),
                           .frozenOnly = m_frozenOnly->isEnabled() && m_frozenOnly->isChecked()};
    const bool bySheet = m_listing != Listing::SlaughterByBuyer;
    const bool byYear = carcasses() && m_listing != Listing::WeightClasses;
    if (!readNumber(txtfields[Lot].text(), *txtfields[Lot].widget(), "un número de tropa", filters.lot) ||
        (bySheet &&
         !readNumber(txtfields[Sheet].text(), *txtfields[Sheet].widget(), "un número de planilla", filters.sheet)) ||
        (byYear && !readNumber(m_year->currentText(), *m_year, "un año", filters.year)))
        return std::nullopt;
    return stock::Request{.goods = m_goods,
                          .listing = m_listing,
                          .filters = filters,
                          .detailed = m_detailed->isChecked(),
                          .ocultarSinStock = m_hideEmptyBuyers->isChecked(),
                          .EsOvino = m_ovine->isChecked()};
}

QList<QWidget*> StockSheet::commands() const {
    QList<QWidget*> all(m_listings.begin(), m_listings.end());
    return all << m_detailed << m_hideEmptyBuyers << m_speciesChoice << m_frozenOnly << m_export << m_load;
}

void StockSheet::cmCargarStock_Click() {
    // Checked here and not on leaving the box, since a code that its master table has lost may still have stock.
    if (m_typedIn)
        txtfields.check(*m_typedIn);
    if (const std::optional<stock::Request> asked = request()) {
        LongWork work(*this, commands());
        stock::CargarStock(*MSFlexGrid1, *asked, work);
    }
}

void StockSheet::cmdExcel_Click() {
    const LongWork work(*this, commands());
    ExportaExcelHFlexGrid(*MSFlexGrid1);
}
