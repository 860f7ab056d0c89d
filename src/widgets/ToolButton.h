#pragma once

#include "platform/forms/Events.h"

#include <QStyle>
#include <QToolButton>

/// A picture button that Tab reaches and a click does not focus. Its `text` is its tool tip.
QToolButton* toolButton(const QString& name, const QIcon& icon, const QString& text, forms::Handler click = {});
QToolButton* toolButton(const QString& name, QStyle::StandardPixmap icon, const QString& text,
                        forms::Handler click = {});
