#include "db/Recovery.h"

#include "platform/tsql/Scanner.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kAttempts = 3;

constexpr std::array kWrites{"INSERT", "UPDATE", "DELETE", "MERGE",  "INTO",     "EXEC",    "EXECUTE", "CREATE",
                             "DROP",   "ALTER",  "GRANT",  "REVOKE", "TRUNCATE", "DECLARE", "SET"};

void askToKeepTrying(const DB_Dll& base) {
    const QString question = "\r\n\r\n\r\nSe perdio la conexion con la base de datos " + base.gDBName +
                             "\r\n Servidor " + base.gServidor +
                             "\r\n\r\nElija SI para reintentar conectarse"
                             "\r\nElija NO para cerrar la aplicacion\r\n\r\n\r\n";
    // A stray Escape must not end the program, and with it whatever the screens hold.
    if (showMessage({.text = question,
                     .title = "AVISO AL OPERADOR",
                     .icon = Icon::Critical,
                     .buttons = Buttons::YesNo,
                     .dismissible = false}) != Answer::Yes)
        endProgram();
}

} // namespace

Recovery::Recovery(DB_Dll& base, Policy policy, bool repeatable)
    : m_base(base), m_policy(policy), m_count(policy == Policy::Recordset ? kAttempts - 1 : 0),
      m_repeatable(repeatable) {}

Recovery::Recovery(DB_Dll& base, Policy policy, const QString& statement) : Recovery(base, policy) {
    m_statement = statement;
}

bool Recovery::repeatable() const {
    return m_statement ? onlyReads(*m_statement) : m_repeatable;
}

bool Recovery::onlyReads(const QString& statement) {
    const std::vector<tsql::Token> tokens = tsql::scan(statement);
    return !tokens.empty() && tokens.front().is("SELECT") && std::ranges::none_of(tokens, [](const tsql::Token& token) {
        return std::ranges::any_of(kWrites, [&](const char* write) { return token.is(write); });
    });
}

Recordset Recovery::read(const ErrorDialog& dialog, const std::function<Recordset()>& open) {
    // A transaction that the link took with it is still its owner's to tell, although none is open any more.
    const auto unlessTransactionLost = [&](const Error& error) {
        if (m_lostTransaction)
            throw DatabaseError(m_base.gCnn.Errors());
        return dialog(error);
    };
    Recordset rows;
    runStep(unlessTransactionLost, [&] { rows = run(open); });
    return rows;
}

bool Recovery::mayRepeat(const DatabaseError& failure, bool inTransaction) {
    // A connection that was never opened, or was closed on purpose, is not lost.
    if (!m_base.gOpenFlag || !isLostLink(failure))
        return false;
    m_lostTransaction = inTransaction;
    // A closed connection sent nothing. Otherwise the link is brought back either way, so that the next statement
    // finds it open.
    const bool unsent = failure.number() == errors::kConnectionClosed;
    if (reconnect() && !inTransaction && (unsent || repeatable()))
        return true;
    // Reopening has emptied the list, and callers take an empty one for success.
    for (const DbError& entry : failure.entries())
        m_base.gCnn.addError(entry);
    return false;
}

bool Recovery::isLostLink(const DatabaseError& failure) const {
    if (m_policy == Policy::Query || m_policy == Policy::Recordset)
        return failure.number() == errors::kProviderFailure || failure.number() == errors::kConnectionClosed;
    const DbErrors& mainErrors = gBase().gCnn.Errors();
    return !mainErrors.empty() && mainErrors.front().NativeError == native::kLinkLost;
}

/// Returns with the link open, and says whether the statement has an attempt left.
bool Recovery::reconnect() {
    if (m_base.ReintentaConectar())
        return ++m_count < kAttempts;
    const bool search = m_policy == Policy::Search;
    while (!m_base.ReintentaConectar()) {
        if (search || ++m_count >= kAttempts)
            askToKeepTrying(m_base);
    }
    return !search || ++m_count < kAttempts;
}
