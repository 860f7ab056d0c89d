#pragma once

#include "db/DB_Dll.h"

#include <optional>

/// Brings back a lost link for one call of a `DB_Dll` method, and counts that call's attempts.
class Recovery {
public:
    /// The methods differ in what they take for a lost link and in how long they insist.
    enum class Policy {
        /// Goes by the main connection's error list, and asks the operator after four failed attempts.
        Statement,
        /// Likewise, but asks after two.
        Search,
        /// Goes by the error itself, and repeats the statement.
        Query,
        /// Likewise, but a link that comes back at the first attempt is left for the operator to retry.
        Recordset,
    };

    /// `repeatable` says whether the operation may be sent again on a new link: only what reads may be, since the
    /// server may have committed a write before the link went.
    Recovery(DB_Dll& base, Policy policy, bool repeatable = true);
    /// For one statement, repeatable when it only reads; that is looked at only once its link is lost.
    Recovery(DB_Dll& base, Policy policy, const QString& statement);

    /// Whether `statement` only reads, so that sending it twice does no harm.
    static bool onlyReads(const QString& statement);

    /// Gives what `operation` gives, running it again after a reconnection as long as that is allowed. A failure
    /// that remains is thrown, and is in the connection's error list.
    template <class Operation>
    auto run(const Operation& operation) {
        for (;;) {
            const bool inTransaction = m_base.gCnn.inTransaction();
            try {
                return operation();
            } catch (const DatabaseError& failure) {
                if (!mayRepeat(failure, inTransaction))
                    throw;
            }
        }
    }

    /// `run` as a step that reports to `dialog`; closed unless it was done. The loss of a transaction is thrown past
    /// the dialog, since whatever the caller wrote next would be stored without the part before it, as the step runner
    /// throws any failure inside an open transaction.
    Recordset read(const ErrorDialog& dialog, const std::function<Recordset()>& open);

private:
    bool mayRepeat(const DatabaseError& failure, bool inTransaction);
    bool isLostLink(const DatabaseError& failure) const;
    bool reconnect();
    bool repeatable() const;

    DB_Dll& m_base;
    Policy m_policy;
    int m_count;
    bool m_repeatable;
    /// The statement whose reading alone makes it repeatable, when there is one.
    std::optional<QString> m_statement;
    bool m_lostTransaction = false;
};
