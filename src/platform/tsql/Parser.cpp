#include "platform/tsql/Parser.h"

#include "platform/tsql/QueryParser.h"

namespace tsql {
namespace {

constexpr int kDeclaredTextSize = 1;
constexpr std::size_t kMaxInsertedRows = 1000;

/// The grammar of CREATE, ALTER and DROP, each read from just after that keyword.
class DefinitionParser {
public:
    explicit DefinitionParser(TokenCursor& tokens) : m_in(tokens), m_queries(tokens) {}

    Definition create() {
        if (m_in.accept("TABLE")) {
            CreateTable create{m_in.objectName(), {}};
            m_in.expect("(");
            create.elements = elements();
            if (create.elements.columns.empty())
                m_in.fail();
            m_in.expect(")");
            return create;
        }
        if (m_in.accept("VIEW")) {
            const QString name = m_in.objectName();
            m_in.expect("AS");
            const qsizetype start = m_in.peek().offset;
            return CreateView{name, m_queries.query(), m_in.textSince(start)};
        }
        return createIndex();
    }

    Definition alter() {
        m_in.expect("TABLE");
        const QString table = m_in.objectName();
        if (m_in.accept("DROP", "CONSTRAINT"))
            return Drop{Drop::Object::Constraint, table, m_in.name()};
        if (m_in.accept("DROP", "COLUMN"))
            return Drop{Drop::Object::Column, table, m_in.name()};
        const bool check = m_in.accept("WITH", "CHECK") || !m_in.accept("WITH", "NOCHECK");
        m_in.expect("ADD");
        return AddToTable{table, elements(), check};
    }

    Definition drop() {
        Drop drop;
        if (m_in.accept("VIEW"))
            drop.object = Drop::Object::View;
        else if (m_in.accept("INDEX"))
            drop.object = Drop::Object::Index;
        else
            m_in.expect("TABLE");
        drop.ifExists = m_in.accept("IF", "EXISTS");
        if (drop.object == Drop::Object::Index) {
            drop.part = m_in.name();
            m_in.expect("ON");
        }
        drop.table = m_in.objectName();
        return drop;
    }

private:
    CreateIndex createIndex() {
        CreateIndex create;
        create.unique = m_in.accept("UNIQUE");
        skipClustering();
        m_in.expect("INDEX");
        create.index = m_in.name();
        m_in.expect("ON");
        create.table = m_in.objectName();
        create.columns = keyColumns();
        return create;
    }

    void skipClustering() {
        if (!m_in.accept("CLUSTERED"))
            m_in.accept("NONCLUSTERED");
    }

    std::vector<KeyColumn> keyColumns() {
        std::vector<KeyColumn> columns;
        m_in.expect("(");
        do
            columns.push_back({m_in.name(), !m_in.accept("ASC") && m_in.accept("DESC")});
        while (m_in.accept(","));
        m_in.expect(")");
        return columns;
    }

    TableElements elements() {
        TableElements elements;
        do {
            if (m_in.atName())
                addColumn(elements);
            else if (!addConstraint(elements, constraintName(), {}))
                m_in.fail();
        } while (m_in.accept(","));
        return elements;
    }

    void addColumn(TableElements& elements) {
        ColumnDefinition column;
        column.name = m_in.name();
        column.type = m_queries.type(kDeclaredTextSize);
        while (true) {
            const QString name = constraintName();
            if (m_in.accept("DEFAULT"))
                column.defaultValue = m_queries.value();
            else if (m_in.accept("NOT", "NULL"))
                column.nullable = false;
            else if (m_in.accept("IDENTITY"))
                column.identitySeed = identitySeed();
            else if (!m_in.accept("NULL") && !addConstraint(elements, name, column.name))
                break;
        }
        elements.columns.push_back(std::move(column));
    }

    qint64 identitySeed() {
        if (!m_in.accept("("))
            return 1;
        const qint64 seed = m_in.integer();
        m_in.expect(",");
        if (seed < 1 || m_in.integer() != 1)
            refuse(Refusal::Unsupported, "Una identidad debe ser positiva y avanzar de a uno.");
        m_in.expect(")");
        return seed;
    }

    QString constraintName() { return m_in.accept("CONSTRAINT") ? m_in.name() : QString(); }

