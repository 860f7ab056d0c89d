#include "trace/LabelTrace.h"

#include "db/DB_Dll.h"
#include "platform/text/Regional.h"

#include <algorithm>

using regional::parseInteger;

namespace trace {

namespace {

struct PieceSource {
    PieceKind kind;
    const char* table;
    const char* name;
    bool hasRemarks;
};
constexpr PieceSource kSources[] = {
    {PieceKind::Half, "X_KQ_TROPA_ROMANEO", " Romaneo ", false},
    {PieceKind::Quarter, "X_KQ_TROPA_CUARTEODESP", " Cuarteo ", true},
    {PieceKind::Box, "X_KQ_TROPA_EMPAQUE", " Empaque Secundario ", false},
    {PieceKind::Offal, "X_KQ_TROPA_MENUDENCIAS", " MENUDENCIAS ", true},
};

/// A production order's number is shorter than any delivery note's.
constexpr int kNoteLength = 13;

const PieceSource& sourceOf(PieceKind kind) {
    return *std::ranges::find(kSources, kind, &PieceSource::kind);
}

template <typename... Arguments>
Recordset open(const QString& statement, const Arguments&... arguments) {
    return gBase().AbrirRecordset(sql::format(statement, arguments...));
}

QString articleField(const Value& code, const QString& field) {
    return gBase().DatosTabla("X_KR_ARTICULOS", code.toText(), field, "IDARTICULO");
}

QStringList describeProduct(const Recordset& piece, const PieceSource& source) {
    QStringList lines{"Producto " + piece["IdArticulo"].toText() + "  " +
                          articleField(piece["IdArticulo"], "DESCRIPCION"),
                      "Fecha Elaboracion " + piece["FechaElaboracion"].toText()};
    if (source.hasRemarks)
        lines << "Observaciones: " + piece["observaciones"].toText();
    return lines << "Secuencia " + piece["secuencia"].toText() << "KG D " + piece["kg"].toText()
                 << source.name + QString(8, u' ');
}

/// A condemned half is weighed as less than a kilo.
bool isCondemned(const Value& kilos) {
    return !kilos.isNull() && kilos.toCurrency() < 1;
}

QStringList describeCarcass(const Recordset& weighing, const QString& side) {
    const Value category = weighing["Categoria"];
    const QString condemned = isCondemned(weighing["kgd"]) || isCondemned(weighing["kgi"]) ? "*** DECOMISO ***" : "";
    const QString state = weighing["CONGELADO"].toInteger() == 1 ? "CONGELADO " : "Enfriado ";
    return {"IdTropa " + weighing["idTropa"].toText(),
            "Planilla Matanza " + weighing["idPlanilla"].toText(),
            "Lado: " + side,
            "Secuencia " + weighing["secuencia"].toText(),
            "KG D " + weighing["kgd"].toText() + " KG I " + weighing["kgi"].toText(),
            condemned + state + "Categoria " + category.toText(),
            "Especie " + articleField(category, "IDRUBRO"),
            QString(9, u' ') + articleField(category, "DESCRIPCION")};
}

QString slaughterDate(const Recordset& weighing) {
    const Recordset lot = open("SELECT fechahorafinromaneo FROM X_KQ_TROPA WHERE IdTropa = ? AND IdPlanillaMatanza = ?",
                               weighing["idTropa"], weighing["idPlanilla"]);
    return lot.Eof() ? QString() : regional::formatDate(lot[0].toDate());
}

QString describeNote(const QString& number) {
    const Recordset note = open("SELECT TOP 1 fecha, Nombre FROM VT_TROPA_STOCK_COMPLETO WHERE NroRemito = ?", number);
    const QString line = "Remito " + number;
    return note.Eof() ? line : line + ' ' + note["fecha"].toText() + ' ' + note["Nombre"].toText();
}

QStringList describeWhereabouts(const Recordset& weighing, const QString& side) {
    const Recordset half =
        open("SELECT NroRemito FROM X_KQ_TROPA_STOCK"
             " WHERE idTropa = ? AND idPlanilla = ? AND categoria = ? AND lado = ? AND secuencia = ?",
             weighing["idTropa"].toInteger(), weighing["idPlanilla"].toInteger(), weighing["Categoria"], side,
             weighing["secuencia"].toInteger());
    if (half.Eof())
        return {"Remito ", "Fecha Faena "};

    const QString number = half[0].toText();
    const QString slaughtered = "Fecha Faena " + slaughterDate(weighing);
    if (number.isEmpty())
        return {"Stock en planta ", slaughtered};
    // No row keeps the day on which a half was quartered.
    if (number.size() < kNoteLength)
        return {"Ord. Produccion " + number, slaughtered, "Fecha Cuarteo "};
    return {slaughtered, " ", describeNote(number)};
}

std::optional<QString> firstCell(const Recordset& rows) {
    return rows.Eof() ? std::nullopt : std::optional(rows[0].toText());
}

} // namespace

QString kindName(PieceKind kind) {
    return sourceOf(kind).name;
}

std::optional<QStringList> describePiece(const ClaveEtiqueta& key) {
    if (!key.id)
        return std::nullopt;
    const PieceSource& source = sourceOf(key.kind);
    const Recordset piece = open("SELECT * FROM ? WHERE id = ?", sql::Raw{source.table}, *key.id);
    if (piece.Eof())
        return std::nullopt;
    if (key.kind != PieceKind::Half)
        return describeProduct(piece, source);
    const QStringList carcass = describeCarcass(piece, key.letter);
    return carcass + describeWhereabouts(piece, key.letter);
}

std::optional<QString> latestSheet(const QString& lot) {
    return firstCell(
        open("SELECT TOP 1 IdPlanillaMatanza FROM X_KQ_TROPA WHERE IdTropa = ? ORDER BY id DESC", parseInteger(lot)));
}

std::optional<QString> latestCarcass(const QString& lot, const QString& sheet) {
    return firstCell(
        open("SELECT TOP 1 secuencia FROM X_KQ_TROPA_ROMANEO WHERE idTropa = ? AND idPlanilla = ? ORDER BY id DESC",
             parseInteger(lot), parseInteger(sheet)));
}

std::optional<QString> keyOfHalf(const QString& lot, const QString& sheet, const QString& carcass,
                                 const QString& side) {
    const Recordset weighing = open(
        "SELECT TOP 1 id FROM X_KQ_TROPA_ROMANEO WHERE idTropa = ? AND idPlanilla = ? AND secuencia = ? ORDER BY id DESC",
        parseInteger(lot), parseInteger(sheet), parseInteger(carcass));
    return weighing.Eof() ? std::nullopt : std::optional(halfKey(side, weighing[0].toInteger()));
}

} // namespace trace
