#include "platform/data/embedded/Sqlite.h"

#include "platform/tsql/Collation.h"
#include "platform/tsql/Runtime.h"

#include <sqlite3.h>

#include <array>

namespace embedded {
namespace {

using tsql::Refusal;
using tsql::Scalar;

constexpr int kMaxLockWaitSeconds = 30;
constexpr int kStepsBetweenClockChecks = 100'000;
constexpr std::size_t kMaxArguments = 4;

Scalar scalarOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return qint64{sqlite3_value_int64(value)};
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return QString::fromUtf8(text, sqlite3_value_bytes(value));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        return QByteArray(bytes, sqlite3_value_bytes(value));
    }
    default:
        return {};
    }
}

void setResult(sqlite3_context* context, const Scalar& value) {
    if (const auto* integer = std::get_if<qint64>(&value)) {
        sqlite3_result_int64(context, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        sqlite3_result_double(context, *real);
    } else if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    } else if (const auto* bytes = std::get_if<QByteArray>(&value)) {
        sqlite3_result_blob(context, bytes->constData(), static_cast<int>(bytes->size()), SQLITE_TRANSIENT);
    }
}

template <tsql::Accents accents>
int collate(void*, int aSize, const void* a, int bSize, const void* b) {
    return tsql::compareText(static_cast<const char*>(a), aSize, static_cast<const char*>(b), bSize, accents);
}

/// Before 3.42 SQLite's Bloom filters hash a text's length, so a join would miss codes that differ in trailing blanks.
void disableFaultyBloomFilters(sqlite3* handle) {
    constexpr unsigned kBloomFilterOptimization = 0x00080000;
    if (sqlite3_libversion_number() < 3'042'000)
        sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, handle, kBloomFilterOptimization);
}

tsql::SqlError errorOf(int code, const QString& message) {
    const QString subject = message.section(": ", 1);
    switch (code) {
    case SQLITE_CONSTRAINT_NOTNULL:
        return {Refusal::NullNotAllowed, "No se puede insertar el valor NULL en la columna '" + subject + "'."};
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return {Refusal::DuplicateKey, "No se puede insertar una clave duplicada en '" + subject + "'."};
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return {Refusal::Constraint, "La instrucción está en conflicto con una restricción FOREIGN KEY."};
    default:
        break;
    }
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Refusal::LockTimeout,
                "Se superó el tiempo de espera: otra conexión está escribiendo en la base de datos."};
    case SQLITE_INTERRUPT:
        return {Refusal::Timeout, "Se agotó el tiempo de espera de la consulta."};
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
        return {Refusal::CannotOpenDatabase, "No se puede abrir la base de datos (" + message + ")."};
    case SQLITE_ERROR:
    case SQLITE_TOOBIG:
        if (message == "integer overflow")
            return {Refusal::Overflow, "Error de desbordamiento aritmético."};
        return {message.endsWith("already exists") ? Refusal::ObjectExists : Refusal::Unsupported,
                "La base de datos no puede ejecutar la instrucción (" + message + ")."};
    case SQLITE_FULL:
        return {Refusal::DiskFailure, "No hay lugar en el disco para grabar la base de datos."};
    default:
        break;
    }
    // A write that fails, rather than a read, is most often a disk or a file that has reached its size.
    if (code == SQLITE_IOERR_WRITE)
        return {Refusal::DiskFailure,
                "No se pudo escribir en la base de datos: revise si queda lugar en el disco (" + message + ")."};
    return {Refusal::DiskFailure, "Error al leer o escribir la base de datos (" + message + ")."};
}

/// SQLite passes on only a function's error text, so the refusal's number travels at its head.
constexpr QLatin1String kRaisedMark("tsql ");

void callFunction(sqlite3_context* context, int count, sqlite3_value** values) {
    const auto* function = static_cast<const tsql::RuntimeFunction*>(sqlite3_user_data(context));
    std::array<Scalar, kMaxArguments> arguments;
    const std::size_t size = std::min(static_cast<std::size_t>(count), kMaxArguments);
    try {
        for (std::size_t i = 0; i < size; ++i) {
            if (sqlite3_value_type(values[i]) == SQLITE_NULL)
                return;
            arguments[i] = scalarOf(values[i]);
        }
        setResult(context, function->run(std::span(arguments).first(size)));
    } catch (const tsql::SqlError& error) {
        const QString text = kRaisedMark + QString::number(static_cast<int>(error.reason())) + " " + error.message();
        sqlite3_result_error(context, text.toUtf8().constData(), -1);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    }
}

int hasExpired(void* deadline) {
    return static_cast<QDeadlineTimer*>(deadline)->hasExpired() ? 1 : 0;
}

void registerFunctions(sqlite3* handle) {
    using tsql::Accents;
    sqlite3_create_collation(handle, collationName(Accents::Count), SQLITE_UTF8, nullptr, collate<Accents::Count>);
    sqlite3_create_collation(handle, collationName(Accents::Ignored), SQLITE_UTF8, nullptr, collate<Accents::Ignored>);
    sqlite3_create_collation(handle, collationName(Accents::Exact), SQLITE_UTF8, nullptr, collate<Accents::Exact>);
    for (const tsql::RuntimeFunction& function : tsql::runtimeFunctions()) {
        const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (function.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function(handle, qPrintable(tsql::runtimeName(function.name)), -1, flags,
                                const_cast<tsql::RuntimeFunction*>(&function), callFunction, nullptr, nullptr);
    }
}

} // namespace

