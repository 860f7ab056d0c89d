#include "parties/FrmCompradores.h"

#include "app/Batch.h"
#include "app/ListaCampos.h"
#include "lookup/Lib_ClsCons3.h"
#include "parties/BuyerStore.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Step.h"
#include "platform/forms/UtilCampos.h"

namespace {

enum Box { Code, Name, Cuit, Depot, Onca, BusinessUnit };

constexpr int kLength = 15;
constexpr int kCodeWidth = 1800;
constexpr BoxSpec kBoxes[] = {
    {"codigo", buyers::kTable, kLength, kCodeWidth},
    {"nombre", "", kLength},
    {"cuit", "", kLength, kCodeWidth},
    {"idDeposito", buyers::kDepots, kLength, kCodeWidth},
    {"onca", "", kLength, kCodeWidth},
    {"unegocio", buyers::kBusinessUnits, kLength, kCodeWidth},
};
constexpr auto kNoName = "...";

/// Shows the name of the box's code beside it, or refuses a code that has none.
bool showName(BoundBox& box, QLabel& label, const std::optional<buyers::Entry>& entry, const QString& refusal) {
    label.setText(entry ? entry->name : kNoName);
    return entry || forms::refuse(box, refusal);
}

} // namespace

FrmCompradores::FrmCompradores()
    : RecordScreen("FrmCompradores", "Compradores/Carniceros", kBoxes, {"codigo"}),
      m_depot(forms::dataLabel("lblDeposito")), m_businessUnit(forms::dataLabel("lblUnegocio")) {
    using namespace forms;
    setLayout(column({UtilTal1(), fields({{"Codigo", txtfields[Code]},
                                          {"Nombre", txtfields[Name]},
                                          {"CUIT", txtfields[Cuit]},
                                          {"Deposito", txtfields[Depot], m_depot},
                                          {"ONCA", txtfields[Onca]},
                                          {"Unidad de Negocio", txtfields[BusinessUnit], m_businessUnit}})}));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool FrmCompradores::CampoValida(BoundBox& box) {
    switch (box.Index) {
    case Code:
        return checkCode(box);
    case Depot:
        return showName(box, *m_depot, buyers::depot(box.value()),
                        " El deposito informado no existe por favor ingrese otro ");
    case BusinessUnit:
        return showName(box, *m_businessUnit, buyers::businessUnit(box.value()),
                        " La unidad de negocio informada no existe por favor ingrese otra ");
    default:
        return true;
    }
}

bool FrmCompradores::checkCode(BoundBox& box) {
    if (box.isBlank())
        return forms::refuse(box, " Debe informar el Codigo !");
    if (Grabando())
        return true;
    m_buyer = buyers::find(box.value());
    if (!m_buyer.Eof()) {
        UtilCampos::AsignarCampos(txtfields, m_buyer);
        rememberLoaded(m_buyer);
        const auto depot = buyers::depot(txtfields[Depot].value());
        const auto unit = buyers::businessUnit(txtfields[BusinessUnit].value());
        m_depot->setText(depot ? depot->name : kNoName);
        m_businessUnit->setText(unit ? unit->name : kNoName);
        // What a save of it unchanged writes, another station's save may have written meanwhile. Should that fail,
        // such a save is refused as any change is.
        normaliseLoaded("FrmCompradores.checkCode", [this] {
            QString column;
            loaded().normalisedBy(buyers::updatedColumns(typedColumns(column)));
            return true;
        });
    }
    beginEditing(m_buyer.Eof() ? Mode::Agregando : Mode::Modificando);
    return true;
}

QString FrmCompradores::lookUp(BoundBox& box) {
    return gConsulta().ConsultaSearch(buyers::lookupOf(box.Tag)).key();
}

void FrmCompradores::forgetRefused() {
    RecordScreen::forgetRefused();
    m_depot->setText(kNoName);
    m_businessUnit->setText(kNoName);
}

void FrmCompradores::clearRecord() {
    m_buyer.Close();
    m_depot->setText(kNoName);
    m_businessUnit->setText(kNoName);
}

/// `column` names the one at hand, for the message of a failure.
ListaCampos FrmCompradores::typedColumns(QString& column) const {
    ListaCampos columns;
    for (const BoundBox& box : txtfields) {
        column = box.DataField;
        // As the referenced row holds it, apostrophes and all.
        const auto entry = box.Index == Depot          ? buyers::depot(box.value())
                           : box.Index == BusinessUnit ? buyers::businessUnit(box.value())
                                                       : std::nullopt;
        if (entry)
            columns.addVerbatim(column, entry->code);
        else
            columns.AgregaCampoSegunTipo(m_buyer, column, box.text());
    }
    return columns;
}

RecordScreen::Then FrmCompradores::ActualizarDatos() {
    QString column;
    bool changedElsewhere = false;
    const auto explain = [&](const Error& error) { return MensajeErrorActualizacion(error, column); };
    runStep(explain, [&] {
        const ListaCampos columns = typedColumns(column);
        const QString statement =
            mode() == Mode::Agregando
                ? buyers::insertStatement(columns)
                : buyers::updateStatement(txtfields[Code].value(), buyers::updatedColumns(columns), loaded());
        changedElsewhere = GActualizarDatoScript({statement}).NroError == native::kRaised;
    });
    // Also after a failure, which has been shown: a buyer is six short boxes. But what was typed over another
    // station's change stays in sight, for the operator to compare with the buyer that Enter loads again.
    return changedElsewhere ? Then::Reload : Then::Reset;
}

RecordScreen::Then FrmCompradores::BorrarDatos() {
    const auto explain = [](const Error& error) { return MensajeErrorActualizacion(error, {}); };
    BatchOutcome outcome{.HuboError = true};
    runStep(explain, [&] { outcome = GActualizarDatoScript({buyers::deletion(loaded())}); });
    if (!outcome.HuboError)
        return Then::Reset;
    return outcome.NroError == native::kRaised ? Then::Reload : Then::Stay;
}
