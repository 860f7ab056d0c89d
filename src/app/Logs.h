#pragma once

// The logs kept in the database. Writing one never throws, and a row that is refused is lost without a word.

#include <QString>

/// Adds a failed statement to AUX_ERR. An empty `Proceso` stands for the program's name.
void RegistraErrorSQL(const QString& Sql, const QString& Proceso, int NativeError, const QString& Descripcion);

enum class ActionKind { Alta, Modificacion, Baja, Error };

struct LoggedAction {
    ActionKind kind = ActionKind::Alta;
    /// The voucher's type, number and complement.
    QString TC = {};
    QString IdComprobante = {};
    int IdComplemento = 0;
    QString Detalle = {};
    QString Cuenta = {};
};

/// Adds a row to the action log, X_KQ_CPTEACCIONES.
void RegistraAccion(const LoggedAction& action);
