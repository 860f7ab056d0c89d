#pragma once

#include "platform/forms/Form.h"

class QLabel;

/// A window that is all one picture.
class frmVerIMagen : public Form {
public:
    frmVerIMagen();

    /// Shows whatever pixmap it is given.
    QLabel* const Picture1;

private:
    void resizeEvent(QResizeEvent* event) override;
};
