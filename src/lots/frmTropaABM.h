#pragma once

#include "lots/Lot.h"
#include "lots/LotChecks.h"
#include "lots/SlaughterPanel.h"
#include "platform/data/Recordset.h"
#include "widgets/RecordScreen.h"

class ListaCampos;
class QComboBox;
class QPushButton;
class StatusBar;

namespace lots {
class HeadCountPanel;
}

/// The program's main screen: the cattle lots, one at a time, chosen by their DT-e and the year of its date.
class frmTropaABM : public RecordScreen {
public:
    frmTropaABM();

private:
    QWidget* entryTab();

    void Form_Load() override;
    bool Form_KeyDown(const QKeyEvent& key) override;
    bool CampoValida(BoundBox& box) override;
    QString lookUp(BoundBox& box) override;
    void clearRecord() override;
    void forgetRefused() override;
    Then ActualizarDatos() override;
    bool ValidaBaja() override;
    Then BorrarDatos() override;

    bool checkDte(BoundBox& box);
    bool checkLotNumber(BoundBox& box);
    void pickDistrict();
    /// Edits the lot that `row` holds, or a new one when it holds none.
    void edit(Recordset row);
    void AsignarDatos(const lots::Lot& lot);
    void bloqueaelementos(bool locked);
    /// After another station's change refused a write of the loaded lot, which every further write would meet: the
    /// boxes keep what was typed, for the operator to compare with the lot that Enter in the DT-e's boxes loads again.
    void keepForReload();
    /// The toolbar of a lot that has to do with a sheet: only `allowed` and leaving it are on.
    void limitCommands(std::initializer_list<Command> allowed);

    ListaCampos typedColumns(const lots::SlaughterPanel::Amounts& amounts, QString& column);
    /// What the update of the loaded lot writes of them: all but its key.
    ListaCampos updatedColumns(const lots::SlaughterPanel::Amounts& amounts, QString& column);
    /// The shown lot as it is stored now; nothing when it is not, which the operator has then been told.
    std::optional<lots::Lot> storedLot();

    void cmdCargaRemanente_Click();
    void enterRemnantOf(Recordset source);
    /// The lot whose remnant is being entered; 0 for none.
    qint64 IdOrigenRemanente() const;
    void Hayremanente();

    lots::LotChecks m_checks;
    lots::HeadCountPanel* m_heads;
    lots::SlaughterPanel* m_slaughter;
    QComboBox* m_destination;
    QLabel* m_sheetNotice;
    QPushButton* m_unlock;
    QPushButton* m_takeRemnant;
    StatusBar* m_statusBar;

    /// What the check of the DT-e found; without a row it still gives the columns' types. Closed while idle.
    Recordset RsTropa;
    /// The loaded lot. While a remnant is being entered, its source.
    std::optional<lots::Lot> m_lot;
    /// The row picked in the DT-e's lookup, until the check of the DT-e has loaded it.
    qint64 IdTropaElegida = 0;
    /// The lot whose save another station's change refused, with the DT-e and day that the boxes kept: Enter on them
    /// loads it again by its ID, and any other DT-e is looked up as typed.
    struct RefusedLot {
        qint64 id = 0;
        QString dte;
        QString day;
    };
    std::optional<RefusedLot> m_refused;
};
