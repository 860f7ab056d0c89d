#pragma once

#include "parties/AccountStore.h"
#include "platform/forms/BoundScreen.h"

namespace afip {
struct Taxpayer;
}
class QLabel;
class QPushButton;
class Tresvolim;

/// Settles the account of a customer or supplier who is known only by a document: one of its own (a habitual party)
/// or the generic one that all occasional parties share. A dialog serves once:
///
///     FrmCliEventual dialog;
///     dialog.askFor(typedCuit);
///     if (dialog.Aceptar)
///         code = dialog.gCodigo.isEmpty() ? dialog.genericAccount() : dialog.gCodigo;
class FrmCliEventual : public BoundScreen {
public:
    FrmCliEventual();

    /// The modes are read when the dialog loads. A supplier is asked for unless this is set.
    bool esCliente = false;
    /// Only collects the data: no account is looked up or created.
    bool EsDesdeMaestro = false;

    /// False when the operator cancelled.
    bool Aceptar = false;
    /// The account of a habitual party; empty for an occasional one.
    QString gCodigo;

    /// Shows the dialog modally, with `document` and the default IVA condition in boxes that are otherwise empty.
    void askFor(const QString& document);
    /// The boxes "CONTACTO" and "NUMERO_DOCUMENTO", as the operator left them.
    QString typedName() const;
    QString typedDocument() const;
    /// The code that stands for occasional parties of this kind; empty when it could not be created.
    QString genericAccount() const;

    using BoundScreen::txtfields;

private:
    void Form_Load() override;
    void Form_Activate() override;
    bool CampoValida(BoundBox& box) override;
    QString lookUp(BoundBox& box) override;

    void arrange();
    bool describe(const BoundBox& box, QLabel& description, const QString& refusal);
    bool checkIvaCondition(const BoundBox& box);
    void completeAddress(const BoundBox& postalCode);
    void Consultar();

    void CmdAceptar_Click();
    void CmdEventual_Click();
    void CmdValidaCuit_Click();
    void CmdConstancia_Click();
    std::optional<afip::Taxpayer> askRegister(const QString& cuit);
    void fillFrom(const afip::Taxpayer& taxpayer, const QString& cuit);
    void showFailure(const QString& message);

    Party kind() const { return esCliente ? Party::Customer : Party::Supplier; }
    accounts::PartyData typedParty();

    QLabel* m_documentType;
    QLabel* m_province;
    QLabel* m_ivaCondition;
    QLabel* m_status;
    QPushButton* m_habitual;
    QPushButton* m_occasional;
    /// The commands that are off while the register is asked.
    QList<QWidget*> m_commands;
    Tresvolim* m_popup = nullptr;
};
