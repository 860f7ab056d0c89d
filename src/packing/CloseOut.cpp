#include "packing/CloseOut.h"

#include "app/HeadCounts.h"
#include "app/ServerClock.h"
#include "app/StockVouchers.h"
#include "db/DB_Dll.h"
#include "lookup/ArticleCodes.h"
#include "lookup/ExisteArticulo.h"
#include "packing/Notice.h"

#include <set>

using namespace Utilidades;

namespace packing {
namespace {

constexpr int kBuyerWidth = 15;
constexpr auto kFirstCode = "   1";

/// Runs a write that the close-out can do without; unless its failure has taken the transaction along.
SqlOutcome tryWrite(const QString& statement) {
    SqlOutcome outcome = gBase().EjecutaConsultaSQL(statement);
    if (!outcome && !gBase().gCnn.inTransaction())
        throw DatabaseError(outcome.errors);
    return outcome;
}

/// One run. It shows nothing while its transaction is open, so that no box holds the other stations up.
class CloseOut {
public:
    CloseOut(int lot, int sheet) : m_lot(lot), m_sheet(sheet) {}

    void run();

private:
    void write();
    void writeHalves(const QString& buyer);
    void ensureArticle(const QString& category);
    void ensurePackageUnit();
    QString businessUnit(QString buyer) const;
    void writeVoucher(const QString& buyer);

