#pragma once

// Small rules of the suite's accounting side that several screens apply.

#include <QDate>
#include <QString>

/// Whether `day` lies in the configured operating window. Warns the operator of a bound that is no date.
bool ValidaFechasOperativas(QDate day);

/// A number for each level of the chart of accounts.
struct AccountLevels {
    int Capitulo = 0;
    int SubCapitulo = 0;
    int Rubro = 0;
    int SubRubro = 0;
    int Cuenta = 0;
    int SubCuenta = 0;

    friend bool operator==(const AccountLevels&, const AccountLevels&) = default;
};

/// The digits of each level; 0 for a level that is not used.
AccountLevels DigitosPlanCuentas();
/// Where each level ends in an account's code, counted from 1. `SubCuenta` is the length of a whole code.
/// Kept without a caller, on purpose (ARCHITECTURE.md).
AccountLevels PosicionesPlanCuentas(const AccountLevels& digits = DigitosPlanCuentas());

/// The whole number that the text begins with, filled with zeros to `digits`.
QString zeroFilled(QStringView text, qsizetype digits = 0);
/// "0001-00000124A"
QString FormatoNroComprobante(const QString& puntoDeVenta, const QString& numero, const QString& letra);

struct PaymentAccount {
    /// The account exists and is of the class asked for.
    bool matches = false;
    /// Of the account found, whatever its class.
    QString Descripcion;
};

/// Whether an account is cash or a withholding. It is sought by `codigo`, and without one by `codigoOpcional`.
/// Kept without a caller, on purpose (ARCHITECTURE.md).
PaymentAccount MedioDePagoCuenta(const QString& codigoOpcional, const QString& codigo = {});
/// Whether it is a card's account.
/// Kept without a caller, on purpose (ARCHITECTURE.md).
PaymentAccount MedioDePagoTarjeta(const QString& codigoOpcional, const QString& codigo = {});