    /// `column` is the one being defined, or empty for a constraint of the table.
    bool addConstraint(TableElements& elements, const QString& name, const QString& column) {
        const auto ownColumns = [&] {
            skipClustering();
            return column.isEmpty() ? keyColumns() : std::vector<KeyColumn>{{column}};
        };
        Constraint constraint;
        constraint.name = name;
        if (m_in.accept("PRIMARY", "KEY")) {
            constraint.kind = Constraint::Kind::PrimaryKey;
            constraint.columns = ownColumns();
        } else if (m_in.accept("UNIQUE")) {
            constraint.kind = Constraint::Kind::Unique;
            constraint.columns = ownColumns();
        } else if (m_in.accept("CHECK", "(")) {
            constraint.check = m_queries.condition();
            m_in.expect(")");
        } else if (m_in.accept("FOREIGN", "KEY") || m_in.peek().is("REFERENCES")) {
            constraint.kind = Constraint::Kind::ForeignKey;
            constraint.columns = ownColumns();
            m_in.expect("REFERENCES");
            constraint.parentTable = m_in.objectName();
            constraint.parentColumns = keyColumns();
        } else {
            return false;
        }
        elements.constraints.push_back(std::move(constraint));
        return true;
    }

    TokenCursor& m_in;
    QueryParser m_queries;
};

class StatementParser {
public:
    explicit StatementParser(TokenCursor& tokens) : m_in(tokens), m_queries(tokens) {}

    /// The statements up to END or to the end of the text.
    Block statements() {
        Block block;
        while (!m_in.atEnd() && !m_in.peek().is("END")) {
            if (!m_in.accept(";"))
                block.statements.push_back(statement());
        }
        return block;
    }

private:
    Statement statement() {
        const NestingGuard guard = m_in.nest();
        if (m_in.peek().is("SELECT"))
            return {m_queries.query()};
        if (m_in.accept("INSERT"))
            return {insert()};
        if (m_in.accept("UPDATE"))
            return {update()};
        if (m_in.accept("DELETE"))
            return {remove()};
        if (m_in.accept("IF"))
            return {conditional()};
        if (m_in.accept("BEGIN"))
            return acceptTransaction() ? Statement{TransactionStep::Begin} : Statement{block()};
        if (m_in.accept("COMMIT"))
            return endOfTransaction(TransactionStep::Commit);
        if (m_in.accept("ROLLBACK"))
            return endOfTransaction(TransactionStep::Rollback);
        if (m_in.accept("CREATE"))
            return {DefinitionParser(m_in).create()};
        if (m_in.accept("ALTER"))
            return {DefinitionParser(m_in).alter()};
        if (m_in.accept("DROP"))
            return {DefinitionParser(m_in).drop()};
        if (m_in.accept("EXEC") || m_in.accept("EXECUTE"))
            return {execute()};
        if (m_in.accept("RAISERROR"))
            return {raiseError()};
        m_in.expect("SET");
        return option();
    }

    bool acceptTransaction() {
        if (!m_in.accept("TRAN") && !m_in.accept("TRANSACTION"))
            return false;
        if (m_in.atName())
            m_in.name();
        return true;
    }

    Statement endOfTransaction(TransactionStep step) {
        if (!acceptTransaction())
            m_in.accept("WORK");
        return {step};
    }

    Block block() {
        Block block = statements();
        if (block.statements.empty())
            m_in.fail();
        m_in.expect("END");
        return block;
    }

    If conditional() {
        If conditional;
        conditional.condition = m_queries.condition();
        conditional.then.statements.push_back(statement());
        m_in.accept(";");
        if (m_in.accept("ELSE"))
            conditional.otherwise.statements.push_back(statement());
        return conditional;
    }

    QString target() {
        QString table = m_in.objectName();
        if (m_in.peek().is("WITH"))
            m_queries.skipTableHints();
        return table;
    }

    Expr valueOrDefault() { return m_in.accept("DEFAULT") ? Expr{Expr::Kind::Default} : m_queries.value(); }

    /// A column of the written table, which may stand before it.
    QString targetColumn(const QString& table) {
        QString column = m_in.name();
        if (column.compare(table, Qt::CaseInsensitive) == 0 && m_in.accept("."))
            column = m_in.name();
        return column;
    }

    Insert insert() {
        Insert insert;
        m_in.accept("INTO");
        insert.table = target();
        if (m_in.accept("DEFAULT", "VALUES"))
            return insert;
        if (m_in.accept("(")) {
            do
                insert.columns << targetColumn(insert.table);
            while (m_in.accept(","));
            m_in.expect(")");
        }
        if (!m_in.accept("VALUES")) {
            insert.query = m_queries.query();
            return insert;
        }
        do {
            if (insert.rows.size() == kMaxInsertedRows)
                refuse(Refusal::Syntax, "Una instrucción INSERT admite hasta 1000 filas de valores.");
            std::vector<Expr>& row = insert.rows.emplace_back();
            m_in.expect("(");
            do
                row.push_back(valueOrDefault());
            while (m_in.accept(","));
            m_in.expect(")");
        } while (m_in.accept(","));
        return insert;
    }

