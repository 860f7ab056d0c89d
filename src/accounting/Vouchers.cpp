#include "accounting/Arguments.h"
#include "accounting/Lbc_Asiento.h"
#include "app/AccountPlan.h"
#include "app/Settings.h"
#include "platform/text/Codes.h"

using namespace accounting;
using Utilidades::EstaEnLista;
using Utilidades::FormatoCodigo;

namespace {

constexpr QStringView kLetters = u"ABCXEMR";
constexpr int kPointOfSaleDigits = 4;
constexpr int kNumberDigits = 8;
constexpr int kRegisteredForVat = 1;
constexpr int kLastConditionOfLetterA = 2;

/// The voucher's line, sought from the closest match to the loosest; at `Eof` when it has not been entered.
Recordset enteredLine(const Voucher& voucher, QDate day, const QString& account) {
    QString anywhere =
        sql::format("SELECT TOP 1 * FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ?",
                    FormatoCodigo(voucher.TC), voucher.Sucursal, voucher.Numero, voucher.Letra.trimmed());
    if (!isBlank(account))
        anywhere += sql::format(" AND CUENTA = ?", account);
    const QString inItsJournal =
        anywhere + sql::format(" AND TIPO_REG = ?",
                               gBase().DatosTabla("MA_SUBDIARIOSCOMPROBANTES", voucher.TC, "SUBDIARIO", "TC"));

    Recordset line;
    for (const QString& statement :
         {QString(inItsJournal + sql::format(" AND Fecha = ?", day)), inItsJournal, anywhere}) {
        line = gBase().AbrirRecordset(statement);
        if (!line.Eof())
            break;
    }
    return line;
}

Lbc_Asiento::VoucherCheck alreadyEntered(const Voucher& voucher, const Recordset& line) {
    QString message = "Comprobante registrado en el Asiento " + line["Mes_Operativo"].toText() + u'-' +
                      line["NUMERO ASIENTO"].toText();
    if (const QString journal = line["Tipo_Reg"].toText(); !isBlank(journal))
        message += "\r\n Para el subdiario: " + journal;
    return {.Numero = voucher.Numero,
            .Mensaje = message,
            .entry = EntryKey{line["PERIODO"].toInt(), line["Mes_Operativo"].toInt(), line["NUMERO ASIENTO"].toInt()},
            .FechaAsto = line["fecha"].toDate()};
}

Lbc_Asiento::VoucherCheck checked(const Voucher& voucher, QDate day, const QString& account) {
    Recordset line = enteredLine(voucher, day, account);
    if (line.Eof())
        return {.valid = true, .Numero = voucher.Numero};
    if (!EstaEnLista(gBase().DatosTabla("TA_COMPROBANTES", voucher.TC, "ModificaNumeracion"), {"FALSO", "FALSE", "0"}))
        return alreadyEntered(voucher, line);

    // Numbers are stored with their leading zeros, so a proposal without them would never be found taken.
    Voucher proposed = voucher;
    do {
        proposed.Numero = zeroFilled((Utilidades::ANumero(proposed.Numero) + 1).toString(), voucher.Numero.size());
        const QString shown = FormatoNroComprobante(proposed.Sucursal, proposed.Numero, proposed.Letra);
        if (!confirm("El Comprobante Duplicado, el nuevo numero es: " + shown, "Atencion", Icon::Warning))
            return {.Numero = voucher.Numero, .Mensaje = "Comprobante duplicado"};
    } while (!enteredLine(proposed, {}, {}).Eof());
    return {.valid = true, .Numero = proposed.Numero};
}

bool hasOwnNumbers(const Recordset& type, QChar letter) {
    bool numbered = false;
    for (const char* column : {"_ULTIMO_NRO", "_NRO_DESDE", "_NRO_HASTA"})
        numbered = required(type, letter + QString(column)).toCurrency() > 0 || numbered;
    return numbered;
}

} // namespace

std::optional<Lbc_Asiento::Numbering> Lbc_Asiento::DatosComprobante(const QString& TC, const QString& L,
                                                                    const QString& Uneg) const {
    if (L.isEmpty() || !kLetters.contains(L, Qt::CaseInsensitive))
        return std::nullopt;
    return reporting("DatosComprobante", [&]() -> std::optional<Numbering> {
        const auto books = [&](const QString& condition) {
            return rowsOf("SELECT * FROM X_KS_CPTE WHERE CODIGO = ?? ORDER BY TALONARIO ASC", FormatoCodigo(TC),
                          sql::Raw{condition});
        };
        Recordset book = books(Uneg.isEmpty() ? QString() : sql::format(" AND UNEGOCIO = ?", FormatoCodigo(Uneg)));
        if (book.Eof() && !Uneg.isEmpty())
            book = books({});
        if (book.Eof())
            return Numbering{};
        return Numbering{zeroFilled(book[L + "_SUC_DEFAULT"].toText(), kPointOfSaleDigits),
                         zeroFilled(book[L + "_ULTIMO_NRO"].toText(), kNumberDigits), L, book["Talonario"].toInt()};
    });
}

QString Lbc_Asiento::DeterminaLetra(const QString& COND_IVA_CLIEN) {
    const QString company = Cfg("CONDIVA");
    if (isBlank(company))
        return "Z";
    if (Utilidades::ANumero(company) != kRegisteredForVat)
        return "C";
    return Utilidades::ANumero(COND_IVA_CLIEN) <= kLastConditionOfLetterA ? "A" : "B";
}

Lbc_Asiento::VoucherCheck Lbc_Asiento::ValidaComprobante(const Voucher& voucher, QDate FechaAsto,
                                                         const QString& Cuenta) const {
    VoucherCheck check{.Numero = voucher.Numero};
    tellingErrors([&] { check = checked(voucher, FechaAsto, Cuenta); });
    return check;
}

bool Lbc_Asiento::ComprobanteEntrada(const QString& TC) const {
    if (EstaEnLista(TC, {"FCC", "NDC", "NCC", "FPC", "NCCP"}))
        return true;
    if (EstaEnLista(TC, {"FC", "ND", "NC", "FP", "NCFP", "CBFP", "PGFP"}))
        return false;
    return reporting("ComprobanteEntrada", [&] {
        const Recordset type = rowsOf("SELECT * FROM TA_COMPROBANTES WHERE CODIGO = ?", FormatoCodigo(TC));
        // The last letter decides.
        bool received = false;
        for (const QChar letter : type.Eof() ? QString() : type["Letras"].toText().trimmed())
            received = !hasOwnNumbers(type, letter);
        return received;
    });
}
