#include "platform/forms/Application.h"

#include "platform/forms/Form.h"
#include "platform/forms/Icons.h"
#include "platform/forms/Look.h"

#include <QKeyEvent>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

constexpr int kFontPoints = 9;

bool takenByForm(QObject& receiver, const QEvent& event) {
    if (event.type() != QEvent::KeyPress || !receiver.isWidgetType())
        return false;
    auto* form = qobject_cast<Form*>(static_cast<QWidget&>(receiver).window());
    return form && form->previewKey(static_cast<const QKeyEvent&>(event));
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Faena");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    auto* spanish = new QTranslator(this);
    if (spanish->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(spanish);

    // The one style that follows a palette on every desktop, which the skins rely on.
    setStyle("Fusion");
    setFont(QFont(QStringList{"Liberation Sans", "Arial"}, kFontPoints));
    forms::applySkin(forms::kDefaultSkin);
    setWindowIcon(forms::icon(forms::Glyph::Program));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return takenByForm(*receiver, *event) || QApplication::notify(receiver, event);
    } catch (...) {
        forms::guarded([] { throw; });
        return true;
    }
}
