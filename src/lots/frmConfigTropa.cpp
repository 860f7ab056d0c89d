#include "lots/frmConfigTropa.h"

#include "app/Settings.h"
#include "lookup/Lib_ClsCons3.h"
#include "lots/LotSettings.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Step.h"
#include "platform/text/Regional.h"
#include "widgets/Tresvolim.h"

namespace {

using lot_settings::kArticles;
using lot_settings::kArticleTypes;

enum Box { BovineType, OvineType, PorcineType, BovineHide, OvineHide, LiveWeightFactor };

constexpr int kWidth = 1900;
/// A box's DataField is its setting's key.
constexpr BoxSpec kBoxes[] = {
    {"TipoMatadero", kArticleTypes, 4, kWidth},
    {"TipoMataderoOvino", kArticleTypes, 4, kWidth},
    {"TipoMataderoPorcino", kArticleTypes, 4, kWidth},
    {"ART_CUERO_B", kArticles, 25, kWidth},
    {"ART_CUERO_O", kArticles, 25, kWidth},
    {"RindeKilosVivos", "", 10, kWidth},
};

bool checkFactor(BoundBox& box) {
    return box.isBlank() || regional::parseNumber(box.value()).value_or(0) > 0 ||
           forms::refuse(box, "El rinde debe ser un número mayor que cero, por ejemplo 1,8181.");
}

} // namespace

frmConfigTropa::frmConfigTropa() : BoundScreen("frmConfigTropa", "Configuracion de Tropas", kBoxes) {
    using namespace forms;
    for (int index = 0; index < LiveWeightFactor; ++index)
        m_descriptions << dataLabel(QString("lblDescripcion(%1)").arg(index), {});
    setLayout(
        column({fields({{"Tipo de artículo de los bovinos", txtfields[BovineType], m_descriptions[BovineType]},
                        {"Tipo de artículo de los ovinos", txtfields[OvineType], m_descriptions[OvineType]},
                        {"Tipo de artículo de los porcinos", txtfields[PorcineType], m_descriptions[PorcineType]},
                        {"Artículo del cuero bovino", txtfields[BovineHide], m_descriptions[BovineHide]},
                        {"Artículo del cuero ovino", txtfields[OvineHide], m_descriptions[OvineHide]},
                        {"Rinde", txtfields[LiveWeightFactor], "kilos vivos por kilo faenado"}}),
                stretch,
                row({"F5 busca el código", stretch, button("cmdGuardar", "&Aplicar", [this] { cmdGuardar_Click(); }),
                     cancelButton("cmdCancelar", "&Cancelar", [this] { close(); })})}));
    // A description never outlives its code.
    on(&txtfields, &BoundBoxes::changed, this, [this](const BoundBox& box) {
        if (box.Index < LiveWeightFactor)
            m_descriptions[box.Index]->clear();
    });
    new Tresvolim(*this, txtfields);
    setDesignSize(8700, 3000);
    setDialogBorder();
    closeOnEscape();
}

void frmConfigTropa::Form_Load() {
    m_loaded.clear();
    for (BoundBox& box : txtfields) {
        box.setText(Cfg(box.DataField).trimmed());
        m_loaded << box.value();
        if (box.hasLookup())
            ignoringErrors("frmConfigTropa.Form_Load", [&] { describe(box); });
    }
    txtfields[BovineType].setFocus();
}

bool frmConfigTropa::CampoValida(BoundBox& box) {
    if (box.Index == LiveWeightFactor)
        return checkFactor(box);
    const QString what = box.Tag == kArticles ? "el artículo " : "el tipo de artículo ";
    return describe(box) || forms::refuse(box, "No existe " + what + box.value());
}

QString frmConfigTropa::lookUp(BoundBox& box) {
    return gConsulta().ConsultaSearch(lot_settings::lookupOf(box.Tag)).key();
}

bool frmConfigTropa::describe(const BoundBox& box) {
    // A plant leaves blank the species that it does not slaughter.
    const std::optional<QString> found = box.isBlank() ? QString() : lot_settings::description(box.Tag, box.value());
    m_descriptions[box.Index]->setText(found.value_or(QString()));
    return found.has_value();
}

void frmConfigTropa::cmdGuardar_Click() {
    if (!txtfields.DatosValidos())
        return;
    // Only what was changed: a setting that could not be read shows blank, and must not be wiped for it.
    QMap<QString, QString> changed;
    QStringList hides;
    for (const BoundBox& box : txtfields) {
        if (box.value() != m_loaded.value(box.Index))
            changed[box.DataField] = box.value();
        if (box.Tag == kArticles && !box.isBlank())
            hides << box.value();
    }
    if (tellingErrors([&] { lot_settings::save(changed, hides); }, Icon::Critical, "Aviso al Operador!",
                      "No se grabó la configuración.\n"))
        close();
}
