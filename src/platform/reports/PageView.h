#pragma once

#include <QAbstractScrollArea>

namespace reports {

struct Document;

/// Shows a document's pages one below the other. It scrolls by the usual keys.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    /// `document` must outlive the view.
    explicit PageView(const Document& document, QWidget* parent = nullptr);

    /// The one in the middle of the view, from 1.
    int currentPage() const;
    void showPage(int page);
    /// Positive steps enlarge.
    void zoomBy(int steps);

signals:
    void scrolled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double pixelsPerMm() const;
    QSize pageSize() const;
    int pagePitch() const;
    int pageCount() const;
    void updateScrollBars();

    const Document& m_document;
    int m_zoomSteps = 0;
};

} // namespace reports
