#include "app/ListaCampos.h"

#include "app/Formats.h"
#include "db/DB_Dll.h"
#include "platform/data/Recordset.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Step.h"
#include "platform/text/Codes.h"
#include "platform/tsql/Scanner.h"

#include <QSet>

#include <cmath>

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

/// The decimals of a Currency, and the finest part of a second that a date keeps.
constexpr int kExactDecimals = 4;
constexpr int kExactSecondDigits = 3;

/// Whether `value`, read from `column`, is what the column holds, in a form that a literal can be compared with.
bool readExactly(const Field& column, const Value& value) {
    switch (column.Type) {
    case FieldType::LongText:
    case FieldType::Image:
        return false;
    case FieldType::Numeric:
    case FieldType::Money:
        // A number that Currency cannot hold is read as a float.
        return column.Scale <= kExactDecimals && value.kind() != Value::Kind::Float;
    case FieldType::DateTime:
        return column.Scale <= kExactSecondDigits;
    case FieldType::Float:
    case FieldType::Single:
        // An infinity or a NaN, which some servers' binary floats hold, has no literal: no save could compare it.
        return std::isfinite(value.toDouble());
    default:
        return value.kind() != Value::Kind::Text || !value.toText().contains(QChar::Null);
    }
}

} // namespace

/// That `column` holds `stored`, compared exactly on every server. A text compares under its column's collation, which
/// may ignore case, and `=` ignores trailing blanks: so it is compared with a mark after it, under a binary collation.
QString holdsExactly(const QString& column, const Value& stored) {
    if (stored.isNull())
        return column + " IS NULL";
    if (stored.kind() != Value::Kind::Text)
        return column + " = " + sql::literal(stored);
    return sql::format("CONCAT(?, '.') COLLATE Latin1_General_BIN2 = ? COLLATE Latin1_General_BIN2", sql::Raw{column},
                       stored.toText() + '.');
}

ListaCampos& ListaCampos::addVerbatim(const QString& column, const Value& value) {
    m_columns << column;
    m_literals << sql::literal(value);
    m_values << value;
    return *this;
}

ListaCampos& ListaCampos::without(const QString& column) {
    for (qsizetype i = m_columns.size() - 1; i >= 0; --i) {
        if (sameText(m_columns[i], column)) {
            m_columns.removeAt(i);
            m_literals.removeAt(i);
            m_values.removeAt(i);
        }
    }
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
        const Field& column = row.Fields()[static_cast<size_t>(i)];
        // The first of two equal names counts, as in the recordset.
        if (const QString key = keyOf(column.Name); !m_stored.contains(key)) {
            m_stored.insert(key, {column.Name, row[i], readExactly(column, row[i])});
            m_order << key;
        }
    }
}

void LoadedRecord::storedHere(const QString& column, const Value& value) {
    if (isEmpty())
        return;
    const QString key = keyOf(column);
    if (!m_stored.contains(key))
        m_order << key;
    const bool asRead = m_stored.value(key).asRead;
    m_stored.insert(key, {column, value, true, asRead});
}

void LoadedRecord::normalisedBy(const ListaCampos& untouched) {
    for (qsizetype i = 0; i < untouched.columns().size(); ++i) {
        if (const auto stored = m_stored.find(keyOf(untouched.columns()[i])); stored != m_stored.end())
            stored->untouched = untouched.values()[i];
    }
}

void LoadedRecord::mustHoldAsRead(const QString& column) {
    if (const auto stored = m_stored.find(keyOf(column)); stored != m_stored.end())
        stored->asRead = true;
}

Value LoadedRecord::value(const QString& column) const {
    const auto stored = m_stored.constFind(keyOf(column));
    return stored == m_stored.cend() ? Value() : stored->value;
}

QStringList LoadedRecord::inexact() const {
    QStringList columns;
    for (const QString& key : m_order) {
        if (!m_stored[key].exact)
            columns << m_stored[key].name;
    }
    return columns;
}

QString LoadedRecord::unchanged(const ListaCampos& Lista) const {
    if (isEmpty())
        throw Error(errors::kNoCurrentRow, "No se leyó el registro que se quiere modificar. Vuelva a cargarlo.");
    QHash<QString, qsizetype> written;
    for (qsizetype i = 0; i < Lista.columns().size(); ++i) {
        const QString key = keyOf(Lista.columns()[i]);
        if (kBookkeeping.contains(key, Qt::CaseInsensitive))
            continue;
        if (!m_stored.contains(key))
            throw Error(errors::kNoCurrentRow,
                        "No se leyó la columna " + Lista.columns()[i] + " del registro que se quiere modificar.");
        written.insert(key, i);
    }
    QStringList conditions;
    for (const QString& key : m_order) {
        const Stored& stored = m_stored[key];
        if (!stored.exact || kBookkeeping.contains(key, Qt::CaseInsensitive))
            continue;
        QStringList literals{sql::literal(stored.value)};
        QStringList held{holdsExactly(stored.name, stored.value)};
        const auto orHolds = [&](const Value& other) {
            if (const QString literal = sql::literal(other); !literals.contains(literal)) {
                literals << literal;
                held << holdsExactly(stored.name, other);
            }
        };
        // Another station's save that changed nothing, or that stored what this one writes, has changed nothing that
        // this one would keep.
        if (stored.untouched)
            orHolds(*stored.untouched);
        if (const auto i = written.constFind(key); !stored.asRead && i != written.cend())
            orHolds(Lista.values()[*i]);
        conditions << (held.size() == 1 ? held.front() : '(' + held.join(" OR ") + ')');
    }
    return conditions.join(" AND ");
}

void normaliseLoaded(const QString& routine, const std::function<bool()>& step) {
    bool worked = false;
    if (!ignoringErrors(routine, [&] { worked = step(); }) || !worked)
        logError(routine, "No se sabe qué grabaría sin cambios el registro cargado: si otra estación lo graba sin "
                          "cambiarlo, la próxima grabación de este se rechazará.");
}

namespace {

/// The condition of a statement on the loaded row; a column left out of it is logged.
QString loadedRow(const QString& table, const QString& condition, const LoadedRecord& loaded,
                  const ListaCampos& written = {}) {
    const QString unchanged = loaded.unchanged(written);
    // Once for each table and its columns: they stay the same for as long as the program runs.
    static QSet<QString> told;
    if (const QStringList inexact = loaded.inexact(); !inexact.isEmpty()) {
        const QString note = table + ": no se comparan " + inexact.join(", ") +
                             ", cuyos valores no se leen exactamente; otra estación pudo cambiarlos.";
        if (!told.contains(note)) {
            told.insert(note);
            logError("LoadedRecord", note);
        }
    }
    return unchanged.isEmpty() ? condition : '(' + condition + ") AND " + unchanged;
}

QString refusedWhenNoRow(const QString& refusal) {
    // Checked by the statement itself, so that no other station can write between the check and the write.
    return "\rIF @@ROWCOUNT = 0 RAISERROR(" + sql::literal(refusal) + ", 16, 1)";
}

} // namespace

QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla, const QString& Condicion,
                         const LoadedRecord& loaded, const QString& refusal) {
    return ArmaSentenciaSQL(Lista, NombreTabla, loadedRow(NombreTabla, Condicion, loaded, Lista)) +
           refusedWhenNoRow(refusal);
}

QString loadedDeletion(const QString& NombreTabla, const QString& Condicion, const LoadedRecord& loaded,
                       const QString& refusal) {
    return "DELETE FROM " + NombreTabla + " WHERE " + loadedRow(NombreTabla, Condicion, loaded) +
           refusedWhenNoRow(refusal);
}
