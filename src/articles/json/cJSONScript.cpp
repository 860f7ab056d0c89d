#include "articles/json/cJSONScript.h"

#include "articles/json/JSON.h"
#include "articles/json/cStringBuilder.h"
#include "platform/forms/Messages.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"

#include <QScopedValueRollback>

#include <array>

namespace {

using Kind = JsonValue::Kind;

constexpr int kDeepestEvaluation = 41;

void require(bool wellFormed) {
    if (!wellFormed)
        throw Error(errors::kTypeMismatch, "El guion tiene un valor que no es del tipo esperado");
}

/// A value as it stands, without evaluating it.
QString plainText(const JsonValue& value) {
    require(!value.isContainer() && value.kind() != Kind::Null);
    return value.toText();
}

QString placeholder(const QString& key, const JsonValue& value) {
    QStringList arguments{value.toText()};
    if (value.kind() == Kind::Dictionary) {
        arguments.clear();
        for (const JsonValue& argument : value)
            arguments << plainText(argument);
    }
    return "<%" + key.toUpper() + u'(' + arguments.join(u',') + ")%>";
}

bool holds(const QString& test, const QString& a, const QString& b) {
    return (test == "eq" && sameText(a, b)) || (test == "gt" && a > b) || (test == "lt" && a < b) ||
           (test == "gte" && a >= b) || (test == "lte" && a <= b);
}

} // namespace

QString cJSONScript::Eval(const QString& sJSON) {
    const ParsedJson script = ParseJsonText(sJSON);
    if (!script.root || !script.JsonParserErrors.isEmpty()) {
        showMessage(script.JsonParserErrors, Icon::Warning, "Parser Error");
        return {};
    }
    cStringBuilder output;
    if (script.root->kind() == Kind::Collection)
        for (const JsonValue& element : *script.root)
            output.Append(ExecCommand(element));
    return output.toString();
}

QString cJSONScript::ExecCommand(const JsonValue& value) {
    if (m_depth >= kDeepestEvaluation)
        return "ERROR: Nesting level exceeded.";
    const QScopedValueRollback nested(m_depth, m_depth + 1);

    if (value.kind() == Kind::Null)
        return "null";
    if (value.kind() == Kind::Number)
        return value.number().toString(u'.');
    if (!value.isContainer())
        return value.toText();
    cStringBuilder output;
    for (qsizetype index = 0; index < value.count(); ++index)
        output.Append(value.kind() == Kind::Collection ? ExecCommand(value.at(index))
                                                       : member(value.keyAt(index), value.at(index)));
    return output.toString();
}

QString cJSONScript::member(const QString& key, const JsonValue& value) {
    struct Command {
        QStringView word;
        QString (cJSONScript::*run)(const JsonValue&);
    };
    static constexpr std::array<Command, 6> kCommands{{
        {u"alert", &cJSONScript::alert},
        {u"input", &cJSONScript::input},
        {u"switch", &cJSONScript::choose},
        {u"set", &cJSONScript::set},
        {u"get", &cJSONScript::get},
        {u"if", &cJSONScript::branch},
    }};

    require(value.kind() == Kind::Text || value.isContainer());
    for (const Command& command : kCommands) {
        if (sameText(key, command.word)) {
            require(value.kind() == Kind::Dictionary);
            return (this->*command.run)(value);
        }
    }
    return sameText(key, u"return") ? plainText(value) : placeholder(key, value);
}

QString cJSONScript::alert(const JsonValue& parameters) {
    showMessage({ExecCommand(parameters["message"]), ExecCommand(parameters["title"]), Icon::Information});
    return {};
}

QString cJSONScript::input(const JsonValue& parameters) {
    const Prompt prompt{ExecCommand(parameters["prompt"]), ExecCommand(parameters["title"]),
                        ExecCommand(parameters["default"])};
    return askText(prompt).value_or(QString());
}

QString cJSONScript::choose(const JsonValue& parameters) {
    QString fallback = ExecCommand(parameters["default"]);
    const QString wanted = ExecCommand(parameters["case"]);
    const JsonValue items = parameters["items"];
    require(items.kind() == Kind::Collection);
    for (const JsonValue& item : items) {
        require(item.kind() == Kind::Dictionary);
        if (sameText(plainText(item["case"]), wanted))
            return ExecCommand(item["return"]);
    }
    return fallback;
}

QString cJSONScript::set(const JsonValue& parameters) {
    m_variables.insert(plainText(parameters["name"]), ExecCommand(parameters["value"]));
    return {};
}

QString cJSONScript::get(const JsonValue& parameters) {
    const QString value = ExecCommand(JsonValue(m_variables.value(plainText(parameters["name"]))));
    return value.isEmpty() ? ExecCommand(parameters["default"]) : value;
}

QString cJSONScript::branch(const JsonValue& parameters) {
    const QString a = ExecCommand(parameters["value1"]);
    const QString b = ExecCommand(parameters["value2"]);
    return ExecCommand(parameters[holds(plainText(parameters["type"]).toLower(), a, b) ? "true" : "false"]);
}
