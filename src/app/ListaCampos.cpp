#include "app/ListaCampos.h"

#include "app/Formats.h"
#include "db/DB_Dll.h"
#include "platform/data/Recordset.h"
#include "platform/text/Codes.h"
#include "platform/tsql/Scanner.h"

namespace {

/// A narrower text column holds codes.
constexpr int kFreeTextWidth = 30;

Value textFor(const Field& column, const QString& typed) {
    if (isBlank(typed))
        return {};
    // The apostrophes go first, or the code would come out short of its width.
    const QString text = Utilidades::QuitarCaracteres(typed, u"'").trimmed();
    const bool isCode = column.DefinedSize > 0 && column.DefinedSize < kFreeTextWidth;
    return isCode ? Utilidades::FormatoCodigo(text, column.DefinedSize) : text;
}

Value dateFor(const QString& typed) {
    // The database keeps a clock time alone on its day zero.
    if (const auto time = regional::parseTime(typed))
        return {QDate(1900, 1, 1), *time};
    return regional::parseDateTime(typed);
}

QString keyOf(const QString& column) {
    return column.toUpper();
}

} // namespace

ListaCampos& ListaCampos::addVerbatim(const QString& column, const Value& value) {
    m_columns << column;
    m_literals << sql::literal(value);
    return *this;
}

ListaCampos& ListaCampos::AgregaCampo(const QString& Campo, const Value& Valor, Tipo tipo) {
    Value value = Valor;
    if (value.kind() == Value::Kind::Text) {
        const QString text = Utilidades::QuitarCaracteres(value.toText(), u"'");
        if (sameText(text, u"NULL"))
            return addVerbatim(Campo, {});
        value = text;
    }
    return addVerbatim(Campo, tipo == Tipo::Number ? Value(value.toCurrency()) : value);
}

ListaCampos& ListaCampos::AgregaCampoSegunTipo(const Recordset& Registro, const QString& Campo, const QString& Valor) {
    const QString name = Utilidades::QuitarCaracteres(Campo, u"[]");
    Field column = Registro.field(name);
    column.Name = name;
    return AgregaCampoSegunTipo(column, Valor);
}

ListaCampos& ListaCampos::AgregaCampoSegunTipo(const Field& column, const QString& Valor) {
    if (column.isText())
        return AgregaCampo(column.Name, textFor(column, Valor));
    if (column.isNumber())
        return AgregaCampo(column.Name, Valor, Tipo::Number);
    if (column.Type == FieldType::Bit)
        return AgregaCampo(column.Name, ValorLogico(Valor));
    return AgregaCampo(column.Name, column.isDate() ? dateFor(Valor) : Value(Valor));
}

QString ArmaInsert(const QString& head, const ListaCampos& Lista) {
    return head + '(' + Lista.columns().join(u',') + ") VALUES (" + Lista.literals().join(u',') + ')';
}

QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla) {
    return ArmaInsert("INSERT INTO " + NombreTabla + ' ', Lista);
}

QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla, const QString& Condicion) {
    QStringList assignments;
    for (qsizetype i = 0; i < Lista.columns().size(); ++i)
        assignments << Lista.columns()[i] + " = " + Lista.literals()[i];
    // A blank condition leaves a bare WHERE, which the database refuses: it must never mean every row.
    const bool hasWhere = tsql::hasKeyword(Condicion, "WHERE", tsql::Reach::TopLevel);
    return "UPDATE " + NombreTabla + " SET " + assignments.join(u',') + (hasWhere ? " " : "  WHERE ") + Condicion;
}

LoadedRecord::LoadedRecord(const ListaCampos& shown, const Recordset& row) {
    for (qsizetype i = 0; i < shown.columns().size(); ++i) {
        const QString& column = shown.columns()[i];
        m_shown.insert(keyOf(column), shown.literals()[i]);
        if (!row.Eof()) {
            if (const auto index = row.findField(column))
                m_stored.insert(keyOf(column), row[*index]);
        }
    }
}

ListaCampos LoadedRecord::changed(const ListaCampos& typed, const QStringList& alwaysWritten) const {
    ListaCampos changes;
    for (qsizetype i = 0; i < typed.columns().size(); ++i) {
        const QString& column = typed.columns()[i];
        const auto shown = m_shown.constFind(keyOf(column));
        if (isEmpty() || shown == m_shown.cend() || *shown != typed.literals()[i] ||
            alwaysWritten.contains(column, Qt::CaseInsensitive)) {
            changes.m_columns << column;
            changes.m_literals << typed.literals()[i];
        }
    }
    return changes;
}

void LoadedRecord::compareWithStored(const QStringList& columns) {
    for (const QString& column : columns) {
        if (const auto stored = m_stored.constFind(keyOf(column)); stored != m_stored.cend())
            m_shown.insert(keyOf(column), sql::literal(*stored));
    }
}

void LoadedRecord::storedHere(const QString& column, const Value& value) {
    if (isEmpty())
        return;
    m_shown.insert(keyOf(column), sql::literal(value));
    m_stored.insert(keyOf(column), value);
}

QString LoadedRecord::unchanged(const ListaCampos& Lista) const {
    QStringList conditions;
    for (const QString& column : Lista.columns()) {
        const auto stored = m_stored.constFind(keyOf(column));
        if (stored == m_stored.cend())
            continue;
        conditions << column + (stored->isNull() ? QString(" IS NULL") : " = " + sql::literal(*stored));
    }
    return conditions.join(" AND ");
}

QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla, const QString& Condicion,
                         const LoadedRecord& loaded, const QString& refusal) {
    const QString unchanged = loaded.unchanged(Lista);
    const QString condition = unchanged.isEmpty() ? Condicion : '(' + Condicion + ") AND " + unchanged;
    // Checked by the statement itself, so that no other station can write between the check and the update.
    return ArmaSentenciaSQL(Lista, NombreTabla, condition) + "\rIF @@ROWCOUNT = 0 RAISERROR(" + sql::literal(refusal) +
           ", 16, 1)";
}
