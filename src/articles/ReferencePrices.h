#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "platform/forms/FlexGrid.h"

struct PrecioReferencia;

/// What other shops ask for the product. A double click or Enter opens the offer in the browser.
class ReferencePrices : public FlexGrid {
public:
    explicit ReferencePrices(const QString& name);

    void clearOffers();
    /// `iconFile` may be empty, or no picture.
    void AddGetPriceListItem(const PrecioReferencia& offer, const QString& iconFile);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void openOffer(int row) const;
};
