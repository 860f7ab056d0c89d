#include "packing/Pieces.h"

#include "app/LabelKey.h"
#include "db/DB_Dll.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/text/Codes.h"

namespace packing {
namespace {

constexpr auto kNotInStock =
    "LA FAENA AUN NO ESTA FINALIZADA O NO EXISTE, DEBE FINALIZAR EL ROMANEO ANTES DE PROCESAR ESTA PIEZA";
constexpr auto kTaken = "ESTA PIEZA FUE PROCESADA ";
constexpr auto kTakenMeanwhile =
    "Otra estación tomó o cambió esta pieza desde que se identificó. Vuelva a identificarla para ver dónde está.";

/// Where a kind of piece is kept, and the columns of its reservation.
struct Shelf {
    sql::Raw table;
    sql::Raw document;
    sql::Raw kilos;
};

Shelf shelfOf(bool halves) {
    return halves ? Shelf{{"X_KQ_TROPA_STOCK"}, {"NROREMITO"}, {"KgCuarteoIngreso"}}
                  : Shelf{{"X_KQ_TROPA_CUARTEODESP"}, {"IDCOMPROBANTE"}, {"KG"}};
}

QString holding(const sql::Raw& column, const Value& value) {
    return value.isNull() ? column.text + " IS NULL" : sql::format("? = ?", column, value);
}

/// The row still holds what held the piece when it was read.
sql::Raw heldAsRead(const Piece& piece, const Shelf& shelf) {
    return {holding(shelf.document, piece.document) + " AND " + holding({"TC"}, piece.documentKind)};
}

Recordset reservedRows(int order, bool halves) {
    const Shelf shelf = shelfOf(halves);
    return gBase().AbrirRecordset(sql::format("SELECT * FROM ? WHERE ? = ? AND TC = 'EMP' ORDER BY ID", shelf.table,
                                              shelf.document, QString::number(order)));
}

/// What a quarter's row and a carcass's weighing row say alike.
Piece pieceOf(const QString& label, const Recordset& row, const QString& articleColumn) {
    Piece piece;
    piece.key = label;
    piece.lot = row["idTropa"].toInt();
    piece.sheet = row["idPlanilla"].toInt();
    piece.sequence = row["secuencia"].toInt();
    piece.article = row[articleColumn].toText().trimmed();
    const Recordset article = gBase().findRow("X_KR_ARTICULOS", piece.article, "IDARTICULO", {.throws = true});
    if (!article.Eof()) {
        piece.species = article["IDRUBRO"].toText().trimmed();
        piece.description = article["DESCRIPCION"].toText().trimmed();
    }
    return piece;
}

sql::Raw sameHalf(const Piece& piece) {
    return {sql::format("IDTROPA = ? AND IDPLANILLA = ? AND LTRIM(CATEGORIA) = ? AND LADO = ? AND SECUENCIA = ?",
                        piece.lot, piece.sheet, piece.article, piece.side().toUpper(), piece.sequence)};
}

std::variant<Piece, QString> identifyQuarter(const QString& label, int id) {
    const Recordset row = gBase().query(sql::format("SELECT * FROM X_KQ_TROPA_CUARTEODESP WHERE id = ?", id));
    if (row.Eof())
        return kNotInStock;
    // Another packing order gives its quarter up; a delivery note does not.
    if (const QString document = row["IDCOMPROBANTE"].toText();
        !isBlank(document) && !sameCode(row["TC"].toText(), u"EMP"))
        return kTaken + document;
    Piece piece = pieceOf(label, row, "IDARTICULO");
    piece.id = id;
    piece.document = row["IDCOMPROBANTE"];
    piece.documentKind = row["TC"];
    piece.date = row["FECHAELABORACION"].toText();
    piece.kilos = piece.currentKilos = row["KG"].toCurrency();
    return piece;
}

std::variant<Piece, QString> identifyHalf(const QString& label, int weighingId, int order) {
    const Recordset carcass = gBase().query(sql::format("SELECT * FROM X_KQ_TROPA_ROMANEO WHERE id = ?", weighingId));
    if (carcass.Eof())
        return kNoSuchPiece;
    Piece piece = pieceOf(label, carcass, "Categoria");
    const Recordset half = gBase().query(sql::format("SELECT * FROM X_KQ_TROPA_STOCK WHERE ?", sameHalf(piece)));
    if (half.Eof())
        return kNotInStock;
    if (const QString document = half["NroRemito"].toText();
        !isBlank(document) && !sameCode(document, QString::number(order)))
        return kTaken + document;
    piece.isHalf = true;
    piece.id = half["ID"].toInt();
    piece.document = half["NroRemito"];
    piece.documentKind = half["TC"];
    piece.date = half["Fecha"].toText();
    piece.kilos = carcass[sameText(piece.side(), u"D") ? "kgD" : "kgI"].toCurrency();
    const Currency weighedHere = half["KgCuarteoIngreso"].toCurrency();
    piece.currentKilos = weighedHere > 0 ? weighedHere : piece.kilos;
    return piece;
}

QString labelOfHalf(int id) {
    const Recordset half = gBase().AbrirRecordset(sql::format(
        "SELECT s.lado, r.id FROM X_KQ_TROPA_STOCK s JOIN X_KQ_TROPA_ROMANEO r ON r.idTropa = s.idTropa AND "
        "r.idPlanilla = s.idPlanilla AND r.secuencia = s.secuencia AND LTRIM(r.Categoria) = "
        "LTRIM(s.categoria) WHERE s.id = ?",
        id));
    return half.Eof() || isBlank(half[0].toText()) ? QString() : halfKey(half[0].toText(), half[1].toInteger());
}

} // namespace

std::variant<Piece, QString> identifyPiece(const QString& label, int order, bool ovine) {
    const std::optional<ClaveEtiqueta> key = readLabelKey(label);
    if (!key || !key->id)
        throw Error(errors::kTypeMismatch, "La identificación de una pieza es una letra seguida de un número");
    // A label of the other species would reserve whichever row happens to have its id.
    if ((key->kind == PieceKind::Quarter) == ovine)
        return kNoSuchPiece;
    return ovine ? identifyHalf(label, *key->id, order) : identifyQuarter(label, *key->id);
}

void MarcaTropaStock(Piece& piece, int order, Currency kilos) {
    const Shelf shelf = shelfOf(piece.isHalf);
    const QString number = QString::number(order);
    const qint64 reserved =
        gBase().execute(sql::format("UPDATE ? SET ? = ?, TC = 'EMP', ? = ? WHERE ID = ? AND ?", shelf.table,
                                    shelf.document, number, shelf.kilos, kilos, piece.id, heldAsRead(piece, shelf)));
    if (reserved == 0) {
        const bool exists = !gBase().query(sql::format("SELECT ID FROM ? WHERE ID = ?", shelf.table, piece.id)).Eof();
        throw Error(errors::kOutOfRange, exists ? kTakenMeanwhile : kNoSuchPiece);
    }
    piece.document = number;
    piece.documentKind = "EMP";
}

bool releasePiece(const Piece& piece, int order) {
    const Shelf shelf = shelfOf(piece.isHalf);
    return gBase().execute(sql::format("UPDATE ? SET ? = '' WHERE ID = ? AND ? = ? AND TC = 'EMP'", shelf.table,
                                       shelf.document, piece.id, shelf.document, QString::number(order))) > 0;
}

bool MarcaCuarteoDesposte(const Piece& piece, const QString& document) {
    return static_cast<bool>(
        gBase().EjecutaConsultaSQL(sql::format("UPDATE X_KQ_TROPA_STOCK SET NROREMITO = ?, TC = 'EMP' WHERE ? AND ?",
                                               document, sameHalf(piece), heldAsRead(piece, shelfOf(true)))));
}

bool holdsPieces(int order) {
    return !reservedRows(order, true).Eof() || !reservedRows(order, false).Eof();
}

QStringList reservedLabels(int order, bool ovine) {
    QStringList labels;
    for (const Recordset& row : reservedRows(order, ovine)) {
        labels << (ovine ? obtieneClaveRomaneo(row["idTropa"].toInteger(), row["idPlanilla"].toInteger(),
                                               row["secuencia"].toInteger(), row["LADO"].toText())
                         : quarterKey(row["ID"].toInteger()));
    }
    return labels;
}

std::optional<QString> pickFreePiece(bool ovine) {
    const char* select =
        ovine ? "SELECT CATEGORIA, SECUENCIA,LADO, KG,FECHA, IDTROPA, IDPLANILLA, ID FROM X_KQ_TROPA_STOCK WHERE "
                "(NROREMITO = '' OR NROREMITO IS NULL) AND kg > 1 AND CATEGORIA IN ('BR', 'CO', 'CP', 'CR', 'OV') "
                "ORDER BY FECHA DESC"
              : "SELECT IDARTICULO AS CATEGORIA, SECUENCIA, 'C' AS LADO, KG, FECHAELABORACION AS FECHA, IDTROPA, "
                "IDPLANILLA, ID FROM X_KQ_TROPA_CUARTEODESP WHERE (IDCOMPROBANTE = '' OR IDCOMPROBANTE IS NULL) AND kg "
                "> 1 ORDER BY FECHA DESC";
    const QString chosen = gConsulta().ConsultaSearch({.Sql = select, .CampoDevuelto = "ID"}).key();
    if (chosen.isEmpty())
        return std::nullopt;
    const int id = Utilidades::AEntero(chosen);
    return ovine ? labelOfHalf(id) : quarterKey(id);
}

std::vector<CollectedCode> pendingCodes() {
    std::vector<CollectedCode> codes;
    for (const Recordset& row : gBase().AbrirRecordset(
             "SELECT id, Codigo FROM MV_TransmisionesCodigos WHERE zona = 'C' AND procesado = 0 ORDER BY id"))
        codes.push_back({row[0].toInt(), row[1].toText().trimmed()});
    return codes;
}

void markProcessed(const CollectedCode& code) {
    gBase().execute(sql::format("UPDATE MV_TransmisionesCodigos SET PROCESADO = 1 WHERE ID = ?", code.id));
}

} // namespace packing
