#pragma once

#include "platform/data/Value.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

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
    /// What the statement writes into each column, in the order of `columns`.
    const QList<Value>& values() const { return m_values; }
    /// Leaves `column` unwritten, as the update of a record leaves its key.
    ListaCampos& without(const QString& column);

private:
    QStringList m_columns;
    QStringList m_literals;
    QList<Value> m_values;
};

/// A record as a screen read it. An update or a deletion then goes ahead only while each column that was read still
/// holds exactly what was read, or what the screen's save writes from it when nothing is changed (`normalisedBy`), or,
/// for a column that the update writes, what it writes: so a change that another station has confirmed meanwhile is
/// refused instead of written over, and another station's save that only stored what the save rules make of the row
/// (trailing blanks dropped, codes padded, a Null for a blank) or what this one stores is none. Every column counts,
/// not only those written, because the screen's rules read more than they write (a lot's sheet decides whether it may
/// be changed at all).
///
/// The bookkeeping columns, which triggers and sibling programs set on their own, are never compared. Nor is a column
/// whose value the read does not keep exactly (long texts and binaries, which a server cannot compare with `=`, a
/// number of more decimals or a time finer than the program keeps, a text holding a zero character): each save that
/// leaves one out says so in TPERR.LOG, once for each table.
///
///     rememberLoaded(row);   // when the boxes show the row
///     loaded().normalisedBy(typedColumns());
///     ...
///     ArmaSentenciaSQL(typedColumns(), "X_KS_COMPRADORES", key, loaded(), "Otra estación ...");
class LoadedRecord {
public:
    /// Nothing loaded: an update against it is refused.
    LoadedRecord() = default;
    /// The current row of `row`, as it was read.
    explicit LoadedRecord(const Recordset& row);

    bool isEmpty() const { return m_stored.isEmpty(); }
    /// The screen has stored `value` in `column` by itself since it read the row: that is what the column holds now,
    /// already in the form that a save writes.
    void storedHere(const QString& column, const Value& value);
    /// What the screen's update writes into each column when the operator has changed nothing, from the boxes as they
    /// show the row: another station's save that changed nothing leaves that there, which is no change. Given once the
    /// boxes show the row, and after what the screen stores by itself on showing it.
    void normalisedBy(const ListaCampos& untouched);
    /// Another write of the save follows from what `column` held (the hides that a lot's head counts book): the column
    /// must still hold that, or what a save that changed nothing writes from it, but not what this save writes.
    void mustHoldAsRead(const QString& column);
    /// What `column` held when it was read; Null when it was not read.
    Value value(const QString& column) const;
    /// That the row still holds what was read, or its form from `normalisedBy`, or what `Lista` writes, in every column
    /// that can be compared: case and trailing blanks count, a Null is a Null. Throws when nothing was read, or when a
    /// column of `Lista` was not read.
    QString unchanged(const ListaCampos& Lista = {}) const;
    /// The columns that `unchanged` leaves out, as their values were read inexactly.
    QStringList inexact() const;

private:
    struct Stored {
        QString name;
        Value value;
        bool exact = true;
        bool asRead = false;
        /// What a save that changed nothing writes from `value`, when it was given.
        std::optional<Value> untouched = {};
    };
    /// By column name in upper case.
    QHash<QString, Stored> m_stored;
    /// The column names in the order of the row.
    QStringList m_order;
};

/// That `column` holds `value`, compared exactly on every server: a text with its case and trailing blanks, a date with
/// its milliseconds, a Null as a Null.
QString holdsExactly(const QString& column, const Value& value);

/// The INSERT of one row.
QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla);
/// The UPDATE of the rows that meet `Condicion`, which comes from `sql::format` and may begin with WHERE.
QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla, const QString& Condicion);
/// The UPDATE of the row that meets `Condicion`, which holds no WHERE, as long as it holds what `loaded` read. When no
/// such row is left the statement raises `refusal`, and its batch is rolled back.
QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla, const QString& Condicion,
                         const LoadedRecord& loaded, const QString& refusal);
/// The DELETE of that row, on the same terms.
QString loadedDeletion(const QString& NombreTabla, const QString& Condicion, const LoadedRecord& loaded,
                       const QString& refusal);
/// `head` followed by "(columns) VALUES (literals)".
QString ArmaInsert(const QString& head, const ListaCampos& Lista);

/// Runs `step`, which gives a loaded record what the screen's save writes of it unchanged
/// (`LoadedRecord::normalisedBy`) and answers whether it could work that out. When it could not, or threw, TPERR.LOG
/// says so under `routine`: the record's next save may then be refused after another station's save that changed
/// nothing.
void normaliseLoaded(const QString& routine, const std::function<bool()>& step);
