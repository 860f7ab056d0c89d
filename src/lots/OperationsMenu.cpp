#include "lots/OperationsMenu.h"

#include "app/Siblings.h"
#include "lots/frmConfigTropa.h"
#include "lots/frmTropaManual.h"
#include "parties/FrmCompradores.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Step.h"
#include "slaughter/frmPlanillaMatanza.h"
#include "stock/StockScreens.h"
#include "trace/FrmTrazabilidadEtiqueta.h"
#include "trace/frmDevolucionesTropa.h"
#include "trace/frmTrazabilidadTropas.h"

#include <QMenuBar>

namespace lots {

namespace {

/// One without a name is a separator.
struct MenuItem {
    const char* name = nullptr;
    const char* caption = nullptr;
    forms::Handler action = {};
};

template <class Screen>
void modeless() {
    forms::showScreen<Screen>();
}

template <class Screen>
void modal() {
    Screen().showModal();
}

forms::Handler sibling(const QString& program, const QString& parameter = {}) {
    return [=] { MenuExes("shell:" + program, parameter); };
}

} // namespace

QMenuBar* operationsMenu(const forms::Handler& sellerByCuit, const forms::Handler& carrierByCuit) {
    const MenuItem items[] = {
        {"MnuCompradores", "ABM Compradores", modeless<FrmCompradores>},
        {"MnuVendedores", "Consulta Vendedores por CUIT", sellerByCuit},
        {"MnuTransportista", "Consulta de Transportista por CUIT", carrierByCuit},
        {},
        {"MnuPlanillaFaena", "Planilla Faena", modeless<frmPlanillaMatanza>},
        {"MnuRomaneo", "Cargar Romaneo", sibling("X_KQ_ROMANEO")},
        {"MnuModRomaneo", "Modificacion de Romaneo", sibling("X_KQ_ROMANEO", "Edita")},
        {},
        {"mnuCargaMenudencias", "Carga de Menudencias", sibling("X_KQ_MENUDENCIAS")},
        {"mnuModMenudencias", "Modificacion de Carga de Menudencias", sibling("X_KQ_MENUDENCIAS", "Edita")},
        {},
        {"mnuPStock", "Planilla de Stock", [] { stock::carcassSheet().showModeless(); }},
        {"mnuPStockCuarteo", "Planilla de Stock Cuarteo", [] { stock::quarterSheet().showModeless(); }},
        {"mnuPStockEmSec", "Planilla de Stock Empaque secundario", [] { stock::boxSheet().showModeless(); }},
        {"mnuTrazabilidad", "Trazabilidad de Tropas", modeless<frmTrazabilidadTropas>},
        {"mnuTrazabilidadEtiquetas", "Consulta y Trazabilidad de Etiquetas", modal<FrmTrazabilidadEtiqueta>},
        {},
        {"MnuRemitosReparto", "Remitos para Reparto", sibling("X_KQ_VENTAS_SOLOREPARTO", "RemitosReparto")},
        {"MnuFacturacionDeReparto", "Facturacion ", sibling("X_KQ_VENTAS_SOLOREPARTO")},
        {"mnuAnulacionRemitos", "Devolucion de Remitos", modeless<frmDevolucionesTropa>},
        {},
        {"MnuCargaManualDeTropas", "Carga Manual de Tropas", modal<frmTropaManual>},
        {},
        {"MnuSIGICA", "Generar archivo SIGICA", sibling("XR_SIGICA")},
        {"MnuSolicitud", "Generar Archivo SOLICITUD", sibling("XR_SIGICA", "SOLICITUD")},
        {"mnuMATANZA", "Generar Archivo LISTADO MATANZA", sibling("XR_MATANZA")},
        {"mnuProduccion", "Generar Archivo LISTADO PRODUCCION", sibling("XR_MATANZA", "Produccion")},
        {},
        {"MnuConfig", "Configuracion", modal<frmConfigTropa>},
    };

    auto* bar = new QMenuBar;
    QMenu* operations = forms::named("MnuOperaciones", bar->addMenu("&Operaciones"));
    for (const MenuItem& item : items) {
        if (item.name)
            forms::menuItem(operations, item.name, item.caption, item.action);
        else
            operations->addSeparator();
    }
    // It asks nothing, so it gets no shortcut that a slip of the hand could press.
    forms::onClick(forms::named("MnuSalir", bar->addAction("Salir")), [] { endProgram(); });
    return bar;
}

} // namespace lots
