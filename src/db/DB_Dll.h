#pragma once

#include "platform/data/Connection.h"
#include "platform/data/Sql.h"
#include "platform/forms/Step.h"

class UpdatableRecordset;

/// How `OpenServerADODB` opens.
struct OpenOptions {
    /// Show the connection dialog first.
    bool PideParametrosSQL = false;
    /// Blank: build it from the object's members.
    QString ConnString = {};
    /// Find out whether the logged user is an administrator; otherwise anyone is.
    bool ValidaAdmin = true;
    /// Show a failure and offer another attempt.
    bool MuestraError = true;
};

/// What came of a statement; true when it ran.
///
///     if (const auto outcome = gBase().EjecutaConsultaSQL(statement); !outcome)
///         showMessage(outcome.description(), Icon::Critical);
struct [[nodiscard]] SqlOutcome {
    /// What the connection's error list holds too; never empty after a failure.
    DbErrors errors = {};
    qint64 RecordsAffected = 0;
    /// The first rows that the statement returned; closed when there were none to return, and on Oracle.
    Recordset rows = {};

    explicit operator bool() const { return errors.empty(); }
    /// Of the first error.
    QString description() const { return errors.empty() ? QString() : errors.front().Description; }
    int nativeError() const { return errors.empty() ? 0 : errors.front().NativeError; }
};

/// The optional half of a search by `ExisteEnTabla` or `DatosTabla`.
struct SearchOptions {
    /// SQL that the program wrote. It replaces the searched value in the existence tests; `DatosTabla` adds it.
    QString Condicion = {};
    /// `DatosTabla` only: compare texts without the blanks around them.
    bool UsaTrim = true;
    /// `DatosTabla` only: a column that cannot be read gives an empty text and no box.
    bool IgnoraError = false;
    /// A failure throws instead of showing a box and answering "not found": for a test that guards a write.
    bool throws = false;
};

/// How `SQLValue` writes a value. The suite calls these "'", "@" and anything else.
enum class SqlKind { Quoted, Number, Bare };

/// A column that `AddField` adds. Type and default are SQL as it is written: "varchar(10)", "'N'".
struct NewColumn {
    QString Tipo = {};
    bool PermiteNulos = false;
    std::optional<QString> ValorDefault = {};
};

/// One connection, with all that lies between a screen's T-SQL and the server: the restricted views, the Oracle
/// rewrite, the recovery of a lost link and the database error box.
///
/// Whatever meets a lost link reconnects, and may end the program if the operator gives up. A transaction that was
/// open is gone by then, so its statement is never repeated: a write fails, and a read throws.
class DB_Dll {
public:
    static constexpr const char* pJETOLEDB40 = "Microsoft.Jet.OLEDB.4.0";
    static constexpr const char* pJETOLEDB35 = "Microsoft.Jet.OLEDB.3.51";
    static constexpr const char* pSQLOLEDB = "SQLOLEDB";
    static constexpr const char* kOracleProvider = "OraOLEDB.Oracle.1";

    Connection gCnn;
    bool gOpenFlag = false;
    QString gProveedor;
    /// A "#" in it selects Oracle.
    QString gServidor;
    QString gDBName;
    QString gUsuario;
    QString gUserPassWord;
    /// The connection string last built or given.
    QString gConnString;
    QString gExtended;
    /// An administrator reads the confidential tables themselves, not their restricted views.
    bool gEsAdmin = false;
    /// `OpenLocalADODB` tries `gUserPassWord` instead of asking for the file's password.
    bool gIgnoraPassWord = false;
    /// The log of `TratamientoErrores`; empty for TPERR.LOG in the program folder.
    QString ArchivoErrores;

    // The connection.

    /// Server and database, with the suite's login for them: the database's name and `connectionPassword`.
    void useSuiteLogin(const QString& server, const QString& database);
    /// Closes the connection first if it is open. Throws nothing, and gives `gOpenFlag`.
    bool OpenServerADODB(const OpenOptions& options = {});
    /// Reopens with the login that the connection was opened with, and gives `gOpenFlag`.
    bool ReintentaConectar();
    /// Opens the .MDB file `gDBName`, asking for it when that is blank.
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    void OpenLocalADODB(const QString& ConnString = {}, const QString& CadenaID = "User Id",
                        const QString& CadenaPWD = "Password");
    /// Closes the connection and clears `gOpenFlag`.
    void close();
    /// Reads `gEsAdmin` for the user who is logged in now.
    void readAdministratorFlag();
    /// Whether the provider that `gConnString` names is Oracle's.
    bool isOracle() const;

    // Statements. Reads go through the restricted views; writes reach the real tables.

    /// A failure goes to `TratamientoErrores`. Unless it is retried the result is closed, and reading it throws.
    /// Inside a transaction a failure throws `DatabaseError` instead, so that no box waits with the locks held.
    Recordset AbrirRecordset(const QString& SentenciaSQL, bool ConvOracle = true);
    /// `AbrirRecordset` without the error box: a failure throws `DatabaseError`.
    Recordset query(const QString& statement);
    /// The rows of `table` that meet `condition`, to add to, change or delete; read and written as `query` reads.
    UpdatableRecordset edit(const QString& table, const QString& condition);
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    static void CierraRecordset(Recordset& rows) { rows.Close(); }

