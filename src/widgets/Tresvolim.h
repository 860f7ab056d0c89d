#pragma once

#include <QFrame>

class BoundBox;
class BoundBoxes;
class FlexGrid;
class QLineEdit;

/// The popup that finds a code while the operator types part of it or of its description. It opens over a bound box
/// whose Tag is a table that it knows, and takes over the typing: the arrows pick a row, Enter puts its code into the
/// box as if it had been typed there, and Escape gives the box back as it was. It searches through `gBase`.
///
///     m_popup = new Tresvolim(*this, txtfields);
class Tresvolim : public QFrame {
    Q_OBJECT

public:
    /// Becomes a hidden child of `screen`, and serves all of `boxes`.
    Tresvolim(QWidget& screen, BoundBoxes& boxes);

    static bool BusquedaDisponible(const QString& table);

    /// The table being searched; empty while the popup is hidden.
    const QString& Tabla() const { return m_table; }
    /// The code of the current row, as it is stored; empty when nothing matches.
    QString currentCode() const;

    /// Opens over `box` if `key` is a typing key and the box's table has a search. Runs by itself on key releases.
    void MostrarTresvolim(BoundBox& box, int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void placeOver(const BoundBox& box);
    void Busqueda();
    bool handleKey(const QKeyEvent& key);
    void choose();

    BoundBoxes& m_boxes;
    QLineEdit* m_text;
    FlexGrid* m_list;
    BoundBox* m_box = nullptr;
    QString m_table;
    /// What the box held before the typing began.
    QString m_previousCode;
    /// Whether the operator has moved in the list since the last search.
    bool m_picked = false;
};
