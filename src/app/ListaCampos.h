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

/// A record as a screen loaded it. An update then writes only the columns that the screen has changed since, and only
/// while each of them still holds what was loaded, so that a change that another station has confirmed meanwhile is
/// refused instead of written over.
///
///     LoadedRecord loaded(typedColumns(), row);   // right after the boxes show the row
///     ...
///     ArmaSentenciaSQL(loaded.changed(typedColumns()), "X_KS_COMPRADORES", key, loaded, "Otra estación ...");
class LoadedRecord {
public:
    /// Nothing loaded: every column counts as changed, and none is checked.
    LoadedRecord() = default;
    /// `shown`: the columns as the screen would have written them right after loading; `row`: the row that it read.
    LoadedRecord(const ListaCampos& shown, const Recordset& row);

    bool isEmpty() const { return m_shown.isEmpty(); }
    /// The columns of `typed` whose value differs from what was shown, and those of `alwaysWritten`.
    ListaCampos changed(const ListaCampos& typed, const QStringList& alwaysWritten = {}) const;
    /// These columns copy what other boxes hold, or what another row holds, so that what the screen showed of them is
    /// no measure: each counts as changed when it differs from what was read.
    void compareWithStored(const QStringList& columns);
    /// The screen has stored `value` in `column` by itself, and shows it.
    void storedHere(const QString& column, const Value& value);
    /// That each column of `Lista` that was read still holds what was read; a Null as a Null. Empty for none.
    QString unchanged(const ListaCampos& Lista) const;

private:
    /// By column name in upper case.
    QHash<QString, QString> m_shown;
    QHash<QString, Value> m_stored;
};

/// The INSERT of one row.
QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla);
/// The UPDATE of the rows that meet `Condicion`, which comes from `sql::format` and may begin with WHERE.
QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla, const QString& Condicion);
/// The UPDATE of the row that meets `Condicion`, which holds no WHERE, as long as the columns of `Lista` that `loaded`
/// read hold what it read. When no such row is left the statement raises `refusal`, and its batch is rolled back.
QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla, const QString& Condicion,
                         const LoadedRecord& loaded, const QString& refusal);
/// `head` followed by "(columns) VALUES (literals)".
QString ArmaInsert(const QString& head, const ListaCampos& Lista);
