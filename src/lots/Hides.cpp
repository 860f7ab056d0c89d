#include "lots/Hides.h"

#include "app/Batch.h"
#include "app/Settings.h"
#include "app/StockVouchers.h"
#include "db/DB_Dll.h"
#include "lookup/ArticleCodes.h"
#include "platform/text/Codes.h"

namespace lots {

namespace {

struct Hides {
    /// Empty when the lot brings none into stock.
    QString article;
    Currency count;
};

Hides hidesOf(const HeadCounts& lines) {
    QString species;
    Currency count;
    for (const HeadCount& line : lines) {
        if (line.headsReceived() <= 0)
            continue;
        count += line.headsForSlaughter();
        if (Utilidades::EstaEnLista(line.species, {"B", "O"}))
            species = line.species.toUpper();
    }
    return {species.isEmpty() ? QString() : Cfg("ART_CUERO_" + species).trimmed(), count};
}

/// The movement's number is read when the batch runs, inside its transaction.
void addMovement(Batch& batch, const QString& lotNumber, const QString& article, Currency count) {
    if (article.isEmpty())
        return;
    const Recordset row = gBase().findRow("X_KR_ARTICULOS", article, "IDARTICULO", {.throws = true});
    const auto master = [&](const char* column) { return row.Eof() ? QString() : row[column].toText().trimmed(); };
    const QString values =
        sql::format("?,?,?,?,?,?,'   1','   1',?", QDate::currentDate(), storedArticleCode(article),
                    master("DESCRIPCION"), Utilidades::FormatoCodigo(master("IDUNIDAD")), count, count, lotNumber);
    batch << Batch::Numbered([values] {
        return sql::format("INSERT INTO X_KQ_STOCK (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,FECHA,IDARTICULO,"
                           "DESCRIPCION,IDUNIDAD,CANTIDADUD,CANTIDAD,IDDEPOSITO,IDMOTIVOSTOCK,CONTROLADOPOR) VALUES "
                           "('IR',?,'0','1',?)",
                           NumeroComprobanteIR(), sql::Raw{values});
    });
}

} // namespace

void bookHides(Batch& batch, const QString& lotNumber, const std::optional<HeadCounts>& before, const HeadCounts& now) {
    Hides added = hidesOf(now);
    if (before) {
        const Hides booked = hidesOf(*before);
        if (sameText(booked.article, added.article))
            added.count -= booked.count;
        else if (booked.count != 0)
            addMovement(batch, lotNumber, booked.article, -booked.count);
    }
    if (!before || added.count != 0)
        addMovement(batch, lotNumber, added.article, added.count);
}

} // namespace lots
