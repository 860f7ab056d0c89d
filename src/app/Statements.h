#pragma once

#include "platform/data/Value.h"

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
    QStringList m_columns;
    QStringList m_literals;
};

/// The INSERT of one row.
QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla);
/// The UPDATE of the rows that meet `Condicion`, which comes from `sql::format` and may begin with WHERE.
QString ArmaSentenciaSQL(const ListaCampos& Lista, const QString& NombreTabla, const QString& Condicion);
/// `head` followed by "(columns) VALUES (literals)".
QString ArmaInsert(const QString& head, const ListaCampos& Lista);
