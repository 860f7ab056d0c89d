#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "platform/forms/BoundBoxes.h"

#include <QTimer>
#include <QWidget>

class QCheckBox;
class QLabel;
class Scale;

/// The strip of the packing screen that says whether the scale is used and how often it is read, and shows its port.
class ScaleOptions : public QWidget {
public:
    explicit ScaleOptions(Scale& scale);

    /// Shows the stored options, and opens the port when the scale is used.
    void load();
    /// Stores the options, trying the port once more when the scale is to be used, and then lets go of it.
    void GrabaBalanza();
    bool usesScale() const;

private:
    void AbrirComm();
    void EstadoBalanza();
    void TxtSegundos_LostFocus();
    void takeInterval();
    void runTimer();

    Scale& m_scale;
    QCheckBox* m_used;
    QCheckBox* m_automatic;
    BoundBoxes m_boxes;
    BoundBox& m_seconds;
    QLabel* m_on;
    QLabel* m_off;
    QTimer m_timer;
};
