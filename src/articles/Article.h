#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "articles/CodeTables.h"
#include "platform/text/Currency.h"

namespace articles {

/// What the screen holds of an article, ready to be written.
struct Article {
    /// As it is stored, padding included.
    QString IdArticulo = {};
    QString CodigoBarra = {};
    QString Descripcion = {};
    CodeEntry Rubro = {};
    /// The brand.
    CodeEntry Tipo = {};
    CodeEntry Unidad = {};
    QString IdFamilia = {};
    Currency Costo = {};
    Currency Precio = {};
    /// Percent. Only the price row keeps it.
    Currency Utilidad = {};
    Currency TasaIVA = {};
    bool Exento = false;
    bool Pesable = false;
    QString CuentaProveedor = {};
    QString CodigoArtProveedor = {};
    QString RutaImagen = {};
};

} // namespace articles
