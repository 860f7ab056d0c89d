#include "articles/replication/RowStatements.h"

#include "articles/replication/GroupConnection.h"
#include "articles/replication/TableKeys.h"
#include "db/DB_Dll.h"
#include "db/RestrictedViews.h"
#include "platform/forms/Guards.h"
#include "platform/text/Codes.h"
#include "platform/tsql/Scanner.h"

using Utilidades::EstaEnLista;

namespace {

constexpr qsizetype kKeysThatCount = 6;

/// What each database keeps to itself.
const QStringList kNotInserted = {"ID", "IMAGEN", "TRANSMISION", "RECEPCION", "OBSERVACIONES"};
const QStringList kNotUpdated = {"ID", "IMAGE", "IMAGEN", "OBSERVACIONES", "DescripcionAdicional"};

/// A row that the destination's restricted view hides would be inserted a second time.
const QStringList kConfidential = {"MA_CUENTAS", "X_KS_DEPOSITO", "MV_ASIENTOS", "X_KS_FAMILIAS", "X_KS_CAJAS"};

/// `given` may bring its own WHERE.
QString whereClause(const QString& table, const std::vector<Value>& keyValues, const QString& given) {
    const auto keyword = tsql::findKeyword(given, "WHERE", tsql::Reach::TopLevel);
    QString condition = keyword ? given.sliced(keyword->end()) : given;

    const QStringList keys = ClavesTabla(table);
    for (qsizetype n = 0; n < std::min<qsizetype>(std::ssize(keyValues), kKeysThatCount); ++n) {
        const Value& value = keyValues[static_cast<size_t>(n)];
        if (value.isNull())
            continue;
        if (n >= keys.size())
            throw Error(errors::kInvalidArgument, "No se conoce la clave de la tabla " + table);
        condition = tsql::bothConditions(condition, sql::format("? = ?", sql::Raw{keys[n]}, value));
    }
    if (isBlank(condition))
        throw Error(errors::kInvalidArgument, "No se indicó qué registro de la tabla " + table + " debe replicarse");
    return "WHERE " + condition;
}

/// The sibling programs replicate texts without their apostrophes, and stored rows are matched in that form.
Value withoutApostrophes(const Value& value) {
    return value.kind() == Value::Kind::Text ? Value(value.toText().remove(u'\'')) : value;
}

Value insertedValue(const Value& value) {
    const Value sent = withoutApostrophes(value);
    return sameText(sent.toText(), u"Null") ? Value() : sent;
}

Value updatedValue(const Value& value, const Field& field) {
    if (!value.isNull())
        return value.kind() == Value::Kind::Float ? Value(value.toCurrency()) : withoutApostrophes(value);
    if (field.isText())
        return "";
    return field.isNumber() || field.Type == FieldType::Bit ? Value(0) : Value();
}

} // namespace

ChangedRows::ChangedRows(const QString& table, const std::vector<Value>& keyValues, const QString& condition)
    : m_table{withoutAdminMarks(table)}, m_where{whereClause(m_table.text, keyValues, condition)} {}

Recordset ChangedRows::heldBy(DB_Dll& destination) const {
    const sql::Raw source{EstaEnLista(table(), kConfidential) ? "@Admin_" + table() : table()};
    return destination.query(sql::format("SELECT * FROM ? ?", source, m_where));
}

QStringList ChangedRows::inserts(DB_Dll& destination) const {
    const sql::Raw columns{VerificaCampos(table(), destination, kNotInserted).names(ColumnList::Brackets::Yes)};
    if (columns.text.isEmpty())
        throw Error(errors::kInvalidArgument, "La tabla " + table() + " no tiene columnas para replicar");

    QStringList statements;
    Pacer pacer;
    Recordset rows = gBase().query(sql::format("SELECT ? FROM ? ?", columns, m_table, m_where));
    for (std::vector<Value>& values : rows.GetRows()) {
        pacer.yield();
        for (Value& value : values)
            value = insertedValue(value);
        statements << sql::format("INSERT INTO ? (?) VALUES (?)", m_table, columns, sql::list(values));
    }
    return statements;
}

QStringList ChangedRows::update(const Recordset& held) const {
    const Recordset row = gBase().query(sql::format("SELECT * FROM ? ?", m_table, m_where));
    if (row.Eof())
        return {};

    QStringList assignments;
    for (const Field& column : held.Fields()) {
        const QString& name = column.Name;
        if (!EstaEnLista(name, kNotUpdated) && !sameText(held[name].toText(), row[name].toText()))
            assignments << sql::format("? = ?", sql::name(name), updatedValue(row[name], row.field(name)));
    }
    if (assignments.isEmpty())
        return {};
    return {sql::format("UPDATE ? SET ? ?", m_table, sql::Raw{assignments.join(", ")}, m_where)};
}

QString ChangedRows::deletion() const {
    return sql::format("DELETE FROM ? ?", m_table, m_where);
}
