#include "support/Operator.h"

#include "platform/forms/Application.h"
#include "platform/forms/BoundBoxes.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Step.h"
#include "platform/text/Codes.h"
#include "support/TestApplication.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <list>

namespace ui {

namespace {

struct Script {
    QString window;
    std::function<void()> run;
};

std::list<Script> scripts;
bool toleratingWindows = false;
/// Oldest first.
QList<QPointer<QWidget>> shownWindows;

QWidget* frontOrNull() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    shownWindows.removeIf([](const QPointer<QWidget>& window) { return !window || !window->isVisible(); });
    return shownWindows.isEmpty() ? nullptr : shownWindows.last().data();
}

/// Does the window manager's job, which nobody does offscreen.
void activateFront() {
    QWidget* window = frontOrNull();
    if (window && QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::processEvents();
    }
}

void runScript(const QPointer<QWidget>& window) {
    const QString name = window->objectName();
    const auto script = std::ranges::find_if(scripts, [&](const Script& each) { return sameText(each.window, name); });
    if (script == scripts.end()) {
        if (!toleratingWindows)
            ADD_FAILURE() << "Unexpected modal window " << name << " \"" << window->windowTitle() << '"';
    } else {
        const auto run = std::move(script->run);
        scripts.erase(script);
        const auto fail = [](const Error& error) {
            ADD_FAILURE() << error.description();
            return Answer::Abort;
        };
        settle();
        runStep(fail, run);
        if (window && window->isVisible())
            ADD_FAILURE() << "The script left " << name << " open";
    }
    if (window && window->isVisible() && !window->close())
        window->hide();
}

class TestApplication : public Application {
public:
    using Application::Application;

    bool notify(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Show && receiver->isWidgetType())
            noteShown(*static_cast<QWidget*>(receiver), *event);
        return Application::notify(receiver, event);
    }

private:
    static void noteShown(QWidget& window, const QEvent& event) {
        if (event.spontaneous() || (window.windowType() != Qt::Window && window.windowType() != Qt::Dialog))
            return;
        shownWindows << &window;
        // Real message boxes appear only in the tests of their seam, which answer them themselves.
        if (window.isModal() && !window.inherits("QMessageBox"))
            QTimer::singleShot(0, &window, [&window] { runScript(&window); });
    }
};

/// Leaves nothing of one test's screens to the next.
class Janitor : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& /*test*/) override {
        for (const Script& script : std::exchange(scripts, {}))
            ADD_FAILURE() << "The window " << script.window << " never came";
        toleratingWindows = false;
        closeScreens();
        forms::revokeExit();
    }
};

QtMessageHandler qtHandler = nullptr;

void withoutOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith("This plugin does not support"))
        qtHandler(type, context, message);
}

const bool installed = [] {
    makeTestApplication = [](int& argc, char** argv) -> std::unique_ptr<QApplication> {
        // Appended after the printer, so that it is called first and its failures count.
        testing::UnitTest::GetInstance()->listeners().Append(new Janitor);
        qtHandler = qInstallMessageHandler(withoutOffscreenNotices);
        return std::make_unique<TestApplication>(argc, argv);
    };
    return true;
}();

const BoundBox* boundBox(const std::function<bool(const BoundBox&)>& wanted) {
    for (const BoundBoxes* boxes : front().findChildren<BoundBoxes*>()) {
        if (const auto found = std::ranges::find_if(*boxes, wanted); found != boxes->end())
            return &*found;
    }
    return nullptr;
}

/// Names ignore case; of equal ones, the first in sight.
template <class Child>
Child* child(const QString& name) {
    Child* found = nullptr;
    for (Child* each : front().findChildren<Child*>()) {
        if (sameText(each->objectName(), name) && (!found || (!found->isVisible() && each->isVisible())))
            found = each;
    }
    return found;
}

QWidget* controlOrNull(const QString& name) {
    const BoundBox* box = boundBox([&](const BoundBox& each) { return each.is(name); });
    return box ? box->widget() : child<QWidget>(name);
}

QWidget& usable(const QString& name) {
    activateFront();
    QWidget& found = control(name);
    if (!found.isVisible() || !found.isEnabled())
        throw Error(errors::kInvalidArgument, name + (found.isVisible() ? " is disabled" : " is hidden"));
    return found;
}

QWidget& keyReceiver() {
    activateFront();
    QWidget* focus = QApplication::focusWidget();
    return focus ? *focus : front();
}

void sendKey(Qt::Key key, const QString& typed, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Press, &keyReceiver(), key, typed, modifiers);
    // The press may have moved the focus, or closed the window.
    if (QWidget* focus = QApplication::focusWidget())
        QTest::sendKeyEvent(QTest::Release, focus, key, typed, modifiers);
}

void typeOver(const QString& text) {
    sendKey(Qt::Key_A, {}, Qt::ControlModifier);
    if (text.isEmpty())
        press(Qt::Key_Delete);
    else
        type(text);
}

QPoint cellCentre(FlexGrid& grid, int row, int col) {
    if (row >= grid.FixedRows() && !grid.viewport()->rect().contains(grid.cellRect(row, col).center()))
        grid.setTopRow(row);
    return grid.cellRect(row, col).center();
}

} // namespace

