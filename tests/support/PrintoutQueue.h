#pragma once

#include <QByteArray>
#include <QProcess>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

/// A print server of the test's own, reached through a socket in the test's temporary folder and known to the
/// program alone, with one queue, the default printer, that writes every job it prints as a PDF.
///
///     if (const auto missing = PrintoutQueue::missing())
///         GTEST_SKIP() << *missing;
///     PrintoutQueue queue;
///     queue.refuse();
class PrintoutQueue {
public:
    /// Why no server can be started here, when none can.
    static std::optional<QString> missing();

    /// Starts the server and adds the queue; throws when either fails.
    PrintoutQueue();
    ~PrintoutQueue();
    PrintoutQueue(const PrintoutQueue&) = delete;
    PrintoutQueue& operator=(const PrintoutQueue&) = delete;

    QString name() const { return "Etiquetas"; }

    /// The queue refuses new jobs, until `accept`; `reason` is what the one who stopped it says.
    void refuse(const QString& reason = {});
    void accept();
    /// The queue keeps new jobs without printing them, until `resume`.
    void pause();
    void resume();
    /// The queue is deleted.
    void remove();
    /// The server ends.
    void stop();

    /// The PDFs printed so far, oldest first, once no job is waiting or printing (up to half a minute).
    QStringList printed() const;
    /// The jobs that the queue holds but has not printed.
    int waiting() const;

    /// The size of each page of a PDF, in points.
    static std::vector<QSizeF> pageSizes(const QString& pdf);

private:
    void start(const QString& socket);
    /// Stops the server and takes away what it left outside the test's folder.
    void tidy();
    void run(const QString& tool, const QStringList& arguments) const;

    QByteArray m_previousServer = qEnvironmentVariableIsSet("CUPS_SERVER") ? qgetenv("CUPS_SERVER") : QByteArray();
    QTemporaryDir m_folder;
    QString m_instance;
    QProcess m_server;
};
