#include "accounting/Arguments.h"
#include "accounting/Lbc_Asiento.h"
#include "app/AccountPlan.h"
#include "platform/text/Codes.h"

using namespace accounting;

namespace {

constexpr int kMonthDigits = 2;
constexpr int kNumberDigits = 7;
/// The summaries' kind of record, which shares one numbering with the entries that have no kind.
constexpr const char* kSummaryKind = "ÿRS";

std::optional<Recordset> linesOf(const Voucher& voucher, const std::optional<QString>& supplier,
                                 const QString& further) {
    QString statement =
        sql::format("SELECT * FROM MV_ASIENTOS WITH(NOLOCK) WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ?",
                    voucher.TC.trimmed(), voucher.Sucursal, voucher.Numero, voucher.Letra.trimmed()) +
        further;
    if (supplier)
        statement += sql::format(" AND CABCUENTA = ?", supplier->trimmed());
    Recordset lines = gBase().AbrirRecordset(statement);
    return lines.Eof() ? std::nullopt : std::optional(std::move(lines));
}

} // namespace

std::optional<Lbc_Asiento::Adjustment> Lbc_Asiento::UltimoAjuste() const {
    const Recordset line = rowsOf("SELECT top 1 * FROM MV_ASIENTOS WHERE PERIODO = ? AND EsAjuste = 1", PeriodoActual);
    if (line.Eof())
        return std::nullopt;
    return Adjustment{required(line, "fecha").toDate(), required(line, "Ajuste_Hasta").toText(),
                      line["numero asiento"].toInt()};
}

std::optional<Recordset> Lbc_Asiento::ExisteEnMVAsientos(const Voucher& voucher,
                                                         const std::optional<QString>& Proveedor) const {
    return reporting("ExisteEnMVAsientos", [&] { return linesOf(voucher, Proveedor, {}); });
}

std::optional<Recordset> Lbc_Asiento::ExisteEnMVAsientos2(const Voucher& voucher, const EntryKey& entry,
                                                          const std::optional<QString>& Proveedor) const {
    QString within = sql::format(" AND [NUMERO ASIENTO] = ? AND MES_OPERATIVO = ? AND (ESRESUMEN = 0)",
                                 entry.NroAsiento, entry.MesOP);
    if (Proveedor)
        within += sql::format(" AND Periodo = ?", entry.Periodo);
    return reporting("ExisteEnMVAsientos2", [&] { return linesOf(voucher, Proveedor, within); });
}

int Lbc_Asiento::UltimoNumeroAsiento(int Mes, const QString& Tipo_Reg, std::optional<int> Periodo) const {
    const sql::Raw kinds = isBlank(Tipo_Reg) ? sql::list({kSummaryKind, ""}) : sql::list({Tipo_Reg.trimmed()});
    return reporting("UltimoNumeroAsiento", [&] {
        // The real table: a number that the restricted view hides is taken all the same.
        const Recordset highest =
            rowsOf("SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS" +
                       QString(DB_Dll::kHeldForUpdate) + "WHERE MES_OPERATIVO = ? AND PERIODO = ? AND TIPO_REG IN (?)",
                   Mes, Periodo.value_or(PeriodoActual), kinds);
        return Value(highest[0].toInteger() + 1).toInt();
    });
}

QString Lbc_Asiento::FormatDisplayNroAsiento(int NroAsiento, QDate fecha) {
    return fecha.toString(u"MM") + u'-' + zeroFilled(QString::number(NroAsiento), kNumberDigits);
}

QString Lbc_Asiento::FormatNroAsiento(const QString& Nro_Con_Formato) {
    return zeroFilled(Nro_Con_Formato.mid(Nro_Con_Formato.indexOf(u'-') + 1));
}

QString Lbc_Asiento::FMTNroAsiento(const QString& NroAsiento) {
    const QString digits = Utilidades::QuitarCaracteres(NroAsiento, u"-").trimmed();
    if (digits.size() <= kMonthDigits)
        return NroAsiento;
    return digits.left(kMonthDigits).trimmed() + u'-' + zeroFilled(digits.mid(kMonthDigits), kNumberDigits);
}

QString Lbc_Asiento::EliminaCarNroAsiento(const QString& QueAsiento, const QString& Char) {
    const qsizetype separator = QueAsiento.indexOf(Char, 0, Qt::CaseInsensitive);
    if (QueAsiento.isEmpty() || separator < 0)
        return QueAsiento;
    return zeroFilled(QueAsiento.left(separator)) + zeroFilled(QueAsiento.mid(separator + Char.size()));
}

std::optional<int> Lbc_Asiento::joinedEntryNumber(const QString& QueAsiento, const QString& Char) {
    if (QueAsiento.isEmpty())
        return std::nullopt;
    return wholeNumberOf(EliminaCarNroAsiento(QueAsiento, Char));
}
