#include "platform/forms/Form.h"

#include "platform/forms/Layout.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Units.h"
#include "platform/forms/Utilidades.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include <algorithm>

namespace {

/// Room for the frame that the window manager adds.
constexpr QMargins kFrame(4, 28, 4, 4);

bool movesOnWithEnter(QWidget* control) {
    const auto* list = qobject_cast<QComboBox*>(control);
    return (list && !list->isEditable()) || qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
}

} // namespace

Form::Form(const QString& name, const QString& caption) {
    setObjectName(name);
    setWindowTitle(caption);
}

Form::~Form() {
    // The controls outlive the screen's own members, and some of them signal while they are torn down.
    for (const QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    if (m_modalLoop)
        m_modalLoop->quit();
}

void Form::load() {
    if (m_loaded)
        return;
    m_loaded = true;
    forms::guarded([this] { Form_Load(); }, "Form_Load");
    Utilidades::PrepararFormulario(*this);
}

void Form::showModeless() {
    load();
    forms::leaveIfEnding();
    if (!m_loaded)
        return;
    // A modal window blocks every window but those that depend on it, and the banner stays above its screen.
    const QWidget* owner = QApplication::activeModalWidget();
    if (!owner && windowType() == Qt::Tool)
        owner = QApplication::activeWindow();
    if (owner && owner != this) {
        place();
        createWinId();
        windowHandle()->setTransientParent(owner->windowHandle());
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    if (!testAttribute(Qt::WA_ShowWithoutActivating))
        activateWindow();
}

void Form::showModal() {
    if (m_modalLoop)
        return;
    load();
    forms::leaveIfEnding();
    if (!m_loaded)
        return;

    announceDialog(objectName());
    const QPointer<QWidget> opener = QApplication::activeWindow();
    const QPointer<Form> self = this;
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    // The operator needs the ordinary pointer here, also in the middle of the opener's long work.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    QEventLoop loop;
    m_modalLoop = &loop;
    show();
    loop.exec(QEventLoop::DialogExec);
    if (busy)
        QApplication::restoreOverrideCursor();
    if (self) {
        m_modalLoop = nullptr;
        hide();
        setWindowModality(Qt::NonModal);
    }
    if (opener && opener->isVisible())
        opener->activateWindow();
    forms::leaveIfEnding();
}

void Form::setDesignSize(int width, int height) {
    m_designSize = {forms::scaled(width), forms::scaled(height)};
}

void Form::setDialogBorder() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void Form::onKey(Qt::Key key, forms::Handler handler) {
    m_keys[key] = std::move(handler);
}

void Form::closeOnEscape() {
    onKey(Qt::Key_Escape, [this] { close(); });
}

bool Form::previewKey(const QKeyEvent& key) {
    // A popup or a grid's editor closes before the form does.
    if (key.key() == Qt::Key_Escape && focusWidget() && focusWidget()->property("keepsEscape").toBool())
        return false;
    bool taken = true;
    forms::guarded([&] {
        if (Form_KeyDown(key))
            return;
        if (const auto job = m_keys.find(key.key()); job != m_keys.end())
            job->second();
        else
            taken = false;
    });
    return taken;
}

void Form::setVisible(bool visible) {
    if (visible) {
        load();
        if (!m_loaded)
            return;
        place();
    } else if (m_modalLoop) {
        m_modalLoop->quit();
    }
    QWidget::setVisible(visible);
    // Styles mark the focused button only after a Tab, and here Enter moves the focus too.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

/// Sizes the window and centres it on the active one, unless its load has restored a stored geometry.
void Form::place() {
    if (std::exchange(m_placed, true))
        return;
    const QWidget* opener = QApplication::activeWindow();
    const QRect desktop = (opener ? opener->screen() : screen())->availableGeometry() - kFrame;
    const Qt::WindowStates state = windowState();
    scrollUnlessFits(desktop.size());
    if (!testAttribute(Qt::WA_Resized)) {
        const QSize wanted = m_designSize.isValid() ? m_designSize : sizeHint();
        resize(wanted.boundedTo(desktop.size()).expandedTo(minimumSizeHint()));
    }
    if (!testAttribute(Qt::WA_Moved)) {
        const bool onDesktop = !opener || windowType() == Qt::Tool;
        const QPoint corner = (onDesktop ? desktop : opener->geometry()).center() - rect().center();
        setGeometry(std::max(desktop.left(), std::min(corner.x(), desktop.right() - width())),
                    std::max(desktop.top(), std::min(corner.y(), desktop.bottom() - height())), width(), height());
    }
    setWindowState(state);
}

/// At a large scale on a small desktop, the controls scroll rather than run off the screen. The menu bar stays put.
void Form::scrollUnlessFits(const QSize& desktop) {
    QLayout* own = layout();
    const QSize needed = minimumSizeHint();
    if (!own || (needed.width() <= desktop.width() && needed.height() <= desktop.height()))
        return;
    QWidget* menu = own->menuBar();
    own->setMenuBar(nullptr);
    const QPointer<QWidget> focus = focusWidget();
    auto* content = new QWidget;
    // Takes the layout and its controls from this window.
    content->setLayout(own);
    auto* area = forms::named("scrollArea", new QScrollArea);
    area->setFrameShape(QFrame::NoFrame);
    // The first control is the one to have the focus.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins({});
    outer->setMenuBar(menu);
    outer->addWidget(area);
    if (focus)
        focus->setFocus();
    forms::followFocus(*area);
}

bool Form::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && m_loaded)
        forms::guarded([this] { Form_Activate(); });
    return handled;
}

void Form::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if (enter && isWorking()) {
        // Work under way leaves few controls on, often only the button that closes the screen, which an Enter must
        // neither press nor walk on to; the banner's keys are what stop the work.
    } else if (enter && button && !movesOnWithEnter(button)) {
        // A held Enter that has walked through the boxes must not go on to press what follows them.
        if (!event->isAutoRepeat())
            button->click();
    } else if (enter && movesOnWithEnter(focusWidget())) {
        focusNextChild();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void Form::closeEvent(QCloseEvent* event) {
    m_closeRequested = isWorking();
    if (m_closeRequested)
        event->ignore();
    else if (m_loaded)
        unload();
}

void Form::unload() {
    m_loaded = false;
    forms::guarded([this] {
        forms::guarded([this] { Form_Unload(); }, "Form_Unload");
        emit unloaded();
        if (m_endsProgram) {
            forms::closeAllForms();
            endProgram();
        }
    });
}

namespace forms {

void detail::keepUntilClosed(QPointer<Form>& instance) {
    Form* form = instance;
    const auto release = [&instance, form] {
        instance.clear();
        dispose(form);
    };
    QObject::connect(form, &Form::unloaded, form, release, Qt::SingleShotConnection);
}

void closeAllForms() {
    QList<QPointer<Form>> open;
    for (QWidget* window : QApplication::topLevelWidgets())
        open << qobject_cast<Form*>(window);
    for (const QPointer<Form>& form : open) {
        if (form && form->isLoaded())
            form->close();
    }
}

} // namespace forms
