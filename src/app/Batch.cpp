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
    QString text;
    for (size_t i = 0; i < lines; ++i) {
        const bool raised = errors[i].NativeError == native::kRaised;
        text += (raised ? QString() : QString::number(errors[i].NativeError) + " : ") + errors[i].Description + "\r\n";
    }
    return text;
}

DbErrors runAndCommit(const QString& batch) {
    DbErrors errors = gBase().EjecutaConsultaSQL(batch).errors;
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

BatchOutcome GActualizarDatoScript(const QStringList& Sentencias, const BatchOptions& options) {
    QString body;
    for (const QString& statement : Sentencias) {
        if (!isBlank(statement))
            body += '\r' + statement;
    }
    if (body.isEmpty())
        return {};

    const QString batch = "BEGIN TRANSACTION \r\r" + body + '\r';
    const DbErrors errors = runAndCommit(batch);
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
