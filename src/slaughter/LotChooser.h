#pragma once

#include "platform/forms/FlexGrid.h"
#include "slaughter/SheetStore.h"

/// The lots that have no sheet. Space, Enter or a double click marks one or takes its mark off; they go to slaughter
/// in the order in which they were marked.
class LotChooser : public FlexGrid {
public:
    explicit LotChooser(const QString& name);

    /// Lots that are still among these keep their marks.
    void setLots(std::vector<sheets::WaitingLot> lots);
    std::vector<sheets::WaitingLot> chosen() const;

private:
    void toggle(int row);
    void showMarks();
    /// Its row; 0 when it is not listed.
    int rowOf(qint64 id) const;

    std::vector<sheets::WaitingLot> m_lots;
    QList<qint64> m_markedIds;
};