    std::optional<Top> changeLimit() {
        if (m_in.peek().is("TOP") && !m_in.peek(1).is("("))
            m_in.fail();
        return m_queries.top();
    }

    std::optional<Expr> changeCondition() {
        if (m_in.peek().is("FROM"))
            refuse(Refusal::Unsupported, "UPDATE y DELETE actúan sobre una sola tabla, sin un "
                                         "segundo FROM: use una subconsulta.");
        return m_in.accept("WHERE") ? std::optional(m_queries.condition()) : std::nullopt;
    }

    Update update() {
        Update update;
        update.rows.top = changeLimit();
        update.rows.table = target();
        m_in.expect("SET");
        do {
            const QString column = targetColumn(update.rows.table);
            m_in.expect("=");
            update.assignments.push_back({column, valueOrDefault()});
        } while (m_in.accept(","));
        update.rows.where = changeCondition();
        return update;
    }

    Delete remove() {
        Delete remove;
        remove.rows.top = changeLimit();
        m_in.accept("FROM");
        remove.rows.table = target();
        remove.rows.where = changeCondition();
        return remove;
    }

    Execute execute() {
        Execute execute{m_in.objectName(), {}};
        if (m_in.peek().kind == TokenKind::Text) {
            do
                execute.arguments << m_in.text();
            while (m_in.accept(","));
        }
        return execute;
    }

    RaiseError raiseError() {
        m_in.expect("(");
        RaiseError raise{m_in.text()};
        for (int severityAndState = 0; severityAndState < 2; ++severityAndState) {
            m_in.expect(",");
            m_in.integer();
        }
        m_in.expect(")");
        return raise;
    }

    bool onOrOff() {
        if (m_in.accept("OFF"))
            return false;
        m_in.expect("ON");
        return true;
    }

    /// Dates are always read day first and readers never block, so those options need no action.
    Statement option() {
        if (m_in.accept("IDENTITY_INSERT"))
            return {SetIdentityInsert{m_in.objectName(), onOrOff()}};
        if (m_in.accept("NOCOUNT")) {
            onOrOff();
        } else if (m_in.accept("TRANSACTION", "ISOLATION")) {
            m_in.expect("LEVEL");
            if (!m_in.accept("READ", "UNCOMMITTED") && !m_in.accept("READ", "COMMITTED") &&
                !m_in.accept("REPEATABLE", "READ"))
                m_in.expect("SERIALIZABLE");
        } else if (!m_in.accept("DATEFORMAT", "DMY")) {
            m_in.fail();
        }
        return {};
    }

    TokenCursor& m_in;
    QueryParser m_queries;
};

/// SQLite takes only a number for a size.
constexpr auto kStoredMax = "(2147483647)";

bool createsView(const Statement& statement) {
    const auto* definition = std::get_if<Definition>(&statement.action);
    return definition && std::holds_alternative<CreateView>(*definition);
}

/// A view is compiled on its own, so the server takes CREATE VIEW only as the first statement of its batch.
void requireViewFirst(const Block& block, bool opensBatch) {
    for (std::size_t i = 0; i < block.statements.size(); ++i) {
        const Statement& statement = block.statements[i];
        if (createsView(statement) && !(opensBatch && i == 0))
            refuse(Refusal::FirstInBatch, "'CREATE VIEW' debe ser la primera instrucción de un lote de consultas.");
        if (const auto* inner = std::get_if<Block>(&statement.action))
            requireViewFirst(*inner, false);
        if (const auto* conditional = std::get_if<If>(&statement.action)) {
            requireViewFirst(conditional->then, false);
            requireViewFirst(conditional->otherwise, false);
        }
    }
}

} // namespace

Block parseBatch(const QString& sql) {
    TokenCursor tokens(sql);
    Block batch = StatementParser(tokens).statements();
    tokens.expectEnd();
    requireViewFirst(batch, true);
    return batch;
}

Query parseQuery(const QString& sql) {
    TokenCursor tokens(sql);
    Query query = QueryParser(tokens).query();
    tokens.expectEnd();
    return query;
}

QString storedType(const Type& type) {
    return type.name().replace("(max)", kStoredMax);
}

Type parseType(const QString& declaration) {
    TokenCursor tokens(QString(declaration).replace(kStoredMax, "(max)"));
    const Type type = QueryParser(tokens).type(kDeclaredTextSize);
    tokens.expectEnd();
    return type;
}

} // namespace tsql
