#pragma once

#include "platform/forms/BoundBoxes.h"
#include "platform/forms/Form.h"
#include "platform/forms/UtilTal.h"

/// A screen of bound boxes: each is checked by `CampoValida`, and F5 opens the lookup of the current one.
/// A screen that adds, changes and deletes one record at a time builds on widgets/RecordScreen.h.
class BoundScreen : public Form {
protected:
    using Command = UtilTal::Command;

    BoundScreen(const QString& name, const QString& caption, std::span<const BoxSpec> boxes);

    /// Whether the box is accepted; `return forms::refuse(box, "...")` is the usual no.
    virtual bool CampoValida(BoundBox& box) = 0;
    /// Lets the operator pick a value for a box that has a Tag; blank leaves the box as it is.
    virtual QString lookUp(BoundBox& box) = 0;
    /// Puts what `lookUp` gives into the current box, and presses Enter there.
    void cmdConsultar();

    /// The toolbar, for the screen's layout; made on first use. It gets the keys, and its "CONSULTAR" follows the
    /// current box.
    UtilTal* UtilTal1();
    /// Does "CONSULTAR" and "CERRAR".
    virtual void UtilTal1_click(Command command);

    bool Form_KeyDown(const QKeyEvent& key) override;

    BoundBoxes txtfields;

private:
    UtilTal* m_toolbar = nullptr;
};
