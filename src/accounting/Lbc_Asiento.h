#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "platform/data/Recordset.h"

#include <optional>

/// A voucher's identity: type, point of sale, number and letter.
struct Voucher {
    QString TC;
    QString Sucursal;
    QString Numero;
    QString Letra;
};

/// An entry's identity: it is numbered within an operating month of a fiscal period.
struct EntryKey {
    int Periodo = 0;
    int MesOP = 0;
    int NroAsiento = 0;

    friend bool operator==(const EntryKey&, const EntryKey&) = default;
};

/// Checks and look-ups around accounting entries. It writes nothing but the sub-journal work table.
///
/// The methods marked "reports" show their own errors, and then answer false, zero or nothing; the others throw.
class Lbc_Asiento {
public:
    /// Takes the current period from the setting "PERIODO", and throws when that is no whole number.
    Lbc_Asiento();

    // Fiscal years.

    struct YearRange {
        QDate FhDesde;
        QDate FhHasta;
    };
    /// Of the current period unless one is given. Tells the operator when there is no such year.
    std::optional<YearRange> EjercicioRango(std::optional<int> Periodo = {}) const;

    struct PeriodState {
        /// Entries may be made: the year is open and the one before it closed.
        bool valid = false;
        /// Why not.
        QString Mensaje = {};
        bool lCierre = false;
        bool lCancelacion = false;
        /// There is no fiscal year at all.
        bool lNoCreado = false;
    };
    /// A `Periodo` that is given becomes the current one from now on. Reports.
    PeriodState ValidaEstadoPeriodoActual(const QString& Periodo = {});
    /// Invalid when there is no year. Reports.
    QDate FechaHastaUltimoPeriodo() const;
    /// Whether the range overlaps no fiscal year but `lPeriodo`.
    bool ValidaRangoFechaEjercicio(const QString& Fecha_Desde, const QString& Fecha_Hasta,
                                   std::optional<int> lPeriodo = {}) const;
    /// Whether the year before the current one is closed, or there is none.
    bool EjercicioAnteriorCerrado() const;
    /// Likewise before `QueEjercicio`; -1 stands for the current year, whose number the caller's text then receives.
    bool EjercicioAnteriorCerrado(QString& QueEjercicio) const;
    /// Whether the year has lines dated outside the range, whose two end days count as outside. Reports.
    bool ExistenMovFueraPeriodo(int Periodo, const QString& NFecha_Desde, const QString& NFecha_Hasta) const;
    /// Sets `lhayError` and `Mensaje` unless `Campo` is a date of the operating window. Never clears either.
    static void FechaValidada(const QString& Campo, QString& Mensaje, bool& lhayError);
    /// 0 when there is no such month.
    static int UltimoDiaMes(const QString& Mes, const QString& Anio);

    // Entries and their numbers, which read "03-0000045".

    struct Adjustment {
        QDate fecha;
        QString Ajuste_Hasta;
        int NroAsiento = 0;
    };
    /// Whichever adjustment entry of the current period comes first.
    std::optional<Adjustment> UltimoAjuste() const;
    /// The lines that carry the voucher, when there are any. Reports.
    std::optional<Recordset> ExisteEnMVAsientos(const Voucher& voucher,
                                                const std::optional<QString>& Proveedor = {}) const;
    /// Likewise within one entry that is no summary. The period counts only together with a supplier. Reports.
    std::optional<Recordset> ExisteEnMVAsientos2(const Voucher& voucher, const EntryKey& entry,
                                                 const std::optional<QString>& Proveedor = {}) const;
    /// The number for a new entry of the month. Read inside the transaction that inserts the entry, it keeps another
    /// station from taking it until that ends; otherwise nothing reserves it. Reports.
    int UltimoNumeroAsiento(int Mes, const QString& Tipo_Reg = {}, std::optional<int> Periodo = {}) const;

    static QString FormatDisplayNroAsiento(int NroAsiento, QDate fecha);
    /// The number alone: "45".
    static QString FormatNroAsiento(const QString& Nro_Con_Formato);
    /// Completes a typed number, which begins with two digits of month: "0345".
    static QString FMTNroAsiento(const QString& NroAsiento);
    /// Month and number run together: "345".
    static QString EliminaCarNroAsiento(const QString& QueAsiento, const QString& Char = "-");
    /// `EliminaCarNroAsiento` as a number; nothing for an empty text.
    static std::optional<int> joinedEntryNumber(const QString& QueAsiento, const QString& Char = "-");

    // Vouchers.

    /// All empty when the voucher type has no book.
    struct Numbering {
        QString suc;
        QString Nro;
        QString L;
        int TalonarioActual = 0;
    };
    /// Where the lowest book stands, preferring the business unit's. Nothing for an unknown letter. Reports.
    std::optional<Numbering> DatosComprobante(const QString& TC, const QString& L, const QString& Uneg = {}) const;
    static QString DeterminaLetra(const QString& COND_IVA_CLIEN);

    struct VoucherCheck {
        bool valid = false;
        /// The number given, or the next free one when the operator accepted that.
        QString Numero;
        QString Mensaje = {};
        /// Where the voucher stands already.
        std::optional<EntryKey> entry = {};
        QDate FechaAsto = {};
    };
    /// Whether the voucher may be entered. A type that is numbered here is offered the next number. Reports.
    VoucherCheck ValidaComprobante(const Voucher& voucher, QDate FechaAsto = {}, const QString& Cuenta = {}) const;
    /// Whether the type is received from others rather than numbered by the company. Reports.
    bool ComprobanteEntrada(const QString& TC) const;

    // Sub-journals.

    /// False when a summary entry of the current period that stands already covers the date.
    bool ValidaFechaSubdiario(const QString& fecha, const QString& Subdiario) const;
    /// Whether the voucher type belongs to the sub-journal. Reports.
    bool ValidaSubdiarioTC(const QString& Subdiario, const QString& TC) const;
    /// Whether it belongs to any. Reports.
    bool ValidaTCRegistraciones(const QString& Tipo) const;
    /// Whether that summary entry has been reversed, which the operator is told. Reports.
    bool AsientoResumenAnulado(const QString& Subdiario, const QString& NroAsiento_ConFomato) const;
    /// Replaces the logged user's rows of AUX_SUBDIARIOS; true when every entry of the range is there.
    /// A blank `Fecha_Desde` means 01/01/1990, which the caller's text then reads. Reports, once its transaction has
    /// ended.
    bool GeneraAuxiliarSubdiarios(QString& Fecha_Desde, const QString& Fecha_Hasta, const QString& TipoSub,
                                  bool EsArchivoLegal = false) const;

    // Accounts and fixed assets. All but `CalculoDV` report.

    /// Whether the account takes entries: it is in use and no heading.
    bool CuentaImputable(const QString& Cuenta) const;
    struct AccountFacts {
        /// It is a heading.
        bool Tipo = false;
        QString NombreLeido;
        bool BiendeUso = false;
        bool Ajustable = false;
    };
    /// Nothing for an account that is missing, deactivated or blocked.
    std::optional<AccountFacts> ExisteCuentas(const QString& Valor_Buscado) const;
    bool ExisteDatosAdicionales(const QString& Valor_Buscado) const;
    /// The check digits of an account's code, 0 to 99.
    static int CalculoDV(const QString& Cuenta);
    /// The next numbers; as `UltimoNumeroAsiento`, only a transaction reserves them.
    QString UltimoIDBienDeUso() const;
    QString UltimoIDNovedadBienDeUso(const QString& CodigoBien) const;

private:
    int PeriodoActual;
};
