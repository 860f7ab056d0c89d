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

TEST_F(StationLayout, OnASmallDesktopEveryProductShowsItsWholeName) {
    openIn("S");
    QWidget& station = ui::front();
    station.resize(station.minimumSizeHint());
    ui::settle();
    const auto& products = ui::find<QListWidget>("LstProductos");
    ASSERT_GT(products.count(), 0);
    const QFontMetrics metrics(products.font());
    bool wider = false;
    for (int row = 0; row < products.count(); ++row) {
        const QString name = products.item(row)->text();
        const QRect shown = products.visualItemRect(products.item(row));
        const bool tooWide = metrics.horizontalAdvance(name) > products.viewport()->width();
        wider = wider || tooWide;
        EXPECT_LE(shown.right(), products.viewport()->rect().right()) << name.toStdString();
        EXPECT_TRUE(!tooWide || shown.height() >= 2 * metrics.height()) << name.toStdString();
    }
    EXPECT_TRUE(wider) << "a name wider than the list";
}

TEST_F(StationLayout, TheSecondsBoxShowsTheFocusLikeEveryBox) {
    forms::setFocusColour(Qt::cyan);
    openIn("S");
    ui::fill("TxtSegundos", "5");
    EXPECT_EQ(ui::control("TxtSegundos").palette().color(QPalette::Base), QColor(Qt::cyan));
}

} // namespace
