#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "packing/BoxStore.h"
#include "platform/forms/FlexGrid.h"

#include <map>

/// The boxes of the open order, with a blank row below them. Nothing that is done here reaches the database.
class BoxGrid : public FlexGrid {
public:
    enum Column {
        Sequence,
        Article,
        Kilos,
        Lot,
        Sheet,
        VoucherKind,
        Voucher,
        Made,
        Entered,
        Id,
        Remarks,
        Pieces,
    };
    /// What the operator has made of the boxes shown since the last reset.
    struct Edits {
        std::vector<packing::EditedBox> kept;
        std::vector<packing::Box> dropped;
    };

    BoxGrid();

    /// Whether cells can be edited in place.
    bool editable = false;
    /// A row was clicked, or Enter pressed on it. It is highlighted by then.
    std::function<void(int row)> picked;
    /// Whether an edited weight may stay; it tells the operator when not.
    std::function<bool(const QString& kilos)> acceptsKilos;

    void inicializaGrid();
    /// Gives the box's row.
    int add(const packing::Box& box);
    /// Makes the row the current one, and the only yellow one.
    void MarcarFila(int row);

    /// The id of the row's box, whatever its cell has been made to say; 0 when it holds none.
    int boxAt(int row) const { return m_ids.at(static_cast<size_t>(row)); }
    /// 0 when the grid does not show that box.
    int rowOf(int id) const;
    /// The box as the grid read it; a box with nothing read for an id that it does not show.
    packing::Box loaded(int id) const;
    /// The box has been read again, after this station changed it.
    void reloaded(const packing::Box& box);
    /// The row's box has been deleted; its cells are the caller's to change.
    void forgetBox(int row);

    QString articleAt(int row) const;
    QString descriptionAt(int row) const;
    Currency totalKilos() const;
    /// Throws when a weight or a count of pieces is no number.
    Edits edits();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool MsflexKey(int key);
    bool MsflexGridEdt(const QString& typed = {});
    void pick(int row);
    void insertBlankRow(int row);

    /// By row.
    std::vector<int> m_ids;
    /// Those of the boxes that were shown and have not been deleted since.
    std::vector<int> m_shown;
    /// By id.
    std::map<int, packing::Box> m_loaded;
    /// The highlighted row; 0 for none.
    int m_prevRow = 0;
};
