#include "trace/Returns.h"

#include "app/Logs.h"
#include "db/DB_Dll.h"
#include "platform/text/Codes.h"

#include <algorithm>

namespace trace {

namespace {

struct Delivered {
    QString article;
    Currency kilos;
};

/// Once later vouchers have applied the note, only what they applied counts.
std::vector<Delivered> deliveredBy(const QString& note) {
    Recordset rows = gBase().AbrirRecordset(
        sql::format("SELECT IDARTICULO, SUM(CANTIDADAPLICADA) AS Cantidad FROM VT_X_KQ_INSUMOS_APLICACION"
                    " WHERE TCO_ORIGEN = 'RM' AND IDCOMPROBANTEORIGEN = ? GROUP BY IDARTICULO",
                    note));
    if (rows.Eof()) {
        rows = gBase().AbrirRecordset(sql::format("SELECT IDARTICULO, SUM(cantidad) AS Cantidad FROM X_KQ_CPTEINSUMOS"
                                                  " WHERE TC = 'RM' AND IDCOMPROBANTE = ? GROUP BY IDARTICULO",
                                                  note));
    }
    std::vector<Delivered> delivered;
    for (const Recordset& row : rows)
        delivered.push_back({row["IDARTICULO"].toText(), row["Cantidad"].toCurrency()});
    return delivered;
}

} // namespace

Recordset halvesOfNote(const QString& note, HalfOrder order) {
    return gBase().AbrirRecordset(sql::format("SELECT * FROM X_KQ_TROPA_STOCK WHERE NroRemito = ?", note) +
                                  (order == HalfOrder::BySequence ? " ORDER BY secuencia" : ""));
}

std::optional<std::vector<qint64>> returnableHalves(const QString& note, const std::vector<DeliveredHalf>& halves) {
    std::vector<Delivered> remaining = deliveredBy(note);
    std::vector<qint64> ids;
    for (const DeliveredHalf& half : halves) {
        const auto entry = std::ranges::find_if(
            remaining, [&](const Delivered& delivered) { return sameCode(delivered.article, half.category); });
        if (entry == remaining.end())
            continue;
        if (entry->kilos < half.kilos)
            return std::nullopt;
        entry->kilos -= half.kilos;
        ids.push_back(half.id);
    }
    return ids;
}

namespace {

QString returnStatement(qint64 id, const QString& listed) {
    return sql::format("UPDATE X_KQ_TROPA_STOCK SET NroRemito = NULL WHERE id = ? AND NroRemito = ?", id, listed);
}

} // namespace

std::vector<qint64> returnHalves(const QString& listed, const QString& note, const std::vector<qint64>& ids) {
    std::vector<qint64> gone;
    {
        Transaction transaction = gBase().transaction();
        for (const qint64 id : ids) {
            if (!returnHalf(id, listed))
                gone.push_back(id);
        }
        // The return is of the note as it was listed, or of nothing: the delivered kilos were checked against all of
        // it.
        if (gone.empty()) {
            RegistraAccion(
                {.kind = ActionKind::Baja, .TC = "RM", .IdComprobante = note, .Detalle = "Devolucion Tropa"});
            transaction.commit();
            return {};
        }
    }
    // Refused for another station's change, and rolled back: a failed batch, recorded as any other.
    QStringList statements;
    for (const qint64 id : gone)
        statements << returnStatement(id, listed);
    RegistraErrorSQL(statements.join(u'\r'), "Devolucion de Remitos", native::kRaised, goneFromNote(note, gone));
    return gone;
}

bool returnHalf(qint64 id, const QString& listed) {
    return gBase().execute(returnStatement(id, listed)) > 0;
}

QString goneFromNote(const QString& note, const std::vector<qint64>& ids) {
    QStringList numbers;
    for (const qint64 id : ids)
        numbers << QString::number(id);
    return QString("Las medias de ID %1 ya no están en el remito %2: otra estación las devolvió o las entregó de nuevo "
                   "desde que se listaron.")
        .arg(numbers.join(", "), note.trimmed());
}

} // namespace trace
