#pragma once

#include "platform/forms/Step.h"

#include <QStringList>

struct BatchOptions {
    /// A duplicate key, or a refused reference, is the caller's to explain: no box is shown for it.
    bool ControlaDuplicado = false;
    bool ControlaRelacion = false;
    bool MuestraMensaje = true;
};

struct BatchOutcome {
    /// Nothing of the batch was stored.
    bool HuboError = false;
    /// The database's own number of the first error.
    int NroError = 0;
    QString SqlEjecutado = {};
    QString MensajeError = {};
};

/// Runs the statements that are not blank as one transaction on the main connection. A failure is rolled back, logged
/// in AUX_ERR and shown to the operator; it does not throw.
[[nodiscard]] BatchOutcome GActualizarDatoScript(const QStringList& Sentencias, const BatchOptions& options = {});

/// Explains an error thrown while a record was being saved; `Campo` is the column at hand. It is an error dialog for
/// `runStep`: the errors that it can explain answer `Answer::None`, which leaves the save.
Answer MensajeErrorActualizacion(const Error& CodErr, const QString& Campo);
