#include "lots/LotChecks.h"

#include "app/ProgramState.h"
#include "lookup/AccountSearch.h"
#include "lots/Masters.h"
#include "parties/FrmCliEventual.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Step.h"
#include "platform/text/Codes.h"

namespace lots {

namespace {

constexpr auto kNotAnAccount = "Atención, para que la cuenta sea valida se debe cumplir que:\r\r"
                               "* La CUENTA existe\r* La CUENTA es un CLIENTE\r* La cuenta tiene datos adicionales\r\r"
                               "Verifique los datos y vuelva a intentarlo!!!";

QString cell(const Recordset& row, const char* column) {
    return row[column].toText().trimmed();
}

} // namespace

LotChecks::LotChecks(BoundBoxes& boxes)
    : lblComprador(forms::dataLabel("lblComprador")), lblVendedor(forms::dataLabel("lblVendedor")),
      lblTransportista(forms::dataLabel("lblTransportista")), lblProvincia(forms::dataLabel("lblProvincia")),
      m_boxes(boxes) {
    // On a small desktop a long name takes a second line rather than losing its end.
    for (QLabel* name : {lblComprador, lblVendedor, lblTransportista, lblProvincia})
        name->setWordWrap(true);
}

bool LotChecks::check(BoundBox& box, bool saving) {
    if (box.isBlank())
        return true;
    switch (box.Index) {
    case Buyer:
        return checkBuyer(box);
    case Seller:
    case Carrier:
        return checkSupplier(box, saving);
    case Province:
        return saving || checkProvince(box);
    case District:
        return checkDistrict(box);
    case DistrictNumber:
        if (const auto district = saving ? std::nullopt : districtByNumber(box.value()))
            m_boxes[District].setText(district->name);
        return true;
    default:
        return true;
    }
}

bool LotChecks::checkBuyer(BoundBox& box) {
    Recordset buyer = findBuyer(box.value());
    if (buyer.Eof()) {
        box.setText(CodigoDelCuitComprador(box.value()).trimmed());
        if (!box.isBlank())
            buyer = findBuyer(box.value());
    }
    if (buyer.Eof()) {
        lblComprador->setText(kNoName);
        return forms::refuse(box, " El comprador indicado no existe!!");
    }
    lblComprador->setText(cell(buyer, "Nombre"));
    m_boxes[BuyerCuit].setText(cell(buyer, "Cuit"));
    return true;
}

bool LotChecks::checkSupplier(BoundBox& box, bool saving) {
    if (const auto account = ExisteCliPro(kSuppliers, box.value()))
        return showSupplier(box, *account);
    const QString code = BuscaCuentaPorDocumento(box.value(), Party::Supplier);
    if (saving || !isBlank(code))
        return takeSupplier(box, code);
    box.setText(bareDocument(box.value()));
    if (sameCode(box.text(), gSettings().gTituloProveedores))
        return forms::refuse(box, kNotAnAccount);
    return askForSupplier(box);
}

bool LotChecks::askForSupplier(BoundBox& box) {
    FrmCliEventual dialog;
    dialog.askFor(box.text());
    if (!dialog.Aceptar) {
        // The box is emptied, so nothing of the party that it held before may stay beside it.
        box.clear();
        nameLabel(box).setText(kNoName);
        if (box.Index == Seller) {
            m_seller.clear();
            m_boxes[SellerCuit].clear();
        }
        box.setFocus();
        return true;
    }
    if (!isBlank(dialog.gCodigo))
        return takeSupplier(box, dialog.gCodigo);

    const QString generic = dialog.genericAccount();
    if (generic.isEmpty())
        return true;
    const bool accepted = takeSupplier(box, generic);
    nameLabel(box).setText(dialog.typedName());
    if (box.Index == Seller)
        m_boxes[SellerCuit].setText(dialog.typedDocument());
    if (accepted)
        m_boxes[box.Index == Seller ? District : Plate].setFocus();
    return accepted;
}

/// For a code that a search or the dialog gave: it gets no second search.
bool LotChecks::takeSupplier(BoundBox& box, const QString& code) {
    box.setText(code.trimmed());
    if (const auto account = box.isBlank() ? std::nullopt : ExisteCliPro(kSuppliers, box.value()))
        return showSupplier(box, *account);
    nameLabel(box).setText(kNoName);
    return forms::refuse(box, QString(" El %1 indicado no existe!!").arg(box.DataField.toUpper()));
}

bool LotChecks::showSupplier(BoundBox& box, const FoundAccount& account) {
    const QString code = cell(account.row, "Codigo");
    // Older lots are stored under the optional code, which is still the same seller.
    if (box.Index == Seller && sameCode(box.text(), m_seller))
        m_seller = code;
    box.setText(code);
    const bool isNewSeller = box.Index == Seller && !sameCode(box.text(), m_seller);
    // An occasional seller's own name stays over that of the generic account.
    const bool isUnnamed = lblVendedor->text().isEmpty() || lblVendedor->text() == kNoName;
    if (box.Index == Carrier || isNewSeller || isUnnamed)
        nameLabel(box).setText(cell(account.row, "razon_social"));
    if (!isNewSeller)
        return true;
    m_seller = box.text();
    m_boxes[SellerCuit].setText(cell(account.row, "numero_documento"));
    m_boxes[Province].setText(cell(account.row, "Provincia"));
    if (m_boxes[Province].isBlank())
        lblProvincia->setText(kNoName);
    return m_boxes.check(m_boxes[Province]);
}

bool LotChecks::checkProvince(BoundBox& box) {
    const Recordset province = findProvince(box.value());
    if (province.Eof())
        return forms::refuse(box, " La provincia informada no existe, por favor ingrese otra ");
    lblProvincia->setText(cell(province, "Descripcion"));
    return true;
}

bool LotChecks::checkDistrict(BoundBox& box) {
    const QString province = m_boxes[Province].value();
    if (province.isEmpty())
        return forms::refuse(box, " Debe informar la provincia! ");
    if (districtByName(box.value(), province))
        return true;
    try {
        m_boxes[DistrictNumber].setText(createDistrict(box.value(), province).number);
    } catch (const Error& error) {
        // The lot keeps the name itself, so it can still be saved.
        m_boxes[DistrictNumber].clear();
        showMessage(error.description(), Icon::Critical, "Aviso al operador...");
    }
    return true;
}

void LotChecks::clear() {
    m_seller.clear();
    for (QLabel* name : {lblComprador, lblVendedor, lblTransportista, lblProvincia})
        name->setText(kNoName);
}

void LotChecks::showLoaded() {
    clear();
    m_seller = m_boxes[Seller].value();
    for (const Box party : {Buyer, Seller, Carrier}) {
        const BoundBox& box = m_boxes[party];
        if (box.isBlank())
            continue;
        ignoringErrors("LotChecks.showLoaded", [&] {
            if (party == Buyer)
                lblComprador->setText(buyerName(box.value()));
            else
                nameLabel(box).setText(supplierName(box.value()));
        });
    }
    ignoringErrors("LotChecks.showLoaded", [this] { showLoadedDistrict(); });
    m_boxes.check(m_boxes[Province]);
}

/// The hidden box has been given the lot's column, which holds the district's name and not its number.
void LotChecks::showLoadedDistrict() {
    const QString name = m_boxes[DistrictNumber].value();
    // First, so that the next save keeps the name whatever fails below.
    m_boxes[District].setText(name);
    m_boxes[DistrictNumber].clear();
    if (name.isEmpty())
        return;
    auto district = districtByName(name);
    if (!district)
        district = createDistrict(name, m_boxes[Province].value());
    m_boxes[DistrictNumber].setText(district->number);
    m_boxes[District].setText(district->name);
}

QLabel& LotChecks::nameLabel(const BoundBox& supplierBox) const {
    return supplierBox.Index == Seller ? *lblVendedor : *lblTransportista;
}

} // namespace lots
