#include "articles/replication/ModGruposEmp.h"

#include "app/Connections.h"
#include "app/Logs.h"
#include "app/Settings.h"
#include "articles/replication/GroupConnection.h"
#include "articles/replication/ReplicatedTables.h"
#include "articles/replication/RowStatements.h"
#include "db/DB_Dll.h"
#include "platform/data/ConnectionPassword.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/os/Folders.h"

#include <QScopeGuard>

namespace {

/// In the order of their positions in a destination's mask.
enum class Verb { Insert, Update, Delete };

struct Destination {
    /// Empty for the company group's.
    QString server = {};
    QString database = {};
    QString mask = "111";

    bool allows(Verb verb) const { return mask.mid(static_cast<int>(verb), 1) == u"1"; }
};

struct Statements {
    Verb verb = Verb::Update;
    QStringList texts = {};
};

/// False when the operator wants no further destination served.
bool attempt(const std::function<void()>& step) {
    return runStep(reportedAs("ActualizaGEmpresas"), step) != StepResult::Aborted;
}

QString required(const Recordset& point, const QString& column) {
    if (point[column].isNull())
        throw Error(errors::kTypeMismatch,
                    "Falta el dato " + column + " del Punto de ventas " + point["Descripcion"].toText());
    return point[column].toText().trimmed();
}

/// Nothing, after telling the operator, when the point's database does not open.
std::optional<Destination> reach(const Recordset& point) {
    const QString server = required(point, "Server");
    const Destination destination{.server = NombreServidor(server), .database = required(point, "Dbname")};
    if (!ConexionBaseRemota({.server = server,
                             .database = destination.database,
                             .login = destination.database,
                             .password = connectionPassword(destination.server, destination.database),
                             .pointOfSale = required(point, "Codigo")})) {
        showMessage("No se pudo conectar al Punto de ventas " + point["Descripcion"].toText(), Icon::Information,
                    "Aviso al operador");
        return std::nullopt;
    }
    gBaseRemota().close();
    return destination;
}

Statements statementsFor(const Destination& destination, const ChangedRows& rows, Change change) {
    if (change == Change::Deleted && destination.allows(Verb::Delete))
        return {Verb::Delete, {rows.deletion()}};
    if (change != Change::Stored)
        return {};
    const Recordset held = rows.heldBy(gBaseGrupo());
    if (held.Eof() && destination.allows(Verb::Insert))
        return {Verb::Insert, rows.inserts(gBaseGrupo())};
    if (!held.Eof() && destination.allows(Verb::Update))
        return {Verb::Update, rows.update(held)};
    return {};
}

void send(Verb verb, const QString& statement) {
    DB_Dll& base = gBaseGrupo();
    const SqlOutcome outcome = base.EjecutaConsultaSQL(statement);
    if (outcome)
        return;
    gCartel().CartelCerrar();
    if (verb == Verb::Insert) {
        showMessage("Error en base de datos " + outcome.description(), Icon::Information, "Atencion");
        return;
    }
    RegistraErrorSQL(statement, os::programName() + u'/' + base.gServidor, outcome.nativeError(),
                     outcome.description());
    showMessage(outcome.description() + "\r\nNo se pudo actualizar la base de datos " + base.gDBName +
                    " Server: " + base.gServidor,
                Icon::Critical, "Atención");
}

/// Whatever throws does so before the first statement is sent, so a retry repeats no write.
void serve(const Destination& destination, const ChangedRows& rows, Change change) {
    const auto disconnect = qScopeGuard([] { gBaseGrupo().close(); });
    ConectarServidorGrupo(destination.server, destination.database);
    const Statements statements = statementsFor(destination, rows, change);
    for (const QString& statement : statements.texts)
        send(statements.verb, statement);
}

bool servePointsOfSale(const ChangedRows& rows, Change change) {
    Recordset points;
    const bool goesOn = attempt([&] {
        points = gBase().query("SELECT * FROM X_KS_TPV WITH (NOLOCK) WHERE INTERNET = 0 AND BAJA = 0 ORDER BY CODIGO");
    });
    if (!points.isOpen())
        return goesOn;

    const auto servePoint = [&] {
        if (const auto destination = pointOfSaleTakes(points, rows.table()) ? reach(points) : std::nullopt)
            serve(*destination, rows, change);
    };
    for (; !points.Eof(); points.MoveNext()) {
        if (!attempt(servePoint))
            return false;
    }
    return true;
}

} // namespace

void ActualizaGEmpresas(const QString& Tabla, Change Operacion, const std::vector<Value>& Valores,
                        const QString& Condicion) {
    std::optional<ChangedRows> rows;
    attempt([&] { rows.emplace(Tabla, Valores, Condicion); });
    if (!rows || !servePointsOfSale(*rows, Operacion))
        return;
    attempt([&] {
        if (GrupoReplicaTabla(rows->table()))
            serve({.mask = Cfg("GRP_Tipos")}, *rows, Operacion);
    });
}
