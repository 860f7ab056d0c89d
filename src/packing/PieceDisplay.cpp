#include "packing/PieceDisplay.h"

#include "platform/forms/Layout.h"
#include "platform/forms/Look.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

using regional::formatNumber;

namespace {

QLabel* readOut(const QString& name) {
    QLabel* made = forms::dataLabel(name, {});
    made->setFrameShape(QFrame::StyledPanel);
    forms::setBold(*made);
    return made;
}

} // namespace

PieceDisplay::PieceDisplay() : m_pieceKilos(readOut("lblKGTot(0)")), m_difference(readOut("lblKGTot(1)")) {
    constexpr std::array<const char*, FieldCount> kNames{
        "lblKg",      "lblSecuencia", "lblLado",  "LblEspecie", "lblCategoriaTropa",
        "lblDetalle", "lblplanilla",  "lbltropa", "LblFhFaena", "lblIdSTock"};
    std::ranges::transform(kNames, m_fields.begin(), readOut);

    using namespace forms;
    const auto field = [this](Field which) { return grow(m_fields[which]); };
    setLayout(
        fields({{"Kilos", field(Kilos), "Garron/Sec", field(Sequence), "Lado", field(Side), "Especie", field(Species)},
                {"Articulo:", field(Article), m_fields[Description]},
                {"Tropa", field(Lot), "Planilla", field(Sheet), "Id", field(Id)},
                {"Fecha F.", m_fields[Date]}}));
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->setContentsMargins({});
    // The date shares its line with the two kilo displays.
    grid->addWidget(m_fields[Date], 3, 1, 1, 3);
    int column = 4;
    for (QLabel* each : {label({}, "Kilos pieza"), m_pieceKilos, label({}, "Diferencia"), m_difference})
        grid->addWidget(each, 3, column++);
}

void PieceDisplay::setPiece(const packing::Piece& piece) {
    m_piece = piece;
    const std::array<QString, FieldCount> texts{formatNumber(piece.kilos),
                                                QString::number(piece.sequence),
                                                piece.side(),
                                                piece.species,
                                                piece.article,
                                                piece.description,
                                                QString::number(piece.sheet),
                                                QString::number(piece.lot),
                                                piece.date,
                                                QString::number(piece.id)};
    for (size_t field = 0; field < texts.size(); ++field)
        m_fields[field]->setText(texts[field]);
    showKilos(piece.kilos, piece.kilos - piece.currentKilos);
}

void PieceDisplay::InicializaDetalle() {
    m_piece.reset();
    for (QLabel* field : m_fields)
        field->clear();
}

void PieceDisplay::showSheet(const QString& sheet) {
    m_fields[Sheet]->setText(sheet);
}

void PieceDisplay::Diferencia(Currency currentKilos) {
    m_difference->setText(formatNumber(Utilidades::ANumero(m_pieceKilos->text()) - currentKilos));
}

void PieceDisplay::Totalizar(Currency packedKilos) {
    showKilos(m_piece ? m_piece->kilos : 0, packedKilos);
}

void PieceDisplay::showKilos(Currency pieceKilos, Currency other) {
    m_pieceKilos->setText(formatNumber(pieceKilos));
    m_difference->setText(formatNumber(other));
}
