#include "faena-bench/Capture.h"

#include "db/DB_Dll.h"
#include "faena-bench/Launch.h"
#include "faena-bench/Rig.h"
#include "platform/data/embedded/Embedded.h"

#include <QRegularExpression>

namespace bench {
namespace {

/// No statement holds it.
constexpr QChar kBetween(0x1e);

/// The batches sent while it is on.
struct Tape {
    bool on = false;
    QStringList batches;
};

/// The program's own driver, which records on the tape.
class Recording : public Driver {
public:
    Recording(const Login& login, Tape& tape) : m_real(openDriver(login)), m_tape(tape) {}

    BatchResult execute(const QString& batch) override {
        if (m_tape.on)
            m_tape.batches << batch;
        return m_real->execute(batch);
    }
    bool inTransaction() const override { return m_real->inTransaction(); }
    QStringList tables() override { return m_real->tables(); }
    std::vector<Field> columns(const QString& table) override { return m_real->columns(table); }
    QString defaultDatabase() const override { return m_real->defaultDatabase(); }
    void setDefaultDatabase(const QString& name) override { m_real->setDefaultDatabase(name); }
    void setTimeout(int seconds) override { m_real->setTimeout(seconds); }
    void setReadUncommitted(bool on) override { m_real->setReadUncommitted(on); }

private:
    std::unique_ptr<Driver> m_real;
    Tape& m_tape;
};

} // namespace

QStringList capturedBatches(const std::function<void()>& setUp, const std::function<void()>& work) {
    Tape tape;
    gBase().gCnn.Close();
    gBase().gCnn.setDriverFactory([&tape](const Login& login) { return std::make_unique<Recording>(login, tape); });
    setUp();
    tape.on = true;
    work();
    tape.on = false;
    gBase().gCnn.Close();
    gBase().gCnn.setDriverFactory(openDriver);
    require(!tape.batches.isEmpty(), "the work sent no statement");
    return tape.batches;
}

QStringList storedDateQueries(const QString& database, const QStringList& queries) {
    static const QRegularExpression dates(R"(CONVERT\s*\(\s*NVARCHAR\s*,\s*([^,()]+?)\s*,\s*103\s*\))",
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression amounts(R"(ROUND\s*\(\s*([^,()]+?)\s*,\s*2\s*\))",
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList translated;
    for (const QString& query : queries)
        translated << embedded::explain(database, QString(query).replace(dates, "\\1").replace(amounts, "\\1")).sql;
    return translated;
}

void handOnStatements(const char* variable, const QStringList& statements) {
    handOn(variable, statements.join(kBetween).toUtf8());
}

QStringList handedOn(const char* variable) {
    const QStringList statements = qEnvironmentVariable(variable).split(kBetween, Qt::SkipEmptyParts);
    require(!statements.isEmpty(), QString("the bench hands on no statements in ") + variable);
    return statements;
}

} // namespace bench
