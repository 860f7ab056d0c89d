#include "faena-bench/Capture.h"

#include "db/DB_Dll.h"
#include "faena-bench/Launch.h"
#include "faena-bench/Rig.h"
#include "platform/data/embedded/Embedded.h"
#include "support/WatchedDriver.h"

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

} // namespace

QStringList capturedBatches(const std::function<void()>& setUp, const std::function<void()>& work) {
    Tape tape;
    gBase().gCnn.Close();
    gBase().gCnn.setDriverFactory(WatchedDriver::factory([&tape](const QString& batch) -> std::optional<BatchResult> {
        if (tape.on)
            tape.batches << batch;
        return std::nullopt;
    }));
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