tsql::SqlError damagedDatabase() {
    return errorOf(SQLITE_CORRUPT, QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)));
}

void Database::Closer::operator()(sqlite3* handle) const {
    sqlite3_close_v2(handle);
}

Database::Database(const QString& path) {
    sqlite3* handle = nullptr;
    const int code =
        sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_handle.reset(handle);
    if (code != SQLITE_OK)
        throw lastError();
    QStringList journals;
    for (const QStringView ending : kJournalEndings)
        journals << ending.toString();
    m_files.emplace(path, journals);

    registerFunctions(handle);
    disableFaultyBloomFilters(handle);
    sqlite3_progress_handler(handle, kStepsBetweenClockChecks, hasExpired, &m_deadline);
    sqlite3_busy_handler(handle, waitForLock, this);
    startTimeout(0);
    for (const char* setting :
         {"synchronous = FULL", "foreign_keys = ON", "cache_size = -4096", "journal_size_limit = 8388608"})
        run(QString("PRAGMA ") + setting);
}

void Database::run(const QString& sql) {
    Prepared statement(*this, sql);
    while (statement.step()) {
    }
}

bool Database::inTransaction() const {
    return sqlite3_get_autocommit(m_handle.get()) == 0;
}

qint64 Database::changes() const {
    return sqlite3_changes64(m_handle.get());
}

qint64 Database::lastRowId() const {
    return sqlite3_last_insert_rowid(m_handle.get());
}

void Database::startTimeout(int seconds) {
    m_deadline = seconds > 0 ? QDeadlineTimer(std::chrono::seconds(seconds)) : QDeadlineTimer(QDeadlineTimer::Forever);
    m_lockWaitLimitMs = 1000 * (seconds > 0 ? std::min(seconds, kMaxLockWaitSeconds) : kMaxLockWaitSeconds);
}

int Database::waitForLock(void* database, int attempt) {
    auto& self = *static_cast<Database*>(database);
    return self.m_lockWait.tryAgain(attempt, self.m_lockWaitLimitMs) ? 1 : 0;
}

tsql::SqlError Database::lastError() const {
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_handle.get()));
    if (message.startsWith(kRaisedMark))
        return {static_cast<Refusal>(message.section(u' ', 1, 1).toInt()), message.section(u' ', 2)};
    return errorOf(sqlite3_extended_errcode(m_handle.get()), message);
}

void Prepared::Finalizer::operator()(sqlite3_stmt* handle) const {
    sqlite3_finalize(handle);
}

Prepared::Prepared(Database& database, const QString& sql) : m_database(database) {
    sqlite3_stmt* handle = nullptr;
    if (sqlite3_prepare_v2(database.m_handle.get(), sql.toUtf8().constData(), -1, &handle, nullptr) != SQLITE_OK)
        throw database.lastError();
    m_handle.reset(handle);
}

void Prepared::bind(int position, const Scalar& value) {
    const int index = position + 1;
    int code = SQLITE_OK;
    if (const auto* integer = std::get_if<qint64>(&value)) {
        code = sqlite3_bind_int64(handle(), index, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        code = sqlite3_bind_double(handle(), index, *real);
    } else if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        code = sqlite3_bind_text(handle(), index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    } else if (const auto* bytes = std::get_if<QByteArray>(&value)) {
        code =
            sqlite3_bind_blob(handle(), index, bytes->constData(), static_cast<int>(bytes->size()), SQLITE_TRANSIENT);
    } else {
        code = sqlite3_bind_null(handle(), index);
    }
    if (code != SQLITE_OK)
        throw m_database.lastError();
}

bool Prepared::step() {
    if (sqlite3_step(handle()) == SQLITE_ROW)
        return true;
    if (sqlite3_reset(handle()) != SQLITE_OK)
        throw m_database.lastError();
    return false;
}

QString Prepared::text(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(handle(), column)));
}

qint64 Prepared::integer(int column) const {
    return sqlite3_column_int64(handle(), column);
}

AllOrNothing::AllOrNothing(Database& database) : m_database(database), m_nested(database.inTransaction()) {
    m_database.run(m_nested ? "SAVEPOINT statement" : "BEGIN IMMEDIATE");
}

AllOrNothing::~AllOrNothing() {
    // After some failures SQLite has already rolled everything back, and then this fails harmlessly.
    if (!m_kept)
        sqlite3_exec(m_database.m_handle.get(), m_nested ? "ROLLBACK TO statement; RELEASE statement" : "ROLLBACK",
                     nullptr, nullptr, nullptr);
}

void AllOrNothing::keep() {
    m_database.run(m_nested ? "RELEASE statement" : "COMMIT");
    m_kept = true;
}

} // namespace embedded
