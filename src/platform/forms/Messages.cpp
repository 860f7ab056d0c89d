#include "platform/forms/Messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextDocument>

#include <array>
#include <utility>
#include <vector>

namespace {

MessageSeam* seam = nullptr;
/// The `HeldMessages` that exist, and the boxes that wait for the last of them.
int holders = 0;
std::vector<Message> held;

/// A box that quotes a pasted text must still fit the screen with its buttons.
constexpr qsizetype kLongestText = 1500;
constexpr qsizetype kLongestWord = 200;
/// A longer word goes on in the next line.
constexpr qsizetype kWidestWord = 60;

constexpr std::array kCaptions{"", "&Aceptar", "&Cancelar", "&Abortar", "&Reintentar", "&Ignorar", "&Sí", "&No"};
constexpr std::array kIcons{QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question, QMessageBox::Warning,
                            QMessageBox::Information};

struct ButtonRow {
    std::vector<Answer> answers;
    Answer escape;
};

ButtonRow rowOf(Buttons buttons) {
    using enum Answer;
    switch (buttons) {
    case Buttons::Ok:
        break;
    case Buttons::OkCancel:
        return {{Ok, Cancel}, Cancel};
    case Buttons::AbortRetryIgnore:
        return {{Abort, Retry, Ignore}, Abort};
    case Buttons::YesNoCancel:
        return {{Yes, No, Cancel}, Cancel};
    case Buttons::YesNo:
        return {{Yes, No}, No};
    case Buttons::RetryCancel:
        return {{Retry, Cancel}, Cancel};
    }
    return {{Ok}, Ok};
}

QString titleOf(const QString& title) {
    return title.isEmpty() ? QApplication::applicationName() : title;
}

/// The middle goes, since a box's question is at its end.
QString shortened(const QString& text, qsizetype longest) {
    return text.size() > longest ? text.first(longest / 2) + "..." + text.last(longest / 2) : text;
}

QString breakable(QString word) {
    constexpr QChar kZeroWidthSpace(0x200B);
    for (qsizetype at = kWidestWord; at < word.size(); at += kWidestWord + 1)
        word.insert(at, kZeroWidthSpace);
    return word;
}

QString displayed(QString text) {
    QStringList lines = text.replace("\r\n", "\n").replace(u'\r', u'\n').split(u'\n');
    for (QString& line : lines) {
        QStringList words = line.split(u' ');
        for (QString& word : words)
            word = breakable(shortened(word, kLongestWord));
        line = words.join(u' ');
    }
    return shortened(lines.join(u'\n'), kLongestText);
}

QWidget* owner() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

/// Runs a box under the ordinary pointer, also in the middle of long work.
int runModal(QDialog& box) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restore = qScopeGuard(QApplication::restoreOverrideCursor);
    const int result = box.exec();
    // The box lives on the stack, so an owner that goes away must not delete it.
    box.setParent(nullptr);
    return result;
}

} // namespace

MessageSeam::MessageSeam() : m_outer(std::exchange(seam, this)) {}

bool MessageSeam::inPlace() {
    return seam != nullptr;
}

MessageSeam::~MessageSeam() {
    seam = m_outer;
}

void announceDialog(const QString& name) {
    if (seam)
        seam->opening(name);
}

Answer dismissal(Buttons buttons) {
    return rowOf(buttons).escape;
}

Answer showMessage(const Message& message) {
    if (holders > 0 && message.buttons == Buttons::Ok) {
        held.push_back(message);
        return Answer::Ok;
    }
    if (seam)
        return seam->answer(message);

    QMessageBox box(kIcons.at(static_cast<size_t>(message.icon)), titleOf(message.title), displayed(message.text),
                    QMessageBox::NoButton, owner());
    box.setTextFormat(Qt::PlainText);
    const ButtonRow row = rowOf(message.buttons);
    QList<QAbstractButton*> buttons;
    for (const Answer answer : row.answers) {
        QPushButton* button = box.addButton(kCaptions.at(static_cast<size_t>(answer)), QMessageBox::ActionRole);
        if (buttons.isEmpty() || answer == message.preselected)
            box.setDefaultButton(button);
        if (answer == row.escape && message.dismissible)
            box.setEscapeButton(button);
        buttons << button;
    }
    runModal(box);
    const qsizetype clicked = buttons.indexOf(box.clickedButton());
    return clicked < 0 ? row.escape : row.answers[static_cast<size_t>(clicked)];
}

HeldMessages::HeldMessages() {
    ++holders;
}

bool HeldMessages::holding() {
    return holders > 0;
}

HeldMessages::~HeldMessages() {
    if (--holders > 0)
        return;
    // A box shown while an error unwinds must not end the program.
    try {
        for (std::vector<Message> shown = std::exchange(held, {}); const Message& message : shown)
            showMessage(message);
    } catch (...) {
    }
}

Answer showMessage(const QString& text, Icon icon, const QString& title) {
    return showMessage({.text = text, .title = title, .icon = icon});
}

bool confirm(const QString& question, const QString& title, Icon icon, Answer preselected) {
    return showMessage({question, title, icon, Buttons::YesNo, preselected}) == Answer::Yes;
}

std::optional<QString> askText(const Prompt& prompt) {
    if (seam)
        return seam->answer(prompt);

    QInputDialog box(owner());
    box.setWindowTitle(titleOf(prompt.title));
    box.setLabelText(Qt::convertFromPlainText(displayed(prompt.text), Qt::WhiteSpaceNormal));
    box.setTextValue(prompt.initial);
    box.setTextEchoMode(prompt.masked ? QLineEdit::Password : QLineEdit::Normal);
    return runModal(box) == QDialog::Accepted ? std::optional(box.textValue()) : std::nullopt;
}
