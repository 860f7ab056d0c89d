#include "app/Siblings.h"

#include "app/ProgramState.h"
#include "db/DB_Dll.h"
#include "db/LaunchString.h"
#include "db/LoggedUser.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/os/Folders.h"
#include "platform/os/Process.h"

namespace {

QString programPathOf(QString entry) {
    constexpr QStringView kPrefix = u"SHELL:";
    if (entry.startsWith(kPrefix, Qt::CaseInsensitive))
        entry.remove(0, kPrefix.size());
    entry.replace(u'\\', u'/');
    if (!entry.contains(u'/'))
        return os::programFile(entry);
    return os::findFile(entry.startsWith(u'/') ? "/" : ".", entry).value_or(entry);
}

QString launchStringFor(const QString& parameter) {
    const DB_Dll& base = gBase();
    const bool unmarkedOracle = base.isOracle() && !base.gServidor.contains(u'#');
    return LaunchString{.server = unmarkedOracle ? '#' + base.gServidor : base.gServidor,
                        .database = base.gDBName,
                        .user = UsuarioLogeado(),
                        .password = PasswordUsuario(),
                        .mode = parameter.sliced(parameter.indexOf(u' ') + 1),
                        .loggedUser = UsuarioLogeado(),
                        .cashDesk = gState().Caja}
        .toText();
}

} // namespace

bool MenuExes(const QString& programa, const QString& parametro) {
    const StepResult result = runStep(reportedAs("MenuExes"),
                                      [&] { os::startProgram(programPathOf(programa), {launchStringFor(parametro)}); });
    if (result == StepResult::Ignored)
        showMessage("Opcion no Implementada!\rComuniquese con su proveedor de sistemas", Icon::Critical, "Atención");
    return result == StepResult::Done;
}
