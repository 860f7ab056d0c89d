#include "show-screen/Screens.h"
#include "support/PlantTest.h"

#include <QAbstractButton>
#include <QPushButton>

namespace {

using ScreenList = PlantTest;

/// The letter that Alt presses in a caption, lower case; none for a caption without one.
QChar accessKey(const QString& caption) {
    for (qsizetype at = caption.indexOf(u'&'); at >= 0 && at + 1 < caption.size(); at = caption.indexOf(u'&', at + 2)) {
        if (caption[at + 1] != u'&')
            return caption[at + 1].toLower();
    }
    return {};
}

// A clerk reaches every command by Alt and a letter, and no letter of a window stands for two of its controls.
TEST_F(ScreenList, EveryCommandButtonHasAnAccessKeyOfItsOwn) {
    // Some screens ask for a choice as they open; what is asked does not matter here.
    ui::tolerateWindows();
    for (const ScreenChoice& choice : screens()) {
        Form& screen = choice.open();
        // Loading may name the commands anew.
        screen.showModeless();
        ui::settle();
        std::map<QChar, QString> taken;
        for (const QAbstractButton* control : screen.findChildren<QAbstractButton*>()) {
            const QString caption = control->text();
            const bool hasLetters = std::ranges::any_of(caption, [](QChar each) { return each.isLetter(); });
            if (!hasLetters)
                continue;
            const QChar key = accessKey(caption);
            const bool isCommand = qobject_cast<const QPushButton*>(control) != nullptr;
            EXPECT_TRUE(!isCommand || !key.isNull()) << choice.name << ": " << caption.toStdString();
            if (key.isNull() || !control->isVisibleTo(&screen))
                continue;
            const auto [first, added] = taken.try_emplace(key, caption);
            EXPECT_TRUE(added) << choice.name << ": " << caption.toStdString() << " and "
                               << first->second.toStdString();
        }
    }
}

} // namespace