    int m_lot;
    int m_sheet;
    QDateTime m_now = FechaServidor();
    std::vector<Message> m_messages;
    /// The box for a failure of the step under way.
    Message m_failure;
};

void CloseOut::run() {
    try {
        write();
    } catch (const Error& error) {
        m_failure.text = error.description();
        m_messages.push_back(m_failure);
    }
    for (const Message& message : m_messages)
        showMessage(message);
}

void CloseOut::write() {
    Transaction transaction = gBase().transaction();
    const Recordset lot =
        gBase().query(sql::format("SELECT comprador, fechahorafinromaneo FROM X_KQ_TROPA WHERE IDTROPA = ?", m_lot));
    if (lot.Eof() || !lot["fechahorafinromaneo"].isNull())
        return;
    const QString buyer = lot["comprador"].toText();
    // Of two stations that close the lot at once, the one that stamps it second finds it closed and books nothing.
    if (gBase().execute(sql::format(
            "UPDATE X_KQ_TROPA SET fechahorafinromaneo = ? WHERE IDTROPA = ? AND fechahorafinromaneo IS NULL", m_now,
            m_lot)) == 0)
        return;
    m_failure = {{}, kNotice, Icon::Critical};
    writeHalves(buyer);
    m_failure.title = "Error";
    writeVoucher(buyer);
    transaction.commit();
}

void CloseOut::writeHalves(const QString& buyer) {
    Recordset carcasses =
        gBase().query(sql::format("SELECT * FROM X_KQ_TROPA_ROMANEO WHERE IDTROPA = ? ORDER BY id", m_lot));
    // A half that a delivery note or an order has taken stays as it is.
    gBase().execute(sql::format("DELETE FROM X_KQ_TROPA_STOCK WHERE IDPLANILLA = ? AND IDTROPA = ? AND (NroRemito IS "
                                "NULL OR NroRemito = '')",
                                carcasses["idPlanilla"], m_lot));
    std::set<std::tuple<int, int, QString>> remaining;
    for (const Recordset& half : gBase().query(
             sql::format("SELECT idPlanilla, secuencia, lado FROM X_KQ_TROPA_STOCK WHERE IDTROPA = ?", m_lot)))
        remaining.emplace(half[0].toInt(), half[1].toInt(), half[2].toText().trimmed().toUpper());

    std::set<QString> categories;
    QStringList inserts;
    for (const Recordset& carcass : carcasses) {
        const QString category = carcass["Categoria"].toText().trimmed();
        if (categories.insert(category).second)
            ensureArticle(category);
        const int sheet = carcass["idPlanilla"].toInt();
        const int sequence = carcass["secuencia"].toInt();
        for (const QString side : {"D", "I"}) {
            if (remaining.contains({sheet, sequence, side}))
                continue;
            inserts << sql::format(
                "INSERT INTO X_KQ_TROPA_STOCK (idPlanilla, idTropa, comprador, categoria, secuencia, "
                "kg, fecha, lado) VALUES (?)",
                sql::list({sheet, m_lot, AjustarTexto(buyer, kBuyerWidth), category, sequence,
                           carcass["kg" + side].toCurrency(), m_now, side}));
        }
    }
    if (!inserts.isEmpty())
        gBase().execute(inserts.join("\r\n"));
}

void CloseOut::ensureArticle(const QString& category) {
    if (ExisteArticulo({.Codigo = storedArticleCode(category), .BusquedaDirecta = true}))
        return;
    const QString family = gBase().DatosTabla("X_KS_FAMILIAS", category, "Descripcion", "IdFamilia", {.throws = true});
    const SqlOutcome outcome = tryWrite(
        sql::format("INSERT INTO X_KR_ARTICULOS (IdArticulo, Descripcion, IdUnidad, UsaSerie, UsaLote, Exento, "
                    "Suspendido) VALUES (?, ?, 'KG', 0, 0, 0, 0)",
                    storedArticleCode(category), family));
    if (!outcome)
        m_messages.push_back({outcome.description(), kNotice, Icon::Critical});
}

void CloseOut::ensurePackageUnit() {
    if (gBase().ExisteEnTabla("X_KS_UNIDAD", "BL", "IDUNIDAD", {.throws = true}))
        return;
    std::ignore = tryWrite(sql::format(
        "INSERT INTO X_KS_UNIDAD (IdUnidad, Descripcion, FechaHora_Grabacion) VALUES ('BL', 'BULTOS', ?)", m_now));
}

QString CloseOut::businessUnit(QString buyer) const {
    if (isBlank(buyer)) {
        buyer = gBase().DatosTabla("X_KQ_TROPA", m_lot, "comprador", "IDTROPA",
                                   {.Condicion = sql::format("IdPlanillaMatanza = ?", m_sheet), .throws = true});
    }
    const QString unit = isBlank(buyer)
                             ? QString()
                             : gBase().DatosTabla("X_KS_COMPRADORES", buyer, "UNEGOCIO", "Codigo", {.throws = true});
    return isBlank(unit) ? kFirstCode : FormatoCodigo(unit);
}

void CloseOut::writeVoucher(const QString& buyer) {
    const QString number = NumeroComprobanteIR();
    ensurePackageUnit();
    const QString unit = businessUnit(buyer);
    const Recordset header = gBase().findRow("X_KQ_TROPA_PLANILLA", m_sheet, "IDPLANILLAMATANZA", {.throws = true});
    const Value day = header.Eof() ? Value("") : Value(header["FECHAHORA"].toDate());

    QStringList inserts;
    for (const Recordset& total :
         gBase().query(sql::format("SELECT categoria, COUNT(*) AS Cantidad, SUM(kg) AS KG FROM X_KQ_TROPA_STOCK WHERE "
                                   "IDTROPA = ? AND IDPLANILLA = ? GROUP BY categoria",
                                   m_lot, m_sheet))) {
        const QString category = total["categoria"].toText().trimmed();
        const Currency kilos = total["KG"].toCurrency();
        inserts << sql::format(
            "INSERT INTO X_KQ_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, FECHA, IDARTICULO, DESCRIPCION, "
            "IDUNIDAD, CANTIDADUD, CANTIDAD, IDDEPOSITO, IDMOTIVOSTOCK, CONTROLADOPOR, CANT_KG, CANT_BL, UNEGOCIO) "
            "VALUES (?)",
            sql::list({"IR", number, 0, 1, day, storedArticleCode(category), category, FormatoCodigo("KG"), kilos,
                       kilos, kFirstCode, kFirstCode, QString("%1-%2").arg(m_lot).arg(m_sheet), kilos,
                       total["Cantidad"], unit}));
    }
    if (!inserts.isEmpty())
        gBase().execute(inserts.join("\r\n"));
}

} // namespace

void FinalizaRomaneo(int lot, int sheet, int heads) {
    const Value weighed = gBase().AbrirRecordset(sql::format(
        "SELECT MAX(secuencia) AS faenados FROM X_KQ_TROPA_ROMANEO WHERE IDTROPA = ? AND kgd > 0 AND kgi > 0", lot))[0];
    if (!weighed.isNull() && weighed.toInt() == heads)
        CloseOut(lot, sheet).run();
}

int cantidadCabezas(int codigoTropa, int idPlanilla, const QString& cat) {
    const Recordset lot = gBase().AbrirRecordset(sql::format(
        "SELECT DetalleIngreso FROM X_KQ_TROPA WHERE IDTROPA = ? AND IDPLANILLAMATANZA = ?", codigoTropa, idPlanilla));
    Currency heads;
    for (const HeadCount& line : readHeadCounts(lot.Eof() ? QString() : lot[0].toText())) {
        if (isBlank(cat) || sameCode(line.category, cat))
            heads += line.headsForSlaughter();
    }
    return Value(heads).toInt();
}

} // namespace packing