QWidget& front() {
    QWidget* window = frontOrNull();
    if (!window)
        throw Error(errors::kInvalidArgument, "No window is shown");
    return *window;
}

bool isOpen(const QString& window) {
    return std::ranges::any_of(QApplication::topLevelWidgets(), [&](const QWidget* each) {
        return each->isVisible() && sameText(each->objectName(), window);
    });
}

void activate(QWidget& window) {
    window.show();
    shownWindows << &window;
    settle();
}

void settle() {
    // What one round posts runs in the next.
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        activateFront();
    }
}

void closeScreens() {
    gCartel().CartelCerrar();
    forms::closeAllForms();
    settle();
}

QWidget& control(const QString& name) {
    QWidget* found = controlOrNull(name);
    if (!found)
        throw Error(errors::kInvalidArgument, front().objectName() + " has no control " + name);
    return *found;
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    QString typed;
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter))
        typed = "\r";
    else if (plain && key <= Qt::Key_AsciiTilde)
        typed = modifiers.testFlag(Qt::ShiftModifier) ? QChar(key) : QChar(key).toLower();
    sendKey(key, typed, modifiers);
    settle();
}

void type(const QString& text) {
    for (const QChar character : text)
        sendKey(static_cast<Qt::Key>(character.toUpper().unicode()), character, {});
    settle();
}

void enter(const QString& text) {
    typeOver(text);
    press(Qt::Key_Return);
}

void click(const QString& name) {
    if (QAction* item = controlOrNull(name) ? nullptr : child<QAction>(name)) {
        EXPECT_TRUE(item->isEnabled() && item->isVisible()) << name << " is off";
        item->trigger();
    } else {
        QWidget* target = &usable(name);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
            target = area->viewport();
        // A check box answers only over its mark and its caption.
        const auto* button = qobject_cast<QAbstractButton*>(target);
        const QPoint centre = target->rect().center();
        QTest::mouseClick(target, Qt::LeftButton, {}, button && button->isCheckable() ? QPoint(6, centre.y()) : centre);
    }
    settle();
}

void fill(const QString& name, const QString& text) {
    click(name);
    if (!control(name).hasFocus())
        throw Error(errors::kInvalidArgument, name + " did not keep the focus, which is on " + focused());
    typeOver(text);
}

void enter(const QString& name, const QString& text) {
    fill(name, text);
    press(Qt::Key_Return);
}

void choose(const QString& name, const QString& item) {
    QWidget& target = usable(name);
    int index = -1;
    if (auto* tabs = qobject_cast<QTabWidget*>(&target)) {
        for (int tab = 0; tab < tabs->count(); ++tab)
            index = sameCode(tabs->tabText(tab), item) ? tab : index;
        tabs->setCurrentIndex(index);
    } else if (auto& list = dynamic_cast<QComboBox&>(target); (index = list.findText(item)) >= 0) {
        list.setFocus(Qt::MouseFocusReason);
        settle();
        list.setCurrentIndex(index);
        emit list.activated(index);
    }
    EXPECT_GE(index, 0) << name << " has no item " << item;
    settle();
}

QString text(const QString& name) {
    const QWidget& source = control(name);
    if (const BoundBox* box = boundBox([&](const BoundBox& each) { return each.widget() == &source; }))
        return box->text();
    for (const char* property : {"currentText", "text", "plainText", "title"}) {
        if (const QVariant value = source.property(property); value.isValid())
            return value.toString();
    }
    throw Error(errors::kInvalidArgument, name + " has no text");
}

bool isEnabled(const QString& name) {
    const QAction* item = controlOrNull(name) ? nullptr : child<QAction>(name);
    return item ? item->isEnabled() : control(name).isEnabled();
}

bool isVisible(const QString& name) {
    return control(name).isVisible();
}

QString focused() {
    activateFront();
    const QWidget* focus = front().focusWidget();
    const BoundBox* box = boundBox([&](const BoundBox& each) { return each.widget() == focus; });
    if (box && !box->DataField.isEmpty())
        return box->DataField;
    return focus ? focus->objectName() : QString();
}

Rows rows(const FlexGrid& grid) {
    Rows all;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        std::vector<QString>& cells = all.emplace_back();
        for (const QString& cell : grid.rowTexts(row))
            cells.push_back(cell.trimmed());
    }
    return all;
}

Rows rows(const QString& grid) {
    return rows(find<FlexGrid>(grid));
}

void clickCell(const QString& grid, int row, int col) {
    auto& target = dynamic_cast<FlexGrid&>(usable(grid));
    QTest::mouseClick(target.viewport(), Qt::LeftButton, {}, cellCentre(target, row, col));
    settle();
}

void doubleClickCell(const QString& grid, int row, int col) {
    clickCell(grid, row, col);
    auto& target = find<FlexGrid>(grid);
    QTest::mouseDClick(target.viewport(), Qt::LeftButton, {}, cellCentre(target, row, col));
    settle();
}

void tolerateWindows() {
    toleratingWindows = true;
}

void whenShown(const QString& window, std::function<void()> script) {
    scripts.push_back({window, std::move(script)});
}

bool programEnded() {
    return forms::requestedExit().has_value();
}

} // namespace ui
