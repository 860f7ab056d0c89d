#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "db/DB_Dll.h"

namespace articles {

/// Runs a statement by itself. When the database refuses it, shows why and answers false.
inline bool runOrTell(const QString& statement) {
    const SqlOutcome outcome = gBase().EjecutaConsultaSQL(statement);
    if (!outcome)
        showMessage(outcome.description(), Icon::None);
    return static_cast<bool>(outcome);
}

} // namespace articles
