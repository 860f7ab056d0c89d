#pragma once

#include "lots/LotBoxes.h"

class QLabel;
struct FoundAccount;

namespace lots {

/// The rules of the boxes that say whose a lot is and where it comes from. Besides refusing, they complete the
/// screen: a CUIT becomes a code, a code brings its name, and an unknown district is created.
class LotChecks {
public:
    explicit LotChecks(BoundBoxes& boxes);

    /// For the screen's layout, which then owns them.
    QLabel* const lblComprador;
    QLabel* const lblVendedor;
    QLabel* const lblTransportista;
    QLabel* const lblProvincia;

    /// Accepts a box that has no rule here. While `saving`, nothing is asked of the operator.
    bool check(BoundBox& box, bool saving);
    /// Settles the seller or the carrier whose document `box` holds, in the dialog of occasional accounts.
    bool askForSupplier(BoundBox& box);

    void clear();
    /// Completes the screen for the stored lot whose columns the boxes have just been given. Never fails.
    void showLoaded();

private:
    bool checkBuyer(BoundBox& box);
    bool checkSupplier(BoundBox& box, bool saving);
    bool takeSupplier(BoundBox& box, const QString& code);
    bool showSupplier(BoundBox& box, const FoundAccount& account);
    bool checkProvince(BoundBox& box);
    bool checkDistrict(BoundBox& box);
    void showLoadedDistrict();
    QLabel& nameLabel(const BoundBox& supplierBox) const;

    BoundBoxes& m_boxes;
    /// The seller that the CUIT and province boxes were filled for; the operator may have corrected them since.
    QString m_seller;
};

} // namespace lots
