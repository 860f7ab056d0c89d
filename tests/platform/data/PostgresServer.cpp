#include "PostgresServer.h"

#include "platform/data/ConnectionString.h"
#include "platform/os/Files.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QTcpServer>

#include <csignal>
#include <pwd.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int kPatienceMs = 120'000;

QString serverProgram(const QString& name) {
    const QDir versions("/usr/lib/postgresql");
    const QStringList installed = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    return installed.isEmpty() ? name : versions.filePath(installed.first() + "/bin/" + name);
}

/// PostgreSQL refuses to run as root.
const passwd* standInForRoot() {
    return geteuid() == 0 ? getpwnam("nobody") : nullptr;
}

} // namespace

quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

PostgresServer::PostgresServer() : m_folder(folderThatOthersEnter("postgres")), m_port(closedPort()) {
    // The system's driver settings have it write a log of every connection into /tmp, whatever $TMPDIR says.
    os::replaceFile(m_folder.filePath("odbcinst.ini"),
                    "[PostgreSQL Unicode]\nDriver=psqlodbcw.so\nDebug=0\nCommLog=0\n");
    qputenv("ODBCSYSINI", QFile::encodeName(m_folder.path()));
    os::replaceFile(m_folder.filePath("password"), kPassword);
    if (const passwd* user = standInForRoot()) {
        for (const QString& path : {m_folder.path(), m_folder.filePath("password")}) {
            if (chown(qPrintable(path), user->pw_uid, user->pw_gid) != 0)
                throw std::runtime_error("cannot hand the folder to the server's user");
        }
    }

    QProcess init;
    launch(init, "initdb",
           {"-D", "data", "-U", "faena", "--pwfile=password", "--auth=scram-sha-256", "-E", "UTF8", "--locale=C",
            "--no-sync"});
    if (!init.waitForFinished(kPatienceMs) || init.exitCode() != 0)
        throw std::runtime_error("initdb failed: " + init.readAll().toStdString());

    launch(m_server, "postgres", {"-D", "data", "-F", "-h", "127.0.0.1", "-k", "", "-p", QString::number(m_port)});
    for (QByteArray log; !log.contains("ready to accept connections"); log += m_server.readAll()) {
        if (!m_server.waitForReadyRead(kPatienceMs))
            throw std::runtime_error("postgres did not start: " + log.toStdString());
    }
}

PostgresServer::~PostgresServer() {
    if (m_server.state() == QProcess::Running)
        kill(static_cast<pid_t>(m_server.processId()), SIGQUIT);
    m_server.waitForFinished(kPatienceMs);
}

QString PostgresServer::connectionString() const {
    return QString(
               "PROVIDER=SQLOLEDB;Server=127.0.0.1;Database =postgres;UId=faena;Pwd=%1;Port=%2;BoolsAsChar=0;CommLog=0")
        .arg(ConnectionString::quote(kPassword))
        .arg(m_port);
}

void PostgresServer::launch(QProcess& process, const QString& program, const QStringList& arguments) const {
    const passwd* user = standInForRoot();
    process.setChildProcessModifier([user] {
        if (user && (setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0))
            _exit(1);
        prctl(PR_SET_PDEATHSIG, SIGQUIT);
    });
    process.setWorkingDirectory(m_folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(serverProgram(program), arguments);
}
