#pragma once

#include <QString>

#include <vector>

namespace odbc {

struct BatchStep {
    enum class Kind { Statements, Begin, Commit, Rollback };

    Kind kind = Kind::Statements;
    QString text = {}; ///< of the statements
};

/// Cuts a batch at each BEGIN, COMMIT and ROLLBACK TRAN[SACTION]; what lies between them stays as it was written.
std::vector<BatchStep> splitAtTransactionCommands(const QString& batch);

} // namespace odbc
