#pragma once

#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <span>

class BoundBoxes;
class QKeyEvent;
class QLineEdit;

/// One line of a screen's table of boxes; its position there is the box's index.
struct BoxSpec {
    const char* DataField = "";
    /// The table of its lookup.
    const char* Tag = "";
    /// 0 for no limit.
    int MaxLength = 0;
    /// In twips; 0 takes the room there is.
    int width = 0;
    /// More than 1 makes a notes box, where Enter and the arrows edit the text and line ends read as CR LF.
    int lines = 1;
};

/// A text box that names its column. One that no layout takes is a hidden box.
class BoundBox {
public:
    enum class LeaveCheck { WhenFilled, Always, Never };

    BoundBox(BoundBoxes& owner, int index, const BoxSpec& spec, QWidget* widget);
    Q_DISABLE_COPY_MOVE(BoundBox)

    const int Index;
    QString DataField;
    QString Tag;
    /// When leaving the box by Tab or the mouse runs its check.
    LeaveCheck checkOnLeave = LeaveCheck::WhenFilled;
    /// Whether Enter and the arrows move the focus on after an accepted check.
    bool movesOn = true;
    /// False for a box that keeps colours of its own when it has the focus.
    bool takesFocusColour = true;

    /// Whether this is its DataField, letter case aside.
    bool is(QStringView dataField) const;
    bool is(const char* dataField) const { return is(QString(dataField)); }
    bool hasLookup() const;

    QString text() const;
    /// The text, trimmed.
    QString value() const { return text().trimmed(); }
    bool isBlank() const { return value().isEmpty(); }
    /// MaxLength limits typing only, so a stored value is never cut by being shown.
    void setText(const QString& text);
    void clear() { setText({}); }

    bool isEnabled() const { return m_widget->isEnabled(); }
    void setEnabled(bool enabled) { m_widget->setEnabled(enabled); }
    void setVisible(bool visible) { m_widget->setVisible(visible); }
    /// Focuses the box and selects its text, unless it is disabled. The box that is left is not checked.
    void setFocus();

    QWidget* widget() const { return m_widget; }
    /// Null for a notes box.
    QLineEdit* lineEdit() const;

private:
    BoundBoxes& m_owner;
    QWidget* m_widget;
};

/// A screen's array of bound boxes, `txtfields`, with the behaviour that all screens share:
/// - a box that gets the focus becomes the current one, is selected and takes the focus colour;
/// - Enter, Up and Down check the box and, when it is accepted and the check has not moved the focus, move on;
/// - leaving by Tab or the mouse checks it too; a check that takes the focus back also stops that Tab or click.
///   The program's own focus changes, other windows and a `cancelButton` never set off a check.
class BoundBoxes : public QObject {
    Q_OBJECT

public:
    /// Meant to be a member of `screen`. The boxes are named "txtfields(0)" and so on.
    BoundBoxes(QWidget& screen, std::span<const BoxSpec> specs, const QString& name = "txtfields");
    ~BoundBoxes() override;
    /// Adds a box that has a name of its own.
    BoundBox& add(const QString& name, const BoxSpec& spec);

    /// The screen's `CampoValida`: whether the box is accepted. An error that it throws is shown, and Retry and
    /// Ignore apply to the whole check.
    std::function<bool(BoundBox&)> CampoValida;
    /// Sees a box's keys first; true keeps the key from it.
    std::function<bool(BoundBox&, const QKeyEvent&)> keyDown;
    /// Changes a typed character, or cancels it with `QChar()`.
    std::function<QChar(BoundBox&, QChar)> keyPress;

    int size() const { return static_cast<int>(m_boxes.size()); }
    BoundBox& operator[](int index);
    /// By DataField, letter case aside. Throws when no box has it.
    BoundBox& operator[](const QString& dataField);
    const BoundBox& operator[](const QString& dataField) const;
    auto begin() { return m_boxes.begin(); }
    auto end() { return m_boxes.end(); }
    auto begin() const { return m_boxes.begin(); }
    auto end() const { return m_boxes.end(); }

    /// The box that had the focus last; null before any had it.
    BoundBox* CampoActual() const { return m_current; }

    /// Runs the check of one box.
    bool check(BoundBox& box);
    /// Checks the boxes in index order, up to the first refusal.
    bool DatosValidos();
    /// What Enter does in the box; a lookup calls it after filling the box.
    void pressEnter(BoundBox& box);
    void setEnabled(bool enabled);

signals:
    void gotFocus(BoundBox& box);
    void lostFocus(BoundBox& box);
    /// By the operator or by the program.
    void changed(BoundBox& box);
    void keyUp(BoundBox& box, int key);

private:
    friend class BoundBox;
    struct Outcome {
        bool accepted;
        bool tookFocus;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    BoundBox* boxOf(const QObject* widget);
    void focus(BoundBox& box);
    void followFocus(QWidget* widget);
    void enter(BoundBox& box);
    void leave();
    bool handleKey(BoundBox& box, const QKeyEvent& key);
    void navigate(BoundBox& box, int key);
    Outcome checkWatchingFocus(BoundBox& box);
    bool needsLeaveCheck(const BoundBox& box) const;
    void deferLeaveCheck(BoundBox& box, Qt::FocusReason reason);
    bool runLeaveCheck();

    QWidget& m_screen;
    /// Holds the boxes until a layout takes them, so that the tab order is the layout's.
    std::unique_ptr<QWidget> m_unplaced;
    std::deque<BoundBox> m_boxes;
    BoundBox* m_current = nullptr;
    BoundBox* m_focused = nullptr;
    /// The box that has been entered or changed since its last check.
    BoundBox* m_unchecked = nullptr;
    /// The box that the mouse has just left; its check runs before the click is delivered.
    BoundBox* m_left = nullptr;
    int m_checksRunning = 0;
    int m_focusRequests = 0;
};

namespace forms {

/// The usual refusal, `return refuse(box, "...")`: shows the message, gives the focus back, and answers false.
bool refuse(BoundBox& box, const QString& message, const QString& title = "Aviso al operador...");
/// A date box takes a day or nothing: text that is no date would be stored as no date at all, so it is refused.
bool checkDate(BoundBox& box);

/// Moving the focus to `control` does not check the box that is left.
void skipLeaveCheck(QWidget& control);

} // namespace forms
