#pragma once

#include "platform/data/Value.h"

#include <QHash>
#include <QStringList>

class Recordset;
struct Field;

/// The columns of one INSERT or UPDATE, with their values.
///
///     ListaCampos campos;
///     campos.AgregaCampo("Nombre", name).AgregaCampo("kgVivos", kilos).AgregaCampo("Alta", FechaServidor());
///     if (GActualizarDatoScript({ArmaSentenciaSQL(campos, "X_KQ_TROPA")}).HuboError) ...
class ListaCampos {
public:
    enum class Tipo {
        /// The value keeps its own type.
        AsGiven,
        /// A text is read as the number that it begins with, and Null as 0.
        Number,
    };

    /// A text loses its apostrophes, and the text "NULL" is Null: the sibling programs store them so.
    ListaCampos& AgregaCampo(const QString& Campo, const Value& Valor, Tipo tipo = Tipo::AsGiven);
    /// Adds what the operator typed as the column's type asks. A blank text and a text that is no date are Null; a
    /// text column under 30 characters takes a fixed-width code. Throws when `Registro` has no such column.
    ListaCampos& AgregaCampoSegunTipo(const Recordset& Registro, const QString& Campo, const QString& Valor);
    ListaCampos& AgregaCampoSegunTipo(const Field& column, const QString& Valor);
    /// Stores exactly `value`, apostrophes and all.
    ListaCampos& addVerbatim(const QString& column, const Value& value);

    const QStringList& columns() const { return m_columns; }
    const QStringList& literals() const { return m_literals; }

private:
    friend class LoadedRecord;

    QStringList m_columns;
    QStringList m_literals;
};

/// A record as a screen read it. An update then writes every box, but only while each column that it writes still holds
/// exactly what was read, so that a change that another station has confirmed meanwhile is refused instead of written
/// over. The bookkeeping columns, which triggers and sibling programs set on their own, are written and never compared.
///
///     rememberLoaded(row);   // when the boxes show the row
///     ...
///     ArmaSentenciaSQL(typedColumns(), "X_KS_COMPRADORES", key, loaded(), "Otra estación ...");
class LoadedRecord {
public:
    /// Nothing loaded: an update against it is refused.
    LoadedRecord() = default;
    /// The current row of `row`, as it was read.
    explicit LoadedRecord(const Recordset& row);

    bool isEmpty() const { return m_stored.isEmpty(); }
    /// The screen has stored `value` in `column` by itself since it read the row.
    void storedHere(const QString& column, const Value& value);
    /// That each column of `Lista` still holds exactly what was read: case and trailing blanks count, a Null is a Null.
    /// Throws when nothing was read, or when a column to compare was not read.
    QString unchanged(const ListaCampos& Lista) const;

private:
    /// By column name in upper case.
    QHash<QString, Value> m_stored;
};

/// The INSERT of one row.
QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla);
/// The UPDATE of the rows that meet `Condicion`, which comes from `sql::format` and may begin with WHERE.
QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla, const QString& Condicion);
/// The UPDATE of the row that meets `Condicion`, which holds no WHERE, as long as the columns of `Lista` hold what
/// `loaded` read. When no such row is left the statement raises `refusal`, and its batch is rolled back.
QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla, const QString& Condicion,
                         const LoadedRecord& loaded, const QString& refusal);
/// `head` followed by "(columns) VALUES (literals)".
QString ArmaInsert(const QString& head, const ListaCampos& Lista);
