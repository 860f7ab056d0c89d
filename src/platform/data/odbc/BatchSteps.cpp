#include "platform/data/odbc/BatchSteps.h"

#include "platform/tsql/Scanner.h"

namespace odbc {
namespace {

BatchStep::Kind commandOf(const tsql::Token& first, const tsql::Token& second) {
    using enum BatchStep::Kind;
    if (!second.is("TRAN") && !second.is("TRANSACTION"))
        return Statements;
    if (first.is("BEGIN"))
        return Begin;
    if (first.is("COMMIT"))
        return Commit;
    return first.is("ROLLBACK") ? Rollback : Statements;
}

} // namespace

std::vector<BatchStep> splitAtTransactionCommands(const QString& batch) {
    const std::vector<tsql::Token> tokens = tsql::scan(batch);
    std::vector<BatchStep> steps;
    qsizetype start = -1; // of the statements since the last command
    const auto endStatements = [&](qsizetype end) {
        if (start >= 0)
            steps.push_back({BatchStep::Kind::Statements, batch.sliced(start, end - start)});
        start = -1;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const auto kind = i + 1 < tokens.size() ? commandOf(tokens[i], tokens[i + 1]) : BatchStep::Kind::Statements;
        if (kind != BatchStep::Kind::Statements) {
            endStatements(tokens[i].offset);
            steps.push_back({kind});
            ++i;
        } else if (start < 0 && !tokens[i].is(";")) {
            start = tokens[i].offset;
        }
    }
    endStatements(batch.size());
    return steps;
}

} // namespace odbc
