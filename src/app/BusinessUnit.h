#pragma once

#include <QString>

/// What printed documents say of their issuer.
struct BusinessUnit {
    QString RazonSocial;
    QString Cuit;
    QString InicioActividades;
    QString IngresosBrutos;
    QString CondicionIva;
    QString PuntoDeVenta;
    QString Domicilio;
};

/// The unit's own data when it has a tax number of its own, else the company's. Leaves the VAT condition in
/// `gSettings()`: its text always, its number only when the text is one.
BusinessUnit DatosUnidadNegocio(const QString& codigo);
