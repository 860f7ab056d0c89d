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

/// Set by triggers and sibling programs on their own, as well as by every save: a change of them is no change.
const QStringList kBookkeeping{"DesdeTrigger", "FechaHoraModificacion"};

/// That `column` holds `stored`, compared exactly. A text column compares under its collation, which ignores case, and
/// `=` ignores trailing blanks under any collation: so the text is compared under a binary collation, and its length
/// with a mark after it.
QString exactly(const QString& column, const Value& stored) {
    if (stored.isNull())
        return column + " IS NULL";
    if (stored.kind() != Value::Kind::Text)
        return column + " = " + sql::literal(stored);
    const QString text = stored.toText();
    return sql::format("? COLLATE Latin1_General_BIN2 = ? AND LEN(CONCAT(?, '.')) = ?", sql::Raw{column}, text,
                       sql::Raw{column}, text.size() + 1);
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

LoadedRecord::LoadedRecord(const Recordset& row) {
    if (!row.isOpen() || row.Eof())
        return;
    for (int i = 0; i < std::ssize(row.Fields()); ++i) {
        // The first of two equal names counts, as in the recordset.
        if (const QString key = keyOf(row.Fields()[static_cast<size_t>(i)].Name); !m_stored.contains(key))
            m_stored.insert(key, row[i]);
    }
}

void LoadedRecord::storedHere(const QString& column, const Value& value) {
    if (!isEmpty())
        m_stored.insert(keyOf(column), value);
}

QString LoadedRecord::unchanged(const ListaCampos& Lista) const {
    if (isEmpty())
        throw Error(errors::kNoCurrentRow, "No se leyó el registro que se quiere modificar. Vuelva a cargarlo.");
    QStringList conditions;
    for (const QString& column : Lista.columns()) {
        if (kBookkeeping.contains(column, Qt::CaseInsensitive))
            continue;
        const auto stored = m_stored.constFind(keyOf(column));
        if (stored == m_stored.cend())
            throw Error(errors::kNoCurrentRow,
                        "No se leyó la columna " + column + " del registro que se quiere modificar.");
        conditions << exactly(column, *stored);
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
