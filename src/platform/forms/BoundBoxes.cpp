#include "platform/forms/BoundBoxes.h"

#include "platform/forms/Layout.h"
#include "platform/forms/Look.h"
#include "platform/forms/Units.h"
#include "platform/forms/UtilCampos.h"
#include "platform/forms/Utilidades.h"
#include "platform/text/Regional.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QValidator>

#include <algorithm>

namespace {

constexpr auto kSkipsLeaveCheck = "skipsLeaveCheck";

/// Cuts what the operator types or pastes, but leaves alone a longer text that the program has put there.
class LengthLimit : public QValidator {
public:
    LengthLimit(QLineEdit& box, int limit) : QValidator(&box), m_limit(limit) {}

    /// Shows a stored text whole.
    void admit(const QString& text) { m_accepted = text.size(); }

    State validate(QString& text, int& cursor) const override {
        const qsizetype excess = text.size() - std::max<qsizetype>(m_limit, m_accepted);
        if (excess > 0) {
            cursor = static_cast<int>(std::max<qsizetype>(0, cursor - excess));
            text.remove(cursor, excess);
        }
        m_accepted = text.size();
        return Acceptable;
    }

private:
    int m_limit;
    mutable qsizetype m_accepted = 0;
};

/// A box of a given width, which it gives up in part, down to three fifths of it, where its window has too little room.
class SizedBox : public QLineEdit {
public:
    explicit SizedBox(int width) : m_width(width) {
        setMaximumWidth(width);
        setMinimumWidth(std::min(width, std::max(width * kLeastShare / kWhole, fontMetrics().averageCharWidth() * 4)));
    }

    QSize sizeHint() const override { return {m_width, QLineEdit::sizeHint().height()}; }

private:
    static constexpr int kLeastShare = 3;
    static constexpr int kWhole = 5;
    int m_width;
};

class NotesBox : public QPlainTextEdit {
public:
    explicit NotesBox(const BoxSpec& spec) : m_limit(spec.MaxLength) {
        setTabChangesFocus(true);
        const int margins = 2 * (frameWidth() + qRound(document()->documentMargin()));
        setFixedHeight(spec.lines * fontMetrics().lineSpacing() + margins);
    }

    QString text() const { return toPlainText().replace("\n", "\r\n"); }

private:
    qsizetype room() const {
        return m_limit > 0 ? m_limit - text().size() + textCursor().selectedText().size() : QWIDGETSIZE_MAX;
    }

    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        const bool lineEnd = typed == "\r";
        if ((!lineEnd && (typed.isEmpty() || !typed[0].isPrint())) || room() >= (lineEnd ? 2 : typed.size()))
            QPlainTextEdit::keyPressEvent(event);
    }

    void insertFromMimeData(const QMimeData* source) override {
        const QString pasted = source->text().remove(u'\r').replace("\n", "\r\n");
        insertPlainText(pasted.left(std::max<qsizetype>(0, room())).remove(u'\r'));
    }

    int m_limit;
};

bool isOperatorMove(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

bool skipsLeaveCheck(const QWidget* control) {
    return control && control->property(kSkipsLeaveCheck).toBool();
}

void selectText(const BoundBox& box) {
    if (QLineEdit* line = box.lineEdit())
        line->selectAll();
    else
        static_cast<NotesBox*>(box.widget())->selectAll();
}

} // namespace

BoundBox::BoundBox(BoundBoxes& owner, int index, const BoxSpec& spec, QWidget* widget)
    : Index(index), DataField(spec.DataField), Tag(spec.Tag), m_owner(owner), m_widget(widget) {}

bool BoundBox::is(QStringView dataField) const {
    return sameCode(DataField, dataField);
}

bool BoundBox::hasLookup() const {
    return !::isBlank(Tag);
}

QLineEdit* BoundBox::lineEdit() const {
    return qobject_cast<QLineEdit*>(m_widget);
}

QString BoundBox::text() const {
    const QLineEdit* line = lineEdit();
    return line ? line->text() : static_cast<NotesBox*>(m_widget)->text();
}

void BoundBox::setText(const QString& text) {
    QLineEdit* line = lineEdit();
    if (!line) {
        static_cast<NotesBox*>(m_widget)->setPlainText(text);
        return;
    }
    if (auto* limit = dynamic_cast<LengthLimit*>(line->findChild<QValidator*>()))
        limit->admit(text);
    line->setText(text);
    if (!line->hasFocus())
        line->setCursorPosition(0);
}

void BoundBox::setFocus() {
    m_owner.focus(*this);
}

