#pragma once

#include "platform/forms/Step.h"

#include <QStringList>

#include <functional>
#include <variant>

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

/// The statements of one save, in their order. A statement that inserts a number taken as the highest plus one is
/// given as a function that writes it: it is called inside the transaction, after the statements before it have run,
/// so that its read waits for another station's save instead of taking the same number (`DB_Dll::highestForUpdate`).
class Batch {
public:
    using Numbered = std::function<QString()>;

    Batch() = default;
    Batch(std::initializer_list<QString> statements);
    Batch(const QStringList& statements);

    Batch& operator<<(const QString& statement);
    Batch& operator<<(Numbered statement);

    /// Nothing to run: no numbered statement, and no other that is not blank.
    bool isBlank() const;
    const std::vector<std::variant<QString, Numbered>>& steps() const { return m_steps; }

private:
    std::vector<std::variant<QString, Numbered>> m_steps;
};

/// Runs the statements that are not blank as one transaction on the main connection. A failure, a numbered statement
/// that throws among them, is rolled back, logged in AUX_ERR and shown to the operator; it does not throw.
[[nodiscard]] BatchOutcome GActualizarDatoScript(const Batch& Sentencias, const BatchOptions& options = {});

/// Explains an error thrown while a record was being saved; `Campo` is the column at hand. It is an error dialog for
/// `runStep`: the errors that it can explain answer `Answer::None`, which leaves the save.
Answer MensajeErrorActualizacion(const Error& CodErr, const QString& Campo);
