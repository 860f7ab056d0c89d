#include "platform/forms/Look.h"

#include <QApplication>
#include <QWidget>

#include <array>

namespace forms {

namespace {

struct Skin {
    QRgb window;
    QRgb button;
    QRgb accent;
};

/// By style number; the first stands for any other number.
constexpr std::array<Skin, 5> kSkins{{
    {0xDCE8F7, 0xE6EFFA, 0x3B6FB6}, // blue
    {0xF0F3F6, 0xF4F7FA, 0x1F8AC0}, // glass
    {0xECE9DA, 0xF3F1E6, 0x3566BF}, // sand
    {0xE9E8EE, 0xF1F0F5, 0x4A55A2}, // lavender
    {0xEDEDED, 0xF3F3F3, 0x3A72B8}, // silver
}};
constexpr QRgb kInk = 0x1C1C1C;
constexpr QRgb kFadedInk = 0x707070;

QColor focusBackground = Qt::white;

} // namespace

void applySkin(int style) {
    const Skin& skin = kSkins[style > 0 && style < std::ssize(kSkins) ? static_cast<size_t>(style) : 0];
    QPalette palette(QColor(skin.button), QColor(skin.window));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(skin.window).lighter(104));
    palette.setColor(QPalette::Highlight, skin.accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, kFadedInk);
    palette.setColor(QPalette::Disabled, QPalette::Base, skin.window);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, kInk);
        palette.setColor(QPalette::Disabled, role, kFadedInk);
    }
    QApplication::setPalette(palette);
}

QColor focusColour() {
    return focusBackground;
}

void setFocusColour(const QColor& colour) {
    focusBackground = colour;
}

void setColours(QWidget& widget, const QColor& background, const QColor& text) {
    // Only the roles set here differ from the skin's, and a disabled box still looks disabled.
    QPalette palette;
    if (background.isValid()) {
        palette.setColor(QPalette::Active, QPalette::Base, background);
        palette.setColor(QPalette::Inactive, QPalette::Base, background);
        palette.setColor(QPalette::Window, background);
    }
    if (text.isValid()) {
        palette.setColor(QPalette::Active, QPalette::Text, text);
        palette.setColor(QPalette::Inactive, QPalette::Text, text);
        palette.setColor(QPalette::WindowText, text);
    }
    widget.setPalette(palette);
    widget.setAutoFillBackground(background.isValid() && !widget.testAttribute(Qt::WA_InputMethodEnabled));
}

void setBold(QWidget& widget, bool bold) {
    QFont font = widget.font();
    font.setBold(bold);
    widget.setFont(font);
}

} // namespace forms