BoundBoxes::BoundBoxes(QWidget& screen, std::span<const BoxSpec> specs, const QString& name)
    : QObject(&screen), m_screen(screen), m_unplaced(std::make_unique<QWidget>()) {
    for (const BoxSpec& spec : specs)
        add(QString("%1(%2)").arg(name).arg(size()), spec);
    forms::on(qApp, &QApplication::focusChanged, this, [this](QWidget* /*from*/, QWidget* to) { followFocus(to); });
}

BoundBoxes::~BoundBoxes() {
    // Destroying the unplaced boxes must not call back into what is left of this object.
    disconnect(qApp, nullptr, this, nullptr);
    for (const BoundBox& box : m_boxes)
        box.widget()->removeEventFilter(this);
}

BoundBox& BoundBoxes::add(const QString& name, const BoxSpec& spec) {
    const int width = spec.width > 0 ? forms::scaled(spec.width) : 0;
    QWidget* widget = nullptr;
    if (spec.lines > 1) {
        widget = new NotesBox(spec);
        if (width > 0)
            widget->setFixedWidth(width);
    } else {
        widget = width > 0 ? new SizedBox(width) : new QLineEdit;
    }
    widget->setParent(m_unplaced.get());
    widget->setObjectName(name);
    widget->setProperty("DataField", spec.DataField);
    widget->installEventFilter(this);

    BoundBox& box = m_boxes.emplace_back(*this, size(), spec, widget);
    const auto noteChange = [this, &box] {
        if (m_focused == &box)
            m_unchecked = &box;
        emit changed(box);
    };
    if (QLineEdit* line = box.lineEdit()) {
        if (spec.MaxLength > 0)
            line->setValidator(new LengthLimit(*line, spec.MaxLength));
        connect(line, &QLineEdit::textChanged, this, noteChange);
    } else {
        connect(static_cast<NotesBox*>(widget), &QPlainTextEdit::textChanged, this, noteChange);
    }
    return box;
}

BoundBox& BoundBoxes::operator[](int index) {
    return m_boxes.at(static_cast<size_t>(index));
}

BoundBox& BoundBoxes::operator[](const QString& dataField) {
    return (*this)[std::as_const(*this)[dataField].Index];
}

const BoundBox& BoundBoxes::operator[](const QString& dataField) const {
    const auto found = std::ranges::find_if(m_boxes, [&](const BoundBox& box) { return box.is(dataField); });
    if (found == m_boxes.end())
        throw Error(errors::kOutOfRange, "La pantalla no tiene el campo " + dataField);
    return *found;
}

void BoundBoxes::setEnabled(bool enabled) {
    for (BoundBox& box : m_boxes)
        box.setEnabled(enabled);
}

bool BoundBoxes::check(BoundBox& box) {
    ++m_checksRunning;
    const auto finish = qScopeGuard([this] { --m_checksRunning; });
    bool accepted = true;
    if (CampoValida && runStep(shownAs(), [&] { accepted = CampoValida(box); }) == StepResult::Aborted)
        accepted = false;
    if (accepted && m_unchecked == &box)
        m_unchecked = nullptr;
    return accepted;
}

bool BoundBoxes::DatosValidos() {
    return std::ranges::all_of(m_boxes, [this](BoundBox& box) { return check(box); });
}

void BoundBoxes::pressEnter(BoundBox& box) {
    if (m_screen.window()->focusWidget() != box.widget())
        focus(box);
    navigate(box, Qt::Key_Return);
}

BoundBoxes::Outcome BoundBoxes::checkWatchingFocus(BoundBox& box) {
    const QWidget* before = m_screen.window()->focusWidget();
    const int requestsBefore = m_focusRequests;
    const bool accepted = check(box);
    return {accepted, m_focusRequests != requestsBefore || m_screen.window()->focusWidget() != before};
}

void BoundBoxes::navigate(BoundBox& box, int key) {
    const Outcome outcome = checkWatchingFocus(box);
    if (outcome.accepted && !outcome.tookFocus && box.movesOn)
        UtilCampos::MoverFoco(m_screen, key);
}

BoundBox* BoundBoxes::boxOf(const QObject* widget) {
    const auto found = std::ranges::find(m_boxes, widget, &BoundBox::widget);
    return found == m_boxes.end() ? nullptr : &*found;
}

void BoundBoxes::focus(BoundBox& box) {
    ++m_focusRequests;
    if (!box.isEnabled() || box.widget()->window() != m_screen.window())
        return;
    box.widget()->setFocus(Qt::OtherFocusReason);
    // Just after a message box the window is not active yet, and Qt reports no focus change until it is.
    followFocus(m_screen.window()->focusWidget());
    selectText(box);
}

