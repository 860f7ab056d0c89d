#include "parties/frmVerIMagen.h"

#include "platform/forms/Layout.h"
#include "platform/forms/Units.h"

namespace {

/// What the window's frame and a margin take of its outer size.
constexpr QSize kSurround(forms::toPixels(300), forms::toPixels(550));

} // namespace

frmVerIMagen::frmVerIMagen() : Form("frmVerIMagen", "Imagenes"), Picture1(forms::label("Picture1")) {
    setDesignSize(6855, 5415);
    setWindowState(Qt::WindowMaximized);
    Picture1->setParent(this);
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void frmVerIMagen::resizeEvent(QResizeEvent* /*event*/) {
    Picture1->resize((frameSize() - kSurround).expandedTo({0, 0}));
}
