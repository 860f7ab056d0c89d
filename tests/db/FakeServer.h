#pragma once

#include "db/DB_Dll.h"
#include "db/LoggedUser.h"
#include "support/Boxes.h"
#include "support/TemporaryHome.h"

/// A server that records what it is sent and fails on demand. Every query gives one row, "valor" = 1.
struct FakeServer {
    QStringList statements;
    QStringList logins;
    /// So many of the next logins are refused.
    int refusals = 0;
    DbError refusal{errors::kProviderFailure, "No se encuentra el servidor", "08001", 17};
    /// So many of the next statements lose their link, for good.
    int cuts = 0;
    /// So many of the next statements are run, committed, and then lose their link before the answer comes.
    int cutsAfterRunning = 0;
    /// Queries that hold this text give no row, and statements that hold it write none.
    QString emptyFor = "nothing";
    std::optional<DbError> failure;
    /// The rows of a batch that gives other rows than "valor".
    std::function<std::optional<ResultSet>(const QString& batch)> rowsFor;

    void serve(DB_Dll& base) {
        base.gCnn.setDriverFactory([this](const Login& login) {
            logins << login.connectionString;
            if (refusals > 0) {
                --refusals;
                throw DatabaseError({refusal});
            }
            return std::make_unique<Link>(*this);
        });
    }

    class Link : public Driver {
    public:
        explicit Link(FakeServer& server) : m_server(server) {}

        BatchResult execute(const QString& batch) override {
            if (!m_lost && m_server.cuts > 0) {
                --m_server.cuts;
                m_lost = true;
            }
            if (m_lost)
                return {{}, 0, {{errors::kProviderFailure, "Se cortó el vínculo", "08S01", native::kLinkLost}}};
            m_server.statements << batch;
            if (m_server.cutsAfterRunning > 0) {
                --m_server.cutsAfterRunning;
                m_lost = true;
                return {{}, 0, {{errors::kProviderFailure, "Se cortó el vínculo", "08S01", native::kLinkLost}}};
            }
            if (m_server.failure)
                return {{}, 0, {*m_server.failure}};
            if (batch.endsWith(" TRANSACTION"))
                m_inTransaction = batch.startsWith("BEGIN");
            if (m_server.rowsFor) {
                if (std::optional<ResultSet> rows = m_server.rowsFor(batch))
                    return {{std::move(*rows)}, 0, {}};
            }
            ResultSet rows({{"valor", FieldType::Integer}});
            const bool found = !batch.contains(m_server.emptyFor);
            if (found)
                rows.append(1);
            return {{rows}, found ? 1 : 0, {}};
        }
        bool inTransaction() const override { return m_inTransaction; }
        QStringList tables() override { return {}; }
        std::vector<Field> columns(const QString&) override { return {}; }
        QString defaultDatabase() const override { return {}; }
        void setDefaultDatabase(const QString&) override {}
        void setTimeout(int) override {}
        void setReadUncommitted(bool) override {}

    private:
        FakeServer& m_server;
        bool m_lost = false;
        bool m_inTransaction = false;
    };
};

/// Forgets the program-wide connection and user when it goes.
struct ProgramWideState {
    ~ProgramWideState() {
        releaseBase();
        UsuarioLogeado().clear();
        PasswordUsuario().clear();
    }
};

/// `gBase`, not yet opened, in front of a fake server.
class OnFakeServer : public testing::Test {
protected:
    OnFakeServer() {
        server.serve(gBase());
        boxes.forbidWhile([] { return gBase().gCnn.inTransaction(); }, "a transaction is open");
    }

    static bool open(const QString& serverName = "planta", const QString& database = "ventas") {
        gBase().useSuiteLogin(serverName, database);
        return gBase().OpenServerADODB();
    }

    TemporaryHome home;
    Boxes boxes;
    FakeServer server;
    ProgramWideState state;
};
