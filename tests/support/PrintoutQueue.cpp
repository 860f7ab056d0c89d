#include "support/PrintoutQueue.h"

#include "platform/os/Files.h"
#include "support/Unprivileged.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cups/cups.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int kPatienceMs = 30'000;
constexpr auto kPdfModel = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
constexpr auto kPdfBackend = "/usr/lib/cups/backend/cups-pdf";
// The PDF backend reads its settings from the system's folder alone, one file for each of its device names.
constexpr auto kPdfSettings = "/etc/cups/cups-pdf-%1.conf";

QString tool(const QString& name) {
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin"});
}

/// Removes the settings that a test process killed before it could tidy left in the system's folder.
void removeSettingsOfEndedTests() {
    static const QRegularExpression kOurs("^cups-pdf-faena(\\d+)\\.conf$");
    for (const QString& name : QDir("/etc/cups").entryList({"cups-pdf-faena*.conf"}, QDir::Files)) {
        const QRegularExpressionMatch match = kOurs.match(name);
        if (match.hasMatch() && ::kill(match.captured(1).toInt(), 0) != 0 && errno == ESRCH)
            QFile::remove("/etc/cups/" + name);
    }
}

} // namespace

std::optional<QString> PrintoutQueue::missing() {
    if (tool("cupsd").isEmpty())
        return "cupsd is not installed (package cups)";
    if (!QFile::exists(kPdfBackend) || !QFile::exists(kPdfModel))
        return "the PDF printer is not installed (package printer-driver-cups-pdf)";
    // The PDF printer writes only as root, and reads its settings from the system's folder.
    if (geteuid() != 0)
        return "the PDF printer works only for root";
    return std::nullopt;
}

// The print filters run as an account of their own, which must enter the folder.
PrintoutQueue::PrintoutQueue()
    : m_folder(folderThatOthersEnter("cups")),
      m_instance("faena" + QString::number(QCoreApplication::applicationPid())) {
    removeSettingsOfEndedTests();
    const QDir folder(m_folder.path());
    // The print filters run as a user of their own, who must reach the model and the jobs.
    QFile::setPermissions(folder.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    for (const char* sub : {"conf", "conf/ppd", "spool", "spool/tmp", "cache", "state", "log", "out"})
        folder.mkdir(sub);
    const QString socket = folder.filePath("cups.sock");
    os::replaceFile(folder.filePath("conf/cupsd.conf"), QString(R"(Listen %1
LogLevel info
DefaultAuthType None
Browsing No
WebInterface No
MaxJobs 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
)")
                                                            .arg(socket)
                                                            .toUtf8());
    os::replaceFile(folder.filePath("conf/files.conf"), QString(R"(ServerRoot %1/conf
RequestRoot %1/spool
TempDir %1/spool/tmp
CacheDir %1/cache
StateDir %1/state
AccessLog %1/log/access_log
ErrorLog %1/log/error_log
PageLog %1/log/page_log
Printcap %1/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
)")
                                                            .arg(folder.path())
                                                            .toUtf8());
    os::replaceFile(QString(kPdfSettings).arg(m_instance),
                    QString("Out %1\nSpool %2\nLog %3\n")
                        .arg(folder.filePath("out"), folder.filePath("log"), folder.filePath("log"))
                        .toUtf8());

    try {
        start(socket);
    } catch (...) {
        tidy();
        throw;
    }
}

void PrintoutQueue::start(const QString& socket) {
    const QDir folder(m_folder.path());
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    cupsSetServer(qPrintable(socket));
    m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(tool("cupsd"),
                   {"-f", "-c", folder.filePath("conf/cupsd.conf"), "-s", folder.filePath("conf/files.conf")});
    for (QDeadlineTimer deadline(kPatienceMs); !QFile::exists(socket); QThread::msleep(20)) {
        if (deadline.hasExpired() || m_server.waitForFinished(0))
            throw std::runtime_error("cupsd did not start: " + m_server.readAll().toStdString());
    }
    run("lpadmin", {"-p", name(), "-E", "-v", "cups-pdf:/" + m_instance, "-P", kPdfModel});
    run("lpadmin", {"-d", name()});
}

PrintoutQueue::~PrintoutQueue() {
    tidy();
}

void PrintoutQueue::tidy() {
    stop();
    QFile::remove(QString(kPdfSettings).arg(m_instance));
    if (m_previousServer.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", m_previousServer);
    cupsSetServer(nullptr);
}

void PrintoutQueue::refuse(const QString& reason) {
    run("cupsreject", reason.isEmpty() ? QStringList{name()} : QStringList{"-r", reason, name()});
}

void PrintoutQueue::accept() {
    run("cupsaccept", {name()});
}

void PrintoutQueue::pause() {
    run("cupsdisable", {name()});
}

void PrintoutQueue::resume() {
    run("cupsenable", {name()});
}

void PrintoutQueue::remove() {
    run("lpadmin", {"-x", name()});
}

void PrintoutQueue::stop() {
    if (m_server.state() == QProcess::Running) {
        kill(static_cast<pid_t>(m_server.processId()), SIGTERM);
        m_server.waitForFinished(kPatienceMs);
    }
}

int PrintoutQueue::waiting() const {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, qPrintable(name()), 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    return std::max(count, 0);
}

QStringList PrintoutQueue::printed() const {
    for (QDeadlineTimer deadline(kPatienceMs); waiting() > 0 && !deadline.hasExpired();)
        QThread::msleep(50);
    const QDir out(QDir(m_folder.path()).filePath("out"));
    QStringList pdfs;
    for (const QFileInfo& file : out.entryInfoList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed))
        pdfs << file.filePath();
    return pdfs;
}

std::vector<QSizeF> PrintoutQueue::pageSizes(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {"-f", "1", "-l", "9999", pdf});
    if (!info.waitForFinished(kPatienceMs))
        throw std::runtime_error("cannot run pdfinfo");
    static const QRegularExpression size(R"(Page +\d+ size: +([\d.]+) x ([\d.]+) pts)");
    std::vector<QSizeF> sizes;
    for (auto match = size.globalMatch(QString::fromUtf8(info.readAllStandardOutput())); match.hasNext();) {
        const QRegularExpressionMatch page = match.next();
        sizes.emplace_back(page.captured(1).toDouble(), page.captured(2).toDouble());
    }
    return sizes;
}

void PrintoutQueue::run(const QString& name, const QStringList& arguments) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool(name), arguments);
    if (!process.waitForFinished(kPatienceMs) || process.exitCode() != 0)
        throw std::runtime_error((name + ' ' + arguments.join(' ') + ": ").toStdString() +
                                 process.readAll().toStdString());
}
