#pragma once

#include "lots/HalfStore.h"
#include "platform/forms/BoundScreen.h"

class FlexGrid;
class QLabel;

/// Adds, changes and deletes by hand the half carcasses of one lot. Those that have left the plant are only shown.
class frmTropaManual : public BoundScreen {
public:
    frmTropaManual();

private:
    void Form_Load() override;
    bool CampoValida(BoundBox& box) override;
    QString lookUp(BoundBox& box) override;
    void UtilTal1_click(Command command) override;

    bool checkLot(BoundBox& box);
    bool checkSheet(BoundBox& box);

    void showOwner(std::optional<halves::Owner> owner);
    void listHalves();
    /// The list's current half if it may be changed; otherwise the operator has been told why not.
    std::optional<halves::Half> changeableHalf();
    halves::Half typedHalf();
    void setEdited(const halves::Half& half);
    /// Leaves the boxes ready for a new half.
    void startNext();

    void save();
    void edit();
    void remove();
    void print();
    /// Runs a write of `listed`, explains its refusal and lists the halves afresh.
    void write(const halves::Half& listed, const std::function<halves::Written()>& step);

    QLabel* m_lotName;
    QLabel* m_buyerName;
    QLabel* m_sellerName;
    QLabel* m_categoryName;
    QLabel* m_state;
    QLabel* m_totals;
    FlexGrid* m_grid;

    std::optional<halves::Owner> m_owner;
    std::vector<halves::Half> m_halves;
    /// The stored half that the boxes show; its `id` is 0 while a new one is typed.
    halves::Half m_edited;
};
