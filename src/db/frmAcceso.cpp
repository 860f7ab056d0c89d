#include "db/frmAcceso.h"

#include "db/LaunchString.h"
#include "db/LoggedUser.h"
#include "db/RegisteredConnections.h"
#include "db/Registration.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Look.h"
#include "platform/forms/Units.h"
#include "platform/os/ArchivoIni.h"
#include "platform/os/FileUtilities.h"
#include "platform/os/Folders.h"
#include "platform/os/Shortcut.h"
#include "platform/text/Codes.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>

#include <array>

using namespace forms;

namespace {

constexpr const char* kHint = "hint";
constexpr int kHintColour = 2;
const QColor kBandColour(0, 0, 255);

/// The hint is the box's real text, selected so that typing replaces it.
void MensajeInicial(QLineEdit* box) {
    const QString hint = box->property(kHint).toString();
    if (box->text() != hint && !isBlank(box->text()))
        return;
    box->setText(hint);
    setColours(*box, {}, colour(kHintColour));
    box->setSelection(static_cast<int>(hint.size()), -static_cast<int>(hint.size()));
}

QString webAddress() {
    QString address = "https://www.kemotal.example";
    ignoringErrors("webAddress",
                   [&] { address = ArchivoIni::LeerValor(ArchivoIni::kSuiteStore, "Suite", "PaginaWeb", address); });
    return address;
}

QLabel* webLink() {
    const QString address = webAddress();
    QLabel* link = label("Label8", address);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    setColours(*link, {}, kBandColour);
    link->setAlignment(Qt::AlignCenter);
    link->setCursor(Qt::UpArrowCursor);
    return link;
}

QLabel* brand() {
    QLabel* name = label("Label7", "KEMO TAL");
    name->setFont(QFont("Tahoma", 24, QFont::Bold));
    name->setAlignment(Qt::AlignCenter);
    return name;
}

QFrame* separator() {
    auto* line = named("Line1", new QFrame);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

QPushButton* prominent(QPushButton* command) {
    setBold(*command);
    command->setMinimumWidth(scaled(1590));
    return command;
}

} // namespace

std::optional<ConnectionChoice> askConnection(const QString& server, const QString& database) {
    frmAcceso dialog;
    dialog.fill(server, database);
    dialog.showModal();
    return dialog.choice();
}

frmAcceso::frmAcceso() : Form("frmAcceso", "Control de Acceso") {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setDesignSize(8685, 4695);
    m_connect = prominent(button("bcAceptar", "&Conectar", [this] { accept(); }));
    QPushButton* cancel = prominent(button("bcCancelar", "C&ancelar", [this] { hide(); }));

    QLayout* body = column({heading(), grow(row({grow(loginBoxes(), 4), grow(connectionList(), 3)})), separator(),
                            row({stretch, m_connect, cancel, stretch})});
    body->setContentsMargins(scaled(240), 0, scaled(240), scaled(150));
    // Without a title bar, only this outline sets the dialog off from what lies behind it.
    auto* outline = new QFrame;
    outline->setFrameStyle(QFrame::Box | QFrame::Plain);
    outline->setLayout(column({notice("Label1(2)", "Control de Acceso", Qt::black, Qt::white), grow(body)}));
    outline->layout()->setContentsMargins({});
    setLayout(column({outline}));
    layout()->setContentsMargins({});
    tabOrder({m_user, m_password, m_database, m_server, m_platform, m_port, m_connect, cancel, m_connections,
              findChild<QWidget*>("CmdRegistrar"), findChild<QWidget*>("CmdLineaComando")});
    onKey(Qt::Key_Escape, [this] { hide(); });
}

QLayout* frmAcceso::heading() {
    QLabel* link = webLink();
    link->installEventFilter(this);
    QLayout* lines = column({brand(), row({stretch, link, stretch})});
    lines->setSpacing(0);
    return lines;
}

QLayout* frmAcceso::loginBoxes() {
    const QString databaseHint = "ingrese el nombre de la base de datos";
    const QString serverHint = "ingrese el nombre del servidor e instancia";
    m_user = hintedBox("TxtUserId", "Ingrese el usuario", "Ingrese el nombre de usuario");
    m_password = hintedBox("TxtUserPassword", "", "Ingrese la contraseña");
    m_password->setEchoMode(QLineEdit::Password);
    m_database = hintedBox("TxtDbName", databaseHint, databaseHint);
    m_server = hintedBox("TxtServidor", serverHint, serverHint);
    m_server->setMinimumWidth(m_server->fontMetrics().horizontalAdvance(serverHint + "MM"));
    for (QLineEdit* box : {m_password, m_database, m_server})
        on(box, &QLineEdit::textChanged, this, [box] { MensajeInicial(box); });
    m_platform = dropList("CboPlataformaDB", {"SQL Server", "ORACLE"});
    m_port = textBox("TxtPuerto", 735);
    m_port->setText("1433");
    m_port->setToolTip("Ingrese el Puerto ");

    return column({notice("Label1(0)", "AUTENTICACION", kBandColour, Qt::white),
                   panel("framAcceso", fields({{label("Label2", "Usuario"), m_user},
                                               {label("Label3", "Contraseña"), m_password},
                                               {label("Label4", "Base de datos"), m_database},
                                               {label("Label5", "Servidor"), m_server},
                                               {label("Label6", "Plataforma"), row({grow(m_platform), m_port})}})),
                   stretch});
}

QLayout* frmAcceso::connectionList() {
    m_connections = named("lstBases", new QListWidget);
    m_connections->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    on(m_connections, &QListWidget::currentRowChanged, this, [this] { AsignarDatosBase(); });
    on(m_connections, &QListWidget::clicked, this, [this] { AsignarDatosBase(); });
    on(m_connections, &QListWidget::doubleClicked, this, [this] {
        AsignarDatosBase();
        accept();
    });
    return column({notice("Label1(1)", "Conexiones registradas", kBandColour, Qt::white), grow(m_connections),
                   row({button("CmdRegistrar", "&Registrar", [this] { registerTyped(); }),
                        grow(button("CmdLineaComando", "Crear Acceso &Directo", [this] { createShortcut(); }))})});
}

QLineEdit* frmAcceso::hintedBox(const QString& name, const QString& hint, const QString& toolTip) {
    QLineEdit* box = textBox(name);
    box->setProperty(kHint, hint);
    box->setToolTip(toolTip);
    box->installEventFilter(this);
    return box;
}

void frmAcceso::fill(const QString& server, const QString& database) {
    load();
    m_database->setText(database);
    m_server->setText(server);
    m_user->setText(UsuarioLogeado());
    m_password->setText(PasswordUsuario());
}

std::optional<ConnectionChoice> frmAcceso::choice() const {
    if (!m_accepted)
        return std::nullopt;
    return ConnectionChoice{m_server->text(), m_database->text(), m_platform->currentIndex() > 0};
}

void frmAcceso::Form_Load() {
    llenarlist();
    for (QLineEdit* box : {m_user, m_password, m_database, m_server})
        MensajeInicial(box);
    m_user->setFocus();
}

bool frmAcceso::Form_KeyDown(const QKeyEvent& key) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const std::array<QWidget*, 5> path{m_user, m_password, m_database, m_server, m_connect};
    const auto* const here = std::find(path.begin(), path.end() - 1, focusWidget());
    if (enter && *here != m_connect) {
        here[1]->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Passing through the list with Tab must not wipe what was typed.
    const bool character = !key.text().isEmpty() && key.text().front().isPrint();
    const bool arrow = key.key() == Qt::Key_Up || key.key() == Qt::Key_Down;
    if (focusWidget() == m_connections && (enter || character || arrow))
        AsignarDatosBase();
    return false;
}

bool frmAcceso::eventFilter(QObject* watched, QEvent* event) {
    if (auto* box = qobject_cast<QLineEdit*>(watched); box && event->type() == QEvent::FocusIn) {
        MensajeInicial(box);
        // Again after the click that brought the focus, which drops the selection.
        later(box, [box] { MensajeInicial(box); });
    } else if (auto* link = qobject_cast<QLabel*>(watched); link && event->type() == QEvent::MouseButtonRelease) {
        AbrirDocumento(link->text());
    }
    return Form::eventFilter(watched, event);
}

void frmAcceso::llenarlist() {
    m_connections->clear();
    runStep(reportedAs("FormLoad"), [this] {
        for (const RegisteredConnection& connection : registeredConnections())
            m_connections->addItem(connection.name);
    });
    m_connections->setCurrentRow(0);
}

void frmAcceso::AsignarDatosBase() {
    const QListWidgetItem* selected = m_connections->currentItem();
    const auto connection = selected ? DatosBase(selected->text()) : std::nullopt;
    if (!connection)
        return;
    QString server = connection->server;
    if (server.contains(u':')) {
        m_lastPort = server.section(u':', 1);
        server = server.section(u':', 0, 0).toUpper().trimmed();
    }
    m_server->setText(server);
    m_database->setText(connection->database);
    m_port->setText(m_lastPort);
    m_user->clear();
    m_password->clear();
}

void frmAcceso::registerTyped() {
    if (isRegistered({m_server->text(), m_database->text()})) {
        showMessage("La conexion que intenta registrar ya existe ", Icon::Information, "Atencion");
        return;
    }
    for (QLineEdit* box : {m_server, m_user, m_password, m_database})
        box->setText(box->text().trimmed());
    if (registerConnection({m_server->text(), m_database->text(), m_user->text(), m_password->text()}))
        llenarlist();
}

void frmAcceso::createShortcut() {
    const QString title = "Acceso Directo";
    const QString programTitle = QApplication::applicationName().trimmed();
    const QString name = programTitle.isEmpty() ? os::programName() : programTitle;
    if (QFileInfo::exists(os::shortcutPath(name))) {
        showMessage("El acceso directo ya existe.", Icon::Information, title);
        return;
    }
    const QString launchString = LaunchString{
        .server = m_server->text(),
        .database = m_database->text(),
        .user = m_user->text(),
        .cashDesk = {}}.toText();
    if (tellingErrors([&] { os::createShortcut(name, os::programPath(), launchString); }, Icon::Critical, "Error",
                      "Se ha producido un error: "))
        showMessage("Acceso directo creado correctamente en el escritorio.", Icon::Information, title);
}

void frmAcceso::accept() {
    UsuarioLogeado() = m_user->text();
    PasswordUsuario() = m_password->text();
    m_accepted = true;
    if (!hasConnectionsFile())
        registerTyped();
    hide();
}