    /// The rows of a stored procedure's call, without the restricted views and without the error box: a failure
    /// throws `DatabaseError`. On Oracle the suite's pr_crosstab is worked out from a plain query (`crosstabCall`).
    Recordset procedureRows(const QString& call);

    /// Runs a statement or a batch. Shows no error and throws none.
    SqlOutcome EjecutaConsultaSQL(const QString& SentenciaSQL);
    /// Likewise without reconnecting, and with a box for an error that is not an ordinary refusal.
    SqlOutcome EjecutaConsultaRSQL(const QString& SentenciaSQL);
    /// `EjecutaConsultaSQL` that throws `DatabaseError`, and gives the number of rows written.
    ///
    ///     Transaction transaction = gBase().transaction();
    ///     gBase().execute(...);
    ///     transaction.commit();
    qint64 execute(const QString& statement);
    /// Begins a transaction on `gCnn`, reconnecting first if the link turns out to be lost.
    Transaction transaction();

    /// The statement with restricted views for a user who is no administrator, and without "@Admin_" marks.
    QString SS_TSinonimos(const QString& Sql) const;
    /// The statement in Oracle's dialect; unchanged on any other connection.
    QString ORACLE_Dicc(const QString& Valor) const;

    // Single values. The searched value's kind decides the comparison: a text, trimmed on both sides; a number; a
    // date. Tables and columns are SQL that the program wrote. A failure shows an Abort, Retry and Ignore box, and
    // throws inside a transaction.

    bool ExisteEnTabla(const QString& Tabla, const Value& ValorBuscado, const QString& Campo = "Codigo",
                       const SearchOptions& options = {});
    /// `ExisteEnTabla` for a caller that reads the row: at `Eof` when there is none, closed after a failure.
    Recordset findRow(const QString& Tabla, const Value& ValorBuscado, const QString& Campo = "Codigo",
                      const SearchOptions& options = {});
    /// These two trim nothing, give every matching row, read the real tables and always use `gBase`'s connection.
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    bool ExisteEnTablaST(const QString& Tabla, const Value& ValorBuscado, const QString& Campo = "Codigo",
                         const SearchOptions& options = {});
    Recordset findRowsST(const QString& Tabla, const Value& ValorBuscado, const QString& Campo = "Codigo",
                         const SearchOptions& options = {});
    /// The text of one column of the first matching row; empty for Null and when there is no row.
    QString DatosTabla(const QString& Tabla, const Value& ValorBuscado, const QString& CampoDevuelto,
                       const QString& Campo = "Codigo", const SearchOptions& options = {});

    /// These read the real tables, give 0 for no rows, and throw on a failure.
    double BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const QString& Condicion = {});
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    double BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const QString& Condicion = {});
    double BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const QString& Condicion = {});
    /// `BuscaMaximo` before it is read as a number: for dates.
    Value maximum(const QString& QueTabla, const QString& QueCampo, const QString& Condicion = {});
    /// `maximum` for a number taken as the highest plus one, read inside the transaction that inserts it: the lock that
    /// it takes makes another station's read wait until this transaction ends. Throws outside a transaction.
    Value highestForUpdate(const QString& QueTabla, const QString& QueCampo, const QString& Condicion = {});
    /// For the statements that read such a number themselves: the hint, and the test that the read is in a transaction.
    static constexpr const char* kHeldForUpdate = " WITH (UPDLOCK, HOLDLOCK) ";
    /// Oracle knows no such hint: there each table that `statement` reads with it is locked first, until the
    /// transaction ends, so that another station's read of the number waits all the same while plain reads go on.
    /// A write that holds a table is locked so too, in a transaction of its own when none is open.
    void lockHeldTables(const QString& statement);
    void requireTransaction() const;

    // Literals and type classes.

    /// An escaped text or date; the number that the value reads as, 0 for Null; or the value's bare text.
    static QString SQLValue(const Value& Valor, SqlKind Tipo = SqlKind::Quoted);
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    static QString SQLValue2(const Value& Valor, SqlKind Tipo = SqlKind::Quoted) { return SQLValue(Valor, Tipo); }
    static bool adodate(FieldType Qtype);
    static bool ADOText(FieldType Qtype);
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    static bool ADONumeric(FieldType Qtype);
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    static bool ADOCurrency(FieldType Qtype) { return Qtype == FieldType::Money; }
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    static bool ADOBoolean(FieldType Qtype) { return Qtype == FieldType::Bit; }
    /// The quote that a literal of this type needs, if any.
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    static QString ADOComilla(FieldType Qtype);

    // The catalogue.

    bool ExisteTablaDB(const QString& Tabla);
    bool ExisteCampoDB(const QString& Tabla, const QString& Campo);
    /// A refusal stays in the connection's error list.
    void AddField(const QString& Tabla, const QString& Campo, const NewColumn& column);
    /// Adds the column if the table exists and lacks it. Always true.
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    bool VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar = true, const NewColumn& column = {});

    // The database error box.

    /// Shows the error, logs it with the answer in `ArchivoErrores`, and gives the answer.
    Answer TratamientoErrores(const Error& CodErr, const QString& Rutina = {},
                              Buttons Botones = Buttons::AbortRetryIgnore) const;
    /// `TratamientoErrores` as the dialog of a `runStep`.
    ErrorDialog reportedAs(const QString& Rutina) const;
};

/// The main connection, which serves every screen.
DB_Dll& gBase();
/// Closes it and puts a fresh, unconnected object in its place.
void releaseBase();
