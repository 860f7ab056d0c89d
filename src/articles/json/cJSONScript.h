#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "articles/json/JsonValue.h"

#include <QHash>

/// Runs a script written as a JSON array of texts and commands, and gives the text that it produces. A key that is
/// no command becomes a placeholder, "<%KEY(arguments)%>". Variables last as long as the object.
class cJSONScript {
public:
    /// A script that cannot be read is reported in a box and gives ""; a malformed command throws.
    QString Eval(const QString& sJSON);
    QString ExecCommand(const JsonValue& value);

private:
    QString member(const QString& key, const JsonValue& value);
    QString alert(const JsonValue& parameters);
    QString input(const JsonValue& parameters);
    QString choose(const JsonValue& parameters);
    QString set(const JsonValue& parameters);
    QString get(const JsonValue& parameters);
    QString branch(const JsonValue& parameters);

    QHash<QString, QString> m_variables;
    int m_depth = 0;
};
