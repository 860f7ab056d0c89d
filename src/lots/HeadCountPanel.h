#pragma once

#include "app/HeadCounts.h"

#include <QGroupBox>

class BoundBox;
class BoundBoxes;
class FlexGrid;
class QLabel;
class QPushButton;

namespace lots {

/// The frame "ESPECIFICACIONES": a lot's heads by category, and the four boxes that add a line to them.
class HeadCountPanel : public QGroupBox {
public:
    explicit HeadCountPanel(BoundBoxes& boxes);

    /// The check of one of its four boxes.
    bool check(BoundBox& box, bool saving);

    /// One for each row, blank ones too.
    HeadCounts lines() const;
    void setLines(const HeadCounts& lines);
    void clear();
    void focusGrid();
    /// Switches "+" and "-"; the boxes are the screen's to switch.
    void setEditable(bool editable);

private:
    bool checkSpecies(BoundBox& box);
    bool checkCategory(BoundBox& box);
    bool checkHeadsForSlaughter(BoundBox& box);
    /// Refuses `box` when the grid holds another species than the one being entered.
    bool checkOneSpecies(BoundBox& box);

    void AgregaCabezas();
    void blankCurrentRow();
    void fillLastRow(const HeadCount& line, const QString& speciesName, const QString& categoryName);

    BoundBoxes& m_boxes;
    QLabel* m_species;
    QLabel* m_category;
    QPushButton* m_add;
    QPushButton* m_remove;
    FlexGrid* m_grid;
};

} // namespace lots
