#pragma once

#include "platform/forms/Guards.h"

#include <optional>

class Lbf_CtrlDisplay;

/// The progress banner: three lines of text, an animation and an optional cancel button.
class Dll_Display {
public:
    /// A line that is left out keeps its text.
    using Line = std::optional<QString>;

    /// `lines` are the first texts, which the banner shows as it opens.
    void CartelInicio(const QString& Titulo, bool PermiteCancelar = false, const QStringList& lines = {});
    /// Sets the lines and lets the event loop run, at most every 50 ms, so it may be called for every row.
    /// True from the moment the operator has pressed the cancel button until the banner is closed.
    bool CartelMostrar(const Line& L1 = {}, const Line& L2 = {}, const Line& L3 = {});
    /// Shows a bar of `done` out of `total`; a `total` of 0 shows work under way whose end is not known. The bar
    /// stays hidden until this is first called, and its change is painted at the next `CartelMostrar`.
    void CartelAvance(qint64 done, qint64 total);
    void CartelCerrar();
    void Siempre_Visible(bool onTop);

    bool isOpen() const;

    /// While a statement waits for another station's lock: the pointer is busy and the banner, opened for it or
    /// already open, says to wait. Lets no handler of the operator's run.
    void showLockWait(bool waiting);

private:
    Lbf_CtrlDisplay& window();
    /// Opens the window and waits until it can be seen, running no handler of the operator's.
    void openWindow(const QString& title, bool cancellable, const QStringList& lines = {});

    QPointer<QWidget> m_window;
    Pacer m_pacer;
    int m_updates = 0;
    /// What the lines said before a wait for a lock, when the banner was open already.
    std::optional<QStringList> m_linesBeforeWait;
    bool m_openedForWait = false;
};

/// The banner that the whole program shares.
Dll_Display& gCartel();

/// Keeps `gCartel()` open for a scope.
class Banner {
public:
    explicit Banner(const QString& title, bool cancellable = false, const QStringList& lines = {}) {
        gCartel().CartelInicio(title, cancellable, lines);
    }
    ~Banner() { gCartel().CartelCerrar(); }
    Q_DISABLE_COPY_MOVE(Banner)
};
