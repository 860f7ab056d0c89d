#pragma once

#include <QString>

/// A search for what the operator has typed in a field.
struct LikeRequest {
    /// Chooses the columns, the key and the conditions: customers, suppliers, articles, lots...
    QString Tabla = {};
    /// As typed; empty lists every row up to the limit.
    QString Texto = {};
    /// Articles only: searches the id among the articles that are not suspended.
    bool PorCodigo = false;
    /// A finished condition without the word WHERE.
    QString Filtro = {};
};

/// All empty when the operator cancelled, or when no list could be shown.
struct LikeResult {
    /// The chosen row's key, trimmed: a lot's DT-e, an account's code, an article's id.
    QString Resultado = {};
    /// A lot's id; a delivery recipient's branch.
    QString Extra1 = {};
    /// A delivery recipient's customer.
    QString Extra3 = {};
};

/// Lists the rows of a table that hold the typed text, with the columns of the table's mask. Reports its own failures.
LikeResult SubConsultaLike(const LikeRequest& request);
