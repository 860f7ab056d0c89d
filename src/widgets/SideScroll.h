#pragma once

#include <QScrollArea>

/// Holds a band of controls that may be wider than the window, as on a small screen at a large scale: the band
/// scrolls sideways to the control with the focus, so the window never outgrows the desktop. It is as tall as its
/// controls, and as tall as the scroll bar more while the bar shows.
class SideScroll : public QScrollArea {
public:
    SideScroll(const QString& name, QLayout* content);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_barShown = false;
};
