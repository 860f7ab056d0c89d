#pragma once

#include "platform/forms/Events.h"

#include <QPointer>
#include <QWidget>

#include <map>

class QEventLoop;
class QKeyEvent;

/// The base of every window, modal or not. The constructor of a screen builds its controls (see Layout.h);
/// whatever reads the database belongs in `Form_Load`.
///
/// Enter presses a button only when that button has the focus, and neither presses nor moves on while long work runs
/// on the form; Escape does nothing until it is given a job.
/// Closing never deletes a form, so its caller can read it afterwards; only `forms::screen` disposes of its own.
class Form : public QWidget {
    Q_OBJECT

public:
    /// `name` is the class's established name, and becomes the `objectName`.
    Form(const QString& name, const QString& caption);
    ~Form() override;

    /// Runs `Form_Load` unless the form is loaded. Showing it does so too.
    void load();
    bool isLoaded() const { return m_loaded; }
    /// Shows the window, or brings it to the front.
    void showModeless();
    /// Returns when the form has been hidden (it stays loaded) or closed.
    void showModal();

    /// The size that the window opens with, in twips; it grows when its controls need more and shrinks to fit the
    /// desktop. Without one, the window is as large as its controls.
    void setDesignSize(int width, int height);
    /// A dialog's frame, with no minimise and maximise buttons.
    void setDialogBorder();
    /// For the first screen of a run: closing it closes every form and ends the program.
    void setEndsProgram(bool ends) { m_endsProgram = ends; }

    /// Gives `key` a job whichever control has the focus; that control does not see the key.
    void onKey(Qt::Key key, forms::Handler handler);
    void closeOnEscape();

    /// Whether a `LongWork` is running on this form.
    bool isWorking() const { return m_works > 0; }
    /// Whether it was asked to close while working: the work is to stop, and the form closes once it has.
    bool isClosing() const { return m_closeRequested; }

    /// Offers a key to the form before its focused control; true when the form took it. `Application` calls this.
    bool previewKey(const QKeyEvent& key);

    void setVisible(bool visible) override;

signals:
    /// After `Form_Unload`.
    void unloaded();

protected:
    virtual void Form_Load() {}
    /// Whenever the window becomes the active one.
    virtual void Form_Activate() {}
    /// Sees every key before `onKey` and the focused control; true keeps it from both.
    virtual bool Form_KeyDown(const QKeyEvent& /*key*/) { return false; }
    /// When a loaded form is closed, by `close()` or by its frame. Long work has stopped by then.
    virtual void Form_Unload() {}

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class LongWork;
    void place();
    void scrollUnlessFits(const QSize& desktop);
    void unload();

    std::map<int, forms::Handler> m_keys;
    QSize m_designSize;
    QEventLoop* m_modalLoop = nullptr;
    int m_works = 0;
    bool m_loaded = false;
    bool m_placed = false;
    bool m_closeRequested = false;
    bool m_endsProgram = false;
};

namespace forms {

namespace detail {
/// Empties `instance` and disposes of its form when that is closed.
void keepUntilClosed(QPointer<Form>& instance);
} // namespace detail

/// The one instance of a modeless screen: created on first use, gone once it is closed.
template <class Screen>
Screen& screen() {
    static QPointer<Form> instance;
    if (!instance) {
        instance = new Screen;
        detail::keepUntilClosed(instance);
    }
    return static_cast<Screen&>(*instance);
}

/// Opens that instance, or brings it to the front.
template <class Screen>
Screen& showScreen() {
    Screen& shown = screen<Screen>();
    shown.showModeless();
    return shown;
}

/// Closes every loaded form, without ending the program.
void closeAllForms();

} // namespace forms
