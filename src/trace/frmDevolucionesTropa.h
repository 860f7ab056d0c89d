#pragma once

#include "platform/forms/BoundBoxes.h"
#include "platform/forms/Form.h"
#include "trace/Returns.h"

class LookupList;

/// Takes the ticked halves of a delivery note back into stock, as far as the note delivered their kilos.
class frmDevolucionesTropa : public Form {
public:
    frmDevolucionesTropa();

private:
    void loadTypedNote();
    void list(const QString& note);
    std::vector<trace::DeliveredHalf> tickedHalves() const;
    void confirmReturn();
    void relistKeepingTicks();

    BoundBoxes m_boxes;
    BoundBox& m_note;
    LookupList* m_list;
    /// What the list shows; the box may have been changed since.
    QString m_listedNote;
    std::vector<trace::DeliveredHalf> m_listed;
};
