#include "parties/frmVerIMagen.h"
#include "support/Operator.h"

namespace {

TEST(PictureViewer, ThePictureFollowsTheWindowDownToNothing) {
    frmVerIMagen viewer;
    ui::activate(viewer);
    EXPECT_TRUE(viewer.isMaximized());
    EXPECT_EQ(viewer.Picture1->geometry(), QRect({0, 0}, viewer.frameSize() - QSize(20, 36)));

    viewer.showNormal();
    viewer.resize(300, 5);
    ui::settle();
    EXPECT_EQ(viewer.Picture1->size(), QSize(viewer.frameSize().width() - 20, 0));
}

} // namespace
