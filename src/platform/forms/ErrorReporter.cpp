#include "platform/forms/ErrorReporter.h"

#include "platform/os/Files.h"
#include "platform/os/UtilSistema.h"
#include "platform/text/Codes.h"

#include <QCoreApplication>
#include <QDateTime>

#include <array>
#include <cstdio>

namespace {

constexpr int kSharedModulesMark = 2;

/// By `Answer`.
constexpr std::array kAnswerWords{"", "", "Cancelar", "Abortar", "Reintentar", "Ignorar", "Sí", "No"};

QString logFolder() {
    for (const char* variable : {"TEMP", "TMP"}) {
        if (const QString folder = qEnvironmentVariable(variable).trimmed(); !folder.isEmpty())
            return folder;
    }
    return UtilSistema::CarpetaSistema();
}

QString sharedLogPath() {
    return Utilidades::RutaConBarra(logFolder()) + kErrorLogName;
}

QString logLine(const QString& routinePart, QString message, Answer answer) {
    message.replace("\r\n", " ").replace(u'\r', u' ').replace(u'\n', u' ');
    return QDateTime::currentDateTime().toString("MM-dd-yyyy HH:mm:ss") + " Rutina: " + routinePart.trimmed() +
           " Mensaje " + message.trimmed() + " Respondió : " + kAnswerWords.at(static_cast<size_t>(answer));
}

/// A log that cannot be written there, such as another user's link in a shared temporary folder, gives its line and
/// the reason to the standard error: no message box is left to tell it.
void appendQuietly(const QString& path, const QString& line) {
    try {
        os::appendLine(path, line);
    } catch (const Error& failure) {
        std::fprintf(stderr, "%s\n%s\n", failure.description().toLocal8Bit().constData(),
                     line.toLocal8Bit().constData());
    }
}

} // namespace

Answer ErrorReporter::report(const Error& error, const QString& routine, Buttons buttons) const {
    if (error.number() == 0)
        return Answer::None;
    const QString message =
        "Ha ocurrido el Siguiente Error (" + QString::number(error.number()) + ") " + error.description().trimmed();
    const QString routinePart = routine.isEmpty() ? QString() : " - " + routine;
    const QString source = error.source().isEmpty() ? QCoreApplication::applicationName() : error.source();
    const QString title = source + routinePart + " Aviso al operador!!! - " + QString::number(mark) + u' ';

    const Answer answer = showMessage({message, title, Icon::Critical, buttons});
    appendQuietly(logPath, logLine(routinePart, message, answer));
    return answer;
}

Answer ReportaError(const Error& CodErr, const QString& Rutina, Buttons Botones) {
    const ErrorReporter reporter{kSharedModulesMark, sharedLogPath()};
    return reporter.report(CodErr, Rutina, Botones);
}

void logError(const QString& routine, const QString& message) {
    appendQuietly(sharedLogPath(), logLine(routine, message, Answer::None));
}

ErrorDialog reportedAs(const QString& Rutina, Buttons Botones) {
    return [Rutina, Botones](const Error& error) { return ReportaError(error, Rutina, Botones); };
}
