#include "widgets/ToolButton.h"

#include "platform/forms/Layout.h"

#include <QApplication>

QToolButton* toolButton(const QString& name, const QIcon& icon, const QString& text, forms::Handler click) {
    auto* button = forms::named(name, new QToolButton);
    button->setIcon(icon);
    button->setText(text);
    button->setToolTip(text);
    button->setFocusPolicy(Qt::TabFocus);
    if (click)
        forms::onClick(button, std::move(click));
    return button;
}

QToolButton* toolButton(const QString& name, QStyle::StandardPixmap icon, const QString& text, forms::Handler click) {
    return toolButton(name, QApplication::style()->standardIcon(icon), text, std::move(click));
}
