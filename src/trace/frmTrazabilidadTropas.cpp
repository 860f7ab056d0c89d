#include "trace/frmTrazabilidadTropas.h"

#include "app/ExcelExport.h"
#include "lookup/AccountSearch.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Step.h"
#include "platform/forms/Units.h"
#include "platform/text/Regional.h"
#include "trace/LotTrace.h"
#include "widgets/FhOcx.h"

namespace {

enum Box { Lot, Onca, Account };

/// A filter box, with what F5 lists for it.
struct Filter {
    const char* name;
    BoxSpec box;
    const char* lookup;
    const char* returned;
};
constexpr Filter kFilters[] = {
    {"txtTropa", {"", "X_KQ_TROPA", 0, 2175}, "SELECT IdTropa,Dte,FechaDte FROM X_KQ_TROPA", "idtropa"},
    {"txtONCA", {"ONCA", "X_KS_COMPRADORES", 0, 1095}, "SELECT Onca,Nombre FROM X_KS_COMPRADORES", "ONCA"},
    {"txtCuenta", {"Cuenta", "VT_CLIENTES", 0, 1095}, "SELECT Codigo,Razon_social FROM VT_CLIENTES", "codigo"},
};

constexpr GridColumn kColumns[] = {
    {"", 480},           {"ID", 10},          {"N Tropa", 800},      {"Año", 800},         {"1/2 Res", 900},
    {"KG", 800},         {"Categoria", 1200}, {"Descripcion", 1500}, {"Destino", 3500},    {"Remito", 1400},
    {"Fh Remito", 1000}, {"Cliente", 2800},   {"Factura", 1400},     {"Fh Factura", 1000},
};
/// What a half shows from "Año" on.
constexpr const char* kHalfFields[] = {"Anio",      "mres",  "kg",     "Categoria", "Descripcion", "transporte_nombre",
                                       "NroRemito", "fecha", "Nombre", "factura",   "fecha_fac"};
constexpr QColor kHeaderColour = forms::colour(0xE0E0E0);

QStringList cellsOf(const Recordset& half) {
    QStringList cells{"", "", ""};
    for (const char* field : kHalfFields)
        cells << half[field].toText().trimmed();
    return cells;
}

} // namespace

frmTrazabilidadTropas::frmTrazabilidadTropas()
    : Form("frmTrazabilidadTropas", "Trazabilidad Tropas"), m_filters(*this, {}), m_dates(new FhOcx),
      m_accountName(forms::dataLabel("lblCuenta")),
      m_search(forms::button("cmdBuscar", "&Buscar >>>", [this] { search(); })),
      m_export(forms::button("cmdExcel", "&Excel", [this] { exportGrid(); })), m_grid(new FlexGrid("MSFlexGrid1")) {
    using namespace forms;
    for (const Filter& filter : kFilters)
        m_filters.add(filter.name, filter.box).checkOnLeave = BoundBox::LeaveCheck::Never;
    m_filters[Account].movesOn = false;
    m_filters.CampoValida = [this](BoundBox& box) { return CampoValida(box); };
    onKey(Qt::Key_F5, [this] { ConsultarCampo(); });
    m_grid->reset(kColumns);
    m_grid->addRow();

    QPushButton* leave = button("cmSalir", "&Salir", [this] { close(); });
    QLayout* lots = fields({{"Tropa", m_filters[Lot]}, {"Fecha", m_dates}});
    QLayout* parties = fields({{"ONCA", m_filters[Onca], row({stretch, m_search, m_export, leave})},
                               {"Cuenta", m_filters[Account], m_accountName}});
    setLayout(column({frame("Frame2", {}, row({grow(lots, 2), grow(parties, 3)})), grow(m_grid)}));
    tabOrder({m_filters[Onca], m_filters[Account], m_search, m_export, leave, m_grid});
    setDesignSize(13935, 6735);
    setWindowState(Qt::WindowMaximized);
}

bool frmTrazabilidadTropas::CampoValida(BoundBox& box) {
    if (box.Index != Account || box.isBlank())
        return true;
    const std::optional<FoundAccount> customer = ExisteCliPro(box.Tag, box.value());
    m_accountName->setText(customer ? customer->row["razon_social"].toText() : "...");
    return customer || forms::refuse(box, " El Cliente indicado no existe!!");
}

void frmTrazabilidadTropas::ConsultarCampo() {
    BoundBox* box = m_filters.CampoActual();
    if (!box || isWorking())
        return;
    const Filter& filter = kFilters[box->Index];
    box->setText(gConsulta().ConsultaSearch({.Sql = filter.lookup, .CampoDevuelto = filter.returned}).key());
    m_filters.check(*box);
}

std::optional<trace::LotFilter> frmTrazabilidadTropas::checkedFilter() {
    const std::optional<DateRange> period = m_dates->checkedRange({{1990, 1, 1}, {2200, 12, 31}});
    if (!period)
        return std::nullopt;
    trace::LotFilter filter{.period = *period, .onca = m_filters[Onca].text(), .account = m_filters[Account].text()};
    BoundBox& lot = m_filters[Lot];
    if (lot.isBlank() || ignoringErrors("frmTrazabilidadTropas.checkedFilter",
                                        [&] { filter.lot = regional::leadingNumber(lot.value()); }))
        return filter;
    forms::refuse(lot, "El numero de tropa es demasiado grande.");
    return std::nullopt;
}

void frmTrazabilidadTropas::search() {
    m_grid->reset(kColumns);
    if (const std::optional<trace::LotFilter> filter = checkedFilter()) {
        LongWork work(*this, {m_search, m_export});
        const Banner banner("Cargando..");
        listLots(*filter, work);
    }
    m_grid->addRow();
}

void frmTrazabilidadTropas::listLots(const trace::LotFilter& filter, LongWork& work) {
    std::optional<qint64> headed;
    for (const trace::LotOfYear& lot : trace::lotsOf(filter)) {
        const QString number = QString::number(lot.number);
        gCartel().CartelMostrar("Cargando", "Tropa " + number, "");
        work.yield();
        Recordset halves = trace::dispatchedHalves(lot, filter);
        // A first lot leaves its separator even when it has no halves.
        if (halves.Eof() && m_grid->Rows() > 1)
            continue;
        if (!halves.Eof() && std::exchange(headed, lot.number) != lot.number)
            m_grid->setRowBackColor(m_grid->addRow({"", "", number}), kHeaderColour);
        for (const Recordset& half : halves) {
            gCartel().CartelMostrar({}, {}, half["Categoria"].toText().trimmed());
            m_grid->addRow(cellsOf(half));
        }
        m_grid->addRow();
    }
}

void frmTrazabilidadTropas::exportGrid() {
    const LongWork work(*this, {m_search, m_export});
    ExportaExcelHFlexGrid(*m_grid);
}
