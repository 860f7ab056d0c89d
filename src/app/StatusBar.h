#pragma once

#include <QWidget>

#include <array>

class QLabel;

/// The bar at the foot of a screen, `sbStatusBar`, which says where the program is connected and as whom.
class StatusBar : public QWidget {
public:
    enum class Panel { VERSION, SERVER, BASEDEDATOS, USUARIO, CAJA, Date, MENSAJE };

    explicit StatusBar(QWidget* parent = nullptr);

    QString text(Panel panel) const;
    /// The text is the panel's tool tip too, for when it does not fit.
    void setText(Panel panel, const QString& text);

private:
    std::array<QLabel*, 7> m_panels{};
};

/// Fills the bar, and creates this run's cash desk when it is missing. On a bar that is already filled it only changes
/// the message. Never fails.
void CargarBarraEstado(StatusBar& bar, const QString& mensaje = {});
