#include "platform/forms/Application.h"

#include "platform/data/LockWait.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/Form.h"
#include "platform/forms/Icons.h"
#include "platform/forms/Look.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QThread>
#include <QTranslator>

namespace {

constexpr int kFontPoints = 9;

bool takenByForm(QObject& receiver, const QEvent& event) {
    if (event.type() != QEvent::KeyPress || !receiver.isWidgetType())
        return false;
    auto* form = qobject_cast<Form*>(static_cast<QWidget&>(receiver).window());
    return form && form->previewKey(static_cast<const QKeyEvent&>(event));
}

/// Fusion, which follows a palette on every desktop, as the skins need. Its lists look the same with the focus and
/// without it, so that someone working by keyboard could not tell where the Tab key had left them.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle("Fusion") {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_Frame || !option->state.testFlag(State_HasFocus) ||
            !qobject_cast<const QAbstractItemView*>(widget))
            return;
        painter->save();
        painter->setPen(option->palette.color(QPalette::Highlight));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Faena");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    auto* spanish = new QTranslator(this);
    if (spanish->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(spanish);

    setStyle(new ProgramStyle);
    setFont(QFont(QStringList{"Liberation Sans", "Arial"}, kFontPoints));
    forms::applySkin(forms::kDefaultSkin);
    setWindowIcon(forms::icon(forms::Glyph::Program));
    // Windows belong to the application's thread; a connection of another one waits unseen. A statement may also
    // run after the application object has gone, as the program ends.
    const auto onWindowsThread = [] { return qApp && QThread::currentThread() == qApp->thread(); };
    data::setLockWaitObserver([onWindowsThread](bool waiting) {
        if (onWindowsThread())
            gCartel().showLockWait(waiting);
    });
    data::setServerCallObserver([onWindowsThread](bool busy) {
        if (!onWindowsThread())
            return;
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return takenByForm(*receiver, *event) || QApplication::notify(receiver, event);
    } catch (...) {
        forms::guarded([] { throw; });
        return true;
    }
}