/// A box stays the focused one while another window, such as its lookup, is in front.
void BoundBoxes::followFocus(QWidget* widget) {
    if (!widget || widget->window() != m_screen.window())
        return;
    BoundBox* box = boxOf(widget);
    if (box == m_focused)
        return;
    leave();
    if (box)
        enter(*box);
}

void BoundBoxes::enter(BoundBox& box) {
    m_current = m_focused = m_unchecked = &box;
    selectText(box);
    if (box.takesFocusColour)
        forms::setColours(*box.widget(), forms::focusColour());
    emit gotFocus(box);
}

void BoundBoxes::leave() {
    BoundBox* box = std::exchange(m_focused, nullptr);
    if (!box)
        return;
    if (box->takesFocusColour)
        forms::setColours(*box->widget(), {});
    if (QLineEdit* line = box->lineEdit())
        line->deselect();
    else
        static_cast<NotesBox*>(box->widget())->moveCursor(QTextCursor::Start);
    emit lostFocus(*box);
}

bool BoundBoxes::needsLeaveCheck(const BoundBox& box) const {
    using enum BoundBox::LeaveCheck;
    return m_unchecked == &box && m_checksRunning == 0 &&
           (box.checkOnLeave == Always || (box.checkOnLeave == WhenFilled && !box.isBlank()));
}

/// A check may open windows and move the focus, which is unsafe while Qt is in the middle of moving it.
void BoundBoxes::deferLeaveCheck(BoundBox& box, Qt::FocusReason reason) {
    // Disabling or hiding the focused box looks like a Tab.
    if (!isOperatorMove(reason) || !box.isEnabled() || !box.widget()->isVisible() || !needsLeaveCheck(box))
        return;
    m_left = &box;
    // To see the click that is taking the focus before its control does.
    qApp->installEventFilter(this);
    forms::later(this, [this] { runLeaveCheck(); });
}

/// False when the check has stopped whatever took the focus.
bool BoundBoxes::runLeaveCheck() {
    BoundBox* box = std::exchange(m_left, nullptr);
    qApp->removeEventFilter(this);
    if (!box || skipsLeaveCheck(m_screen.window()->focusWidget()))
        return true;
    const Qt::MouseButtons held = QApplication::mouseButtons();
    const Outcome outcome = checkWatchingFocus(*box);
    // A press whose release went to a message box would leave its button down.
    return (outcome.accepted || !outcome.tookFocus) && QApplication::mouseButtons() == held;
}

bool BoundBoxes::handleKey(BoundBox& box, const QKeyEvent& key) {
    if (keyDown && keyDown(box, key))
        return true;
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (tab && needsLeaveCheck(box)) {
        // Checked before the move, since the check decides which boxes are enabled next.
        if (checkWatchingFocus(box).tookFocus)
            return true;
        m_unchecked = nullptr;
        return false;
    }
    QLineEdit* line = box.lineEdit();
    if (line && UtilCampos::EsTeclaNavegacion(key.key())) {
        navigate(box, key.key());
        return true;
    }
    return line && keyPress && UtilCampos::FiltrarTecla(*line, key, [&](QChar typed) { return keyPress(box, typed); });
}

bool BoundBoxes::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    bool taken = true;
    if (m_left && watched->isWidgetType() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        forms::guarded([&] { taken = !runLeaveCheck(); });
        return taken;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusOut)
        return false;
    BoundBox* box = boxOf(watched);
    if (!box)
        return false;
    if (type == QEvent::KeyPress) {
        forms::guarded([&] { taken = handleKey(*box, *static_cast<QKeyEvent*>(event)); });
        return taken;
    }
    if (type == QEvent::KeyRelease)
        emit keyUp(*box, static_cast<QKeyEvent*>(event)->key());
    else
        deferLeaveCheck(*box, static_cast<QFocusEvent*>(event)->reason());
    return false;
}

namespace forms {

bool refuse(BoundBox& box, const QString& message, const QString& title) {
    showMessage(message, Icon::Information, title);
    box.setFocus();
    return false;
}

bool checkDate(BoundBox& box) {
    return box.isBlank() || regional::parseDate(box.value()) ||
           refuse(box, "\"" + box.value() + "\" no es una fecha.\r\nEscríbala como día/mes/año, por ejemplo 29/12/26.");
}

void skipLeaveCheck(QWidget& control) {
    control.setProperty(kSkipsLeaveCheck, true);
}

} // namespace forms
