#include "support/PlantTest.h"

#include "app/Connections.h"
#include "db/LaunchString.h"
#include "platform/forms/Events.h"
#include "platform/forms/Look.h"
#include "startup/Startup.h"

void PlantTest::SetUp() {
    // A box that waits for the operator inside a transaction keeps the write lock from every other station.
    boxes.forbidWhile(
        [] {
            return gBase().gCnn.inTransaction() || gBaseEstadisticas().gCnn.inTransaction() ||
                   gBaseRemota().gCnn.inTransaction();
        },
        "a transaction is open");
    InicioSistema({launchString()});
}

void PlantTest::TearDown() {
    stopProgram();
}

void PlantTest::setSetting(const QString& key, const Value& value, const QString& aux) {
    ASSERT_TRUE(GrabaDfg(key, value, {.ValorAux = aux, .Recortar = false})) << key;
    CargarConfiguracion();
}

void PlantTest::logInAsClerk() {
    stopProgram();
    InicioSistema({launchString(kUser, kUserPassword)});
}

void PlantTest::stopProgram() {
    // Screens go first: one may write as it closes.
    forms::revokeExit();
    ui::closeScreens();
    closeConnections();
    gState() = {};
    gSettings() = {};
    gSSConfidencialidad() = false;
    forms::setFocusColour(Qt::white);
    UsuarioLogeado().clear();
    PasswordUsuario().clear();
}

QString PlantTest::launchString(const QString& user, const QString& password) {
    return LaunchString{.server = kServer, .database = kDatabase, .user = user, .password = password}.toText();
}
