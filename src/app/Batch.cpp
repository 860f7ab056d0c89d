#include "app/Batch.h"

#include "app/Logs.h"
#include "db/DB_Dll.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/text/Codes.h"

namespace {

/// A line for each error; of several, the last only says that the statement has ended. What the program raises
/// itself is already worded for the operator.
QString describe(const DbErrors& errors) {
    const size_t lines = std::max<size_t>(errors.size() - 1, 1);
    // A guard's refusal that follows a failed statement is only the failure's echo: no row was written because the
    // statement failed, not because another station changed it.
    const int first = errors.front().NativeError;
    const bool failed = first != 0 && first != native::kRaised;
    QString text;
    for (size_t i = 0; i < lines; ++i) {
        if (failed && errors[i].NativeError == native::kRaised)
            continue;
        // A failure of the program's own, such as a number that cannot be read, has no number of the database, and
        // a message that a statement raised is the program's own words.
        const int number = errors[i].NativeError;
        const bool bare = number == 0 || number == native::kRaised;
        text += (bare ? QString() : QString::number(number) + " : ") + errors[i].Description + "\r\n";
    }
    return text;
}

/// What a numbered statement threw, as an entry of the error list.
DbErrors errorsOf(const Error& error) {
    if (const auto* database = dynamic_cast<const DatabaseError*>(&error))
        return database->entries();
    return {DbError{.Number = error.number(), .Description = error.description(), .SQLState = {}, .NativeError = 0}};
}

/// Sends the batch in as few parts as its numbered statements allow, and commits it. `sent` is all that was sent.
DbErrors runAndCommit(const Batch& statements, QString& sent) {
    QString part = "BEGIN TRANSACTION \r\r";
    sent = part;
    const auto send = [&] {
        DbErrors errors = isBlank(part) ? DbErrors() : gBase().EjecutaConsultaSQL(part).errors;
        part.clear();
        return errors;
    };
    for (const auto& step : statements.steps()) {
        QString statement;
        if (const auto* numbered = std::get_if<Batch::Numbered>(&step)) {
            // Its read must see what the statements before it wrote, and hold the lock that they took.
            if (DbErrors errors = send(); !errors.empty())
                return errors;
            try {
                statement = (*numbered)();
            } catch (const Error& error) {
                return errorsOf(error);
            }
        } else {
            statement = std::get<QString>(step);
        }
        if (!isBlank(statement)) {
            part += '\r' + statement;
            sent += '\r' + statement;
        }
    }
    part += '\r';
    sent += '\r';
    DbErrors errors = send();
    return errors.empty() ? gBase().EjecutaConsultaSQL("COMMIT TRANSACTION").errors : errors;
}

BatchOutcome rollBack(const QString& batch, const DbErrors& errors, const BatchOptions& options) {
    // It fails when the database has rolled back by itself.
    std::ignore = gBase().EjecutaConsultaSQL("ROLLBACK TRANSACTION");

    const int number = errors.front().NativeError;
    const bool callerExplains = (options.ControlaDuplicado && number == native::kDuplicateKey) ||
                                (options.ControlaRelacion && number == native::kConstraint);
    const QString message = callerExplains ? QString() : describe(errors);
    RegistraErrorSQL(batch, {}, number, message);
    gBase().gCnn.clearErrors();
    if (!callerExplains && options.MuestraMensaje)
        showMessage(message, Icon::Critical, "Aviso al Operador!");
    return {.HuboError = true,
            .NroError = number,
            .SqlEjecutado = batch,
            .MensajeError = callerExplains ? errors.front().Description : message};
}

QString conversionHints(const QString& column) {
    return "Verifique las siguientes opciones: \r\n\r\n"
           "1) Ha ingresado letras donde debe ingresar numeros\r\n\r\n"
           "2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\n"
           "En el campo: " +
           column;
}

std::optional<Message> explain(const DbError& error, const QString& column) {
    const QString text = "Descripcion del Error: " + QString::number(error.NativeError) + " - " + error.Description;
    switch (error.NativeError) {
    case native::kConversion:
    case native::kNotMoney:
    case native::kNotADate:
    case native::kDateOutOfRange:
    case native::kNotAWholeNumber:
    case native::kNotANumber:
        return Message{conversionHints(column), "Error en conversion de datos ", Icon::Critical};
    case native::kNullRefused:
        return Message{text, "Error en conversion de datos - NULOS NO PERMITIDO", Icon::Critical};
    case native::kDuplicateKey:
        return Message{
            text + "\r\n\r\nLa grabacion se ha cancelado... Cambie el campo principal e intente grabar nuevamente",
            "Clave Duplicada", Icon::Critical};
    default:
        return std::nullopt;
    }
}

} // namespace

Batch::Batch(std::initializer_list<QString> statements) : m_steps(statements.begin(), statements.end()) {}

Batch::Batch(const QStringList& statements) : m_steps(statements.begin(), statements.end()) {}

Batch& Batch::operator<<(const QString& statement) {
    m_steps.emplace_back(statement);
    return *this;
}

Batch& Batch::operator<<(Numbered statement) {
    m_steps.emplace_back(std::move(statement));
    return *this;
}

bool Batch::isBlank() const {
    return std::ranges::all_of(m_steps, [](const auto& step) {
        const auto* statement = std::get_if<QString>(&step);
        return statement && ::isBlank(*statement);
    });
}

BatchOutcome GActualizarDatoScript(const Batch& Sentencias, const BatchOptions& options) {
    if (Sentencias.isBlank())
        return {};
    QString batch;
    const DbErrors errors = runAndCommit(Sentencias, batch);
    return errors.empty() ? BatchOutcome{.SqlEjecutado = batch} : rollBack(batch, errors, options);
}

Answer MensajeErrorActualizacion(const Error& CodErr, const QString& Campo) {
    if (CodErr.number() == errors::kWrongValueType) {
        showMessage(conversionHints(Campo), Icon::Critical, "Error en conversion de datos");
        return Answer::None;
    }
    Connection& connection = gBase().gCnn;
    const auto message = connection.Errors().empty() ? std::nullopt : explain(connection.Errors().front(), Campo);
    if (!message)
        return ReportaError(CodErr, "Actualizar Datos");
    showMessage(*message);
    connection.clearErrors();
    return Answer::None;
}
