// Any text must go through the scanner, the parser, the translator and SQLite and end in rows or in error entries.

#include "platform/data/embedded/Session.h"
#include "platform/tsql/Parser.h"
#include "platform/tsql/Scanner.h"

#include <algorithm>

namespace {

constexpr int kTimeoutSeconds = 1;
// The view is a batch of its own.
constexpr const char* kFixture[] = {R"(
    CREATE TABLE t (id int IDENTITY(1, 1) PRIMARY KEY, s nvarchar(8), n int, k decimal(18, 4), m money, d datetime,
                    b bit DEFAULT 0, f float, x ntext, i image)
    CREATE TABLE u (c char(4) NOT NULL PRIMARY KEY, n int REFERENCES t (id)))",
                                    "CREATE VIEW v AS SELECT t.*, c FROM t LEFT JOIN u ON LTRIM(c) = LTRIM(s);", R"(
    INSERT t (s, n, k, m, d, f, x) VALUES ('ñu ', 7, 112.5, 3, '31/12/2024 10:30', 0.1, 'a'), (' 1', 0, NULL, -1, '', 1e300, '')
    INSERT u VALUES ('1', 1))"};

void makeFixture(std::optional<embedded::Session>& session) {
    session.emplace("fuzz", ":memory:");
    for (const char* batch : kFixture) {
        if (!session->execute(batch, 0).errors.empty())
            qFatal("the fixture was refused");
    }
}

void rewrite(const QString& text) {
    tsql::replaceKeyword(text, "ORDER BY", "");
    tsql::replaceIdentifier(text, "t", "u");
    for (const QString& item : tsql::splitAtCommas(text))
        tsql::splitAlias(item);
    tsql::guardCondition(text);
    tsql::splitSelect(text);
}

/// Nothing for a syntax error.
std::optional<tsql::Block> parsed(const QString& text) {
    try {
        return tsql::parseBatch(text);
    } catch (const tsql::SqlError&) {
        return std::nullopt;
    }
}

bool isQuery(const tsql::Statement& statement) {
    return std::holds_alternative<tsql::Query>(statement.action);
}

void run(const QString& text, const tsql::Block& batch) {
    // Making the fixture takes far longer than a query, so it lasts until a batch may have changed it.
    static std::optional<embedded::Session> session;
    if (!session)
        makeFixture(session);

    for (const DbError& error : session->execute(text, kTimeoutSeconds).errors) {
        // SQLite could not read what the translator wrote.
        if (error.NativeError == static_cast<int>(tsql::Refusal::Unsupported) &&
            (error.Description.endsWith("syntax error).") || error.Description.contains("(unrecognized token")))
            qFatal("%s", qPrintable(error.Description));
    }
    if (!std::all_of(batch.statements.begin(), batch.statements.end(), isQuery))
        session.reset();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const QString text = QString::fromUtf8(data, static_cast<qsizetype>(size));
    rewrite(text);
    if (const auto batch = parsed(text))
        run(text, *batch);
    return 0;
}
