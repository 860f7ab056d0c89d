#pragma once

#include <QColor>
#include <QWidget>

/// A progress bar with its caption across it, inverted where the bar has passed.
class ProgressBox : public QWidget {
public:
    explicit ProgressBox(QWidget* parent = nullptr);

    /// Shows `percent`, from 0 to 100, at once.
    void DibujarProgreso(double percent, const QColor& colour, const QString& caption);
    const QString& text() const { return m_text; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_percent = 0;
    QColor m_colour;
    QString m_text;
};
