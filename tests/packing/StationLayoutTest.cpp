#include "StationTest.h"

#include "platform/forms/Look.h"

#include <QListWidget>

namespace {

using StationLayout = StationTest;

// A desktop smaller than that makes the window scroll.
TEST_F(StationLayout, AtItsLeastSizeTheBoxesAndProductsKeepSomeRows) {
    for (const char* mode : {"S", "Edita"}) {
        SCOPED_TRACE(mode);
        openIn(mode);
        QWidget& station = ui::front();
        station.resize(station.minimumSizeHint());
        ui::settle();

        const auto& grid = ui::find<BoxGrid>(kGrid);
        EXPECT_GE(grid.viewport()->height(), 4 * grid.cellRect(1, BoxGrid::Sequence).height())
            << "the headings and three boxes";
        const auto& products = ui::find<QListWidget>("LstProductos");
        EXPECT_GE(products.viewport()->height(), 3 * QFontMetrics(products.font()).height());
        ui::closeScreens();
    }
}

TEST_F(StationLayout, TheSecondsBoxShowsTheFocusLikeEveryBox) {
    forms::setFocusColour(Qt::cyan);
    openIn("S");
    ui::fill("TxtSegundos", "5");
    EXPECT_EQ(ui::control("TxtSegundos").palette().color(QPalette::Base), QColor(Qt::cyan));
}

} // namespace
