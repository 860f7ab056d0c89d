#include "support/StatementShapes.h"

#include "platform/data/Sql.h"
#include "platform/tsql/Scanner.h"
#include "support/Printers.h"
#include "support/WatchedDriver.h"

#include <QFile>
#include <QSet>

#include <functional>
#include <utility>

namespace {

using tsql::TokenKind;

/// `written` is the literal as the statement holds it; `before` and `after` are the tokens around it.
QString literalShape(const tsql::Token& token, QStringView written, const tsql::Token& before,
                     const tsql::Token& after) {
    if (token.kind == TokenKind::Text) {
        if (token.text.isEmpty())
            return "''";
        // A rewrite tells a date from a text by the form that the program writes dates in, and a national text by its
        // N.
        if (const auto date = sql::dateOfLiteral(written))
            return date->time().msec() != 0 ? "'2025-03-05T10:30:00.125'" : "'2025-03-05T10:30:00'";
        return written.startsWith(u'N') || written.startsWith(u'n') ? "N'x'" : "'x'";
    }
    // A float keeps its exponent, by which a rewrite tells it from an exact number.
    if (token.text.contains(u'e', Qt::CaseInsensitive))
        return "1e+19";
    // Of longer numbers only a count of rows and a date style, the last argument of a conversion, mean something to a
    // rewrite; the others may be ids and kilos, which differ from one run to the next.
    const bool style = before.is(",") && after.is(")") && token.length <= 3;
    return token.length == 1 || before.is("TOP") || style ? token.text : "1000";
}

QString escaped(QString shape) {
    return shape.replace(u'\\', "\\\\").replace(u'\r', "\\r").replace(u'\n', "\\n").replace(u'\t', "\\t");
}

QString unescaped(const QString& line) {
    QString shape;
    for (qsizetype at = 0; at < line.size(); ++at) {
        if (line[at] != u'\\' || at + 1 == line.size()) {
            shape += line[at];
            continue;
        }
        const QChar code = line[++at];
        shape += code == u'r' ? u'\r' : code == u'n' ? u'\n' : code == u't' ? u'\t' : code;
    }
    return shape;
}

/// Whether the texts handed to this call are SQL: the cross-tab's source, columns, condition and order.
bool takesSql(const std::vector<tsql::Token>& tokens) {
    return tokens.size() > 1 && (tokens[0].is("EXEC") || tokens[0].is("EXECUTE")) &&
           tokens[1].text.compare("pr_crosstab", Qt::CaseInsensitive) == 0;
}

} // namespace

QString statementShape(const QString& batch) {
    QString shape = batch;
    const std::vector<tsql::Token> tokens = tsql::scan(batch);
    const bool sqlInTexts = takesSql(tokens);
    for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) {
        if (sqlInTexts && token->kind == TokenKind::Text)
            shape.replace(token->offset, token->length, '\'' + statementShape(token->text).replace(u'\'', "''") + '\'');
        else if (token->kind == TokenKind::Text || token->kind == TokenKind::Number)
            shape.replace(token->offset, token->length,
                          literalShape(*token, QStringView(batch).sliced(token->offset, token->length),
                                       token + 1 == tokens.rend() ? tsql::Token() : token[1],
                                       token == tokens.rbegin() ? tsql::Token() : token[-1]));
    }
    return shape;
}

namespace {

/// From now on every connection that the program opens hands `shape` each shape that it sends for the first time.
void watchStatementShapes(const std::function<void(const QString& shape)>& shape) {
    Connection::setStandardDriverFactory(WatchedDriver::factory([shape](const QString& batch) {
        static QSet<QString> seen;
        if (QString sent = statementShape(batch); !seen.contains(sent)) {
            seen.insert(sent);
            shape(sent);
        }
        return std::optional<BatchResult>();
    }));
}

/// Fails the test program at its end when it sent a statement whose shape is not in the list.
class ShapesCheck : public testing::Environment {
public:
    explicit ShapesCheck(QString list) : m_list(std::move(list)) {}

    void SetUp() override {
        watchStatementShapes([this](const QString& shape) { m_sent << shape; });
    }

    void TearDown() override {
        const QStringList known = readStatementShapes(m_list);
        const QSet<QString> listed(known.begin(), known.end());
        QStringList missing;
        for (const QString& shape : m_sent) {
            if (!listed.contains(shape))
                missing << escaped(shape);
        }
        if (!missing.isEmpty())
            ADD_FAILURE() << "The program sent statements whose shapes are not in " << m_list
                          << ", where the check of their Oracle forms finds them. Remake that file from a built tree "
                             "with tools/collect-statement-shapes.sh and commit it with the change. The shapes:\n"
                          << missing.join(u'\n');
    }

private:
    QString m_list;
    QStringList m_sent;
};

/// Appends to `file` each shape that the program sends, for the list to be remade.
void recordStatementShapes(const QString& file) {
    watchStatementShapes([file](const QString& shape) {
        QFile log(file);
        // One write a line, so that test programs running side by side do not mix their lines.
        if (log.open(QIODevice::Append))
            log.write((escaped(shape) + u'\n').toUtf8());
    });
}

} // namespace

void checkStatementShapes() {
    const QString list = qEnvironmentVariable("FAENA_STATEMENT_SHAPES_FILE");
    if (list.isEmpty())
        return;
    if (const QString log = qEnvironmentVariable("FAENA_STATEMENT_SHAPES"); !log.isEmpty())
        recordStatementShapes(log);
    else
        testing::AddGlobalTestEnvironment(new ShapesCheck(list));
}

QStringList readStatementShapes(const QString& file) {
    QFile shapes(file);
    if (!shapes.open(QIODevice::ReadOnly))
        return {};
    QStringList result;
    for (const QByteArray& line : shapes.readAll().split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#'))
            result << unescaped(QString::fromUtf8(line));
    }
    return result;
}
