#pragma once

#include <QStringList>

/// What a screen asks of a lookup.
struct LookupRequest {
    /// A SELECT statement, or the bare name of a table or view.
    QString Sql = {};
    /// The column whose value comes back in `ValorDevuelto`.
    QString CampoDevuelto = {};
    /// Further columns, whose values come back in `Valores`.
    QStringList CmpsDevueltos = {};
    /// The text that the list starts searching for.
    QString Clave = {};
    /// For a table name, the column that orders the rows; the table's mask chooses it when empty.
    QString CampoBusqueda = {};
    /// A finished condition, its values already passed through `sql::format`.
    QString Where = {};
    /// The statement to use for a table that has no mask.
    QString SentenciaOpcional = {};
    /// Shows the rows as a tree of codes instead of a list.
    bool TreeView = false;
    /// Values between vertical bars whose rows start ticked; "@10" instead widens every column.
    QString ValoresDefault = {};
    /// Several rows can be ticked, and `Valores` gives `CampoDevuelto` of each.
    bool Checks = false;
    /// Insert and Delete count in the list's "**Cantidad**" column.
    bool UsaCantidades = false;
    /// The table whose mask gave `Sql` its filter, when the caller built the statement: a refusal names it.
    QString mask = {};
};

/// What the operator chose, as the list's cells hold it (numbers and short codes are padded). All empty after a cancel.
struct LookupResult {
    QString ValorDevuelto = {};
    /// One for each of `CmpsDevueltos`, or one for each ticked row.
    QStringList Valores = {};

    /// `ValorDevuelto` without its padding; empty when no row was chosen.
    QString key() const { return ValorDevuelto.trimmed(); }
};

/// What the plant has set for every lookup list.
struct LookupSettings {
    /// Row colours of an article's four stock situations, as stored; a blank one colours nothing.
    QStringList StkNivel = {};
    bool MuestraStock = false;
    /// F5 finds the text anywhere in the column, not only at its start.
    bool UsaConsultaLike = false;
};
