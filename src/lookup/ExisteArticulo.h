#pragma once

#include "platform/data/Recordset.h"

#include <optional>

struct ArticleRequest {
    /// As typed or scanned: an id or a bar code, perhaps behind a quantity ("3*") and a lot ("12A").
    QString Codigo = {};
    /// Tries the code just as it is before anything is read into it, and prefers the bar code to the id.
    bool BusquedaDirecta = false;
    /// With a supplier's account, that supplier's own codes are tried last.
    QString CuentaProveedor = {};
    /// The purchase list that holds the supplier's codes.
    QString IdLista = {};
};

struct ArticleResult {
    bool found = false;
    /// The article's id; the code without its prefixes when nothing was found.
    QString Codigo = {};
    QString Descripcion = {};
    QString UdBase = {};
    /// What the prefixes carried.
    std::optional<Currency> Cantidad = {};
    std::optional<QString> Lote = {};
    /// On the article's row, when one was found.
    Recordset Rs = {};

    explicit operator bool() const { return found; }
};

/// Finds the article that a code stands for. Reports its own failures, and then finds nothing; inside a transaction a
/// failure throws, for the transaction's owner to tell once it has rolled back.
///
///     if (ExisteArticulo({.Codigo = category})) ...
ArticleResult ExisteArticulo(const ArticleRequest& request);
