#include "articles/ReferencePrices.h"

#include "app/Formats.h"
#include "articles/images/Pictures.h"
#include "articles/web/ProductInfo.h"
#include "platform/forms/Events.h"
#include "platform/forms/Messages.h"
#include "platform/os/UtilSistema.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>

namespace {

constexpr GridColumn kColumns[] = {
    {"Comencio", 2400, Qt::AlignLeft},      {"Fecha", 1100, Qt::AlignHCenter},
    {"Precio", 1400, Qt::AlignRight},       {"Cantidad Disponible", 1900, Qt::AlignRight},
    {"Disponible", 1100, Qt::AlignHCenter}, {" URL", 5200, Qt::AlignLeft}};
constexpr int kShopColumn = 0;
constexpr int kUrlColumn = 5;

} // namespace

ReferencePrices::ReferencePrices(const QString& name) : FlexGrid(name) {
    setFixedCols(0);
    setHighlight(Highlight::Row);
    clearOffers();
    forms::on(this, &FlexGrid::doubleClicked, this, [this](int row, int /*col*/) { openOffer(row); });
    keyDown = [this](const QKeyEvent& key) {
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        if (enter)
            openOffer(Row());
        return enter;
    };
}

void ReferencePrices::mouseDoubleClickEvent(QMouseEvent* event) {
    // The grid tells only of a double click on one of its rows, and an empty list has none but its heading.
    if (Rows() <= FixedRows() && event->button() == Qt::LeftButton)
        openOffer(-1);
    else
        FlexGrid::mouseDoubleClickEvent(event);
}

void ReferencePrices::clearOffers() {
    reset(kColumns);
}

void ReferencePrices::AddGetPriceListItem(const PrecioReferencia& offer, const QString& iconFile) {
    const int row = addRow({offer.commerce, FmtFecha(offer.priceDate), "$ " + FmtMoneda(offer.currentPrice, 2),
                            QString::number(offer.availableQuantity), offer.isAvailable ? "SI" : "NO", offer.url});
    if (const QImage icon = loadPicture(iconFile); !icon.isNull())
        setCellPicture(row, kShopColumn, QPixmap::fromImage(icon));
}

void ReferencePrices::openOffer(int row) const {
    if (row < FixedRows() || row >= Rows()) {
        showMessage("Debe seleccionar un item para abrir. Verifiquelo y vuelva a intentarlo", Icon::Critical,
                    "Aviso al operador");
        return;
    }
    // The text comes from outside, and the desktop would as readily start a file or a program.
    const QUrl address(TextMatrix(row, kUrlColumn).trimmed());
    if ((address.scheme() == "http" || address.scheme() == "https") && !address.host().isEmpty())
        UtilSistema::EjecutarShell(address.toString(QUrl::FullyEncoded));
}
