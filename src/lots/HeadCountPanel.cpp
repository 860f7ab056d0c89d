#include "lots/HeadCountPanel.h"

#include "lots/LotBoxes.h"
#include "lots/Masters.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Units.h"
#include "platform/text/Codes.h"

namespace lots {

namespace {

enum Column { ItemCol, SpeciesNameCol, CategoryNameCol, ReceivedCol, ForSlaughterCol, SpeciesCol, CategoryCol };

constexpr GridColumn kColumns[] = {
    {"ITEM", 400}, {"ESPECIE", 2000}, {"CATEGORIA", 2400}, {"CANTIDAD", 900}, {"FAENA", 900}, {}, {},
};
constexpr int kButtonWidth = 600;

} // namespace

HeadCountPanel::HeadCountPanel(BoundBoxes& boxes)
    : QGroupBox("ESPECIFICACIONES"), m_boxes(boxes), m_species(forms::dataLabel("lblespecie", {})),
      m_category(forms::dataLabel("lblCategoria", {})),
      m_add(forms::button("CmdMas", "+", [this] { AgregaCabezas(); })),
      m_remove(forms::button("CmdMenos", "-", [this] { blankCurrentRow(); })), m_grid(new FlexGrid("MSHFlexGrid1")) {
    using namespace forms;
    setObjectName("fraEspecificaciones");
    m_add->setToolTip("Agregar las cabezas a la tropa");
    m_remove->setToolTip("Quitar la fila marcada");
    for (QPushButton* each : {m_add, m_remove})
        each->setFixedWidth(scaled(kButtonWidth));
    m_grid->setHighlight(FlexGrid::Highlight::Row);
    setLayout(column({fields({{"Especie", boxes[Species], m_species},
                              {"Categoria", boxes[Category], m_category},
                              {"Cantidad", boxes[HeadsReceived],
                               row({"A Faena", boxes[HeadsForSlaughter], m_add, m_remove, stretch})}}),
                      grow(m_grid)}));
    clear();
}

bool HeadCountPanel::check(BoundBox& box, bool saving) {
    switch (box.Index) {
    case Species:
        return box.isBlank() || checkSpecies(box);
    case Category:
        return box.isBlank() || checkCategory(box);
    case HeadsReceived:
        // A save checks every box again, and must not undo the heads for slaughter typed since.
        if (!saving || m_boxes[HeadsForSlaughter].isBlank())
            m_boxes[HeadsForSlaughter].setText(box.value());
        return true;
    default:
        return checkHeadsForSlaughter(box);
    }
}

bool HeadCountPanel::checkSpecies(BoundBox& box) {
    const Recordset species = findSpecies(box.value());
    if (species.Eof()) {
        m_species->setText(kNoName);
        return forms::refuse(box, " El codigo de Especie indicado no existe!!");
    }
    if (!checkOneSpecies(box))
        return false;
    m_species->setText(species["Descripcion"].toText().trimmed());
    return true;
}

bool HeadCountPanel::checkCategory(BoundBox& box) {
    const Recordset article = findCategory(box.value());
    if (article.Eof()) {
        m_category->setText(kNoName);
        QStringList types;
        for (const char* species : {"O", "B", "P"})
            types << categoryType(species).value_or("");
        return forms::refuse(box, " El codigo de Categoria indicado no existe!!\r\n"
                                  "Debe darlo de alta desde Articulos y asignarle el Tipo de Articulo " +
                                      types.join(" o "));
    }
    m_category->setText(article["Descripcion"].toText().trimmed());
    const auto type = categoryType(m_boxes[Species].value());
    return !type || sameCode(*type, article["idTipo"].toText()) || forms::refuse(box, " Especie mal asignada");
}

bool HeadCountPanel::checkHeadsForSlaughter(BoundBox& box) {
    const Currency received = countOf(m_boxes[HeadsReceived].text());
    if (countOf(box.text()) > received)
        return forms::refuse(box, " La cantidad a Faena no puede ser mayo a la cantidad ingresada");
    if (received <= 0)
        return true;
    if (!checkOneSpecies(box))
        return false;
    AgregaCabezas();
    return true;
}

bool HeadCountPanel::checkOneSpecies(BoundBox& box) {
    const QString species = m_boxes[Species].value();
    const auto differs = [&](const HeadCount& line) {
        return !isBlank(line.species) && !sameCode(line.species, species);
    };
    return std::ranges::none_of(lines(), differs) ||
           forms::refuse(box, " No puede ingresar 2 especies en la misma tropa. Elimine las anteriores para cambiar "
                              "de especie.");
}

void HeadCountPanel::AgregaCabezas() {
    const HeadCount line{m_boxes[Species].value(), m_boxes[Category].value(), m_boxes[HeadsReceived].value(),
                         m_boxes[HeadsForSlaughter].value()};
    if (line.species.isEmpty() || line.category.isEmpty() || line.headsReceived() <= 0)
        return;
    const int last = m_grid->Rows() - 1;
    if (last == 0 || !isBlank(m_grid->TextMatrix(last, SpeciesCol)))
        m_grid->addRow();
    fillLastRow(line, m_species->text(), m_category->text());
    m_grid->setRow(m_grid->Rows() - 1);

    // The species stays, for the lot's next category.
    for (const Box box : {Category, HeadsReceived, HeadsForSlaughter})
        m_boxes[box].clear();
    m_category->clear();
    m_boxes[Species].setFocus();
}

void HeadCountPanel::blankCurrentRow() {
    const int row = m_grid->Row();
    if (row < 1 || row >= m_grid->Rows() || countOf(m_grid->TextMatrix(row, ReceivedCol)) <= 0)
        return;
    if (!confirm("Elimina " + m_grid->TextMatrix(row, CategoryNameCol) + " Cantidad " +
                     m_grid->TextMatrix(row, ReceivedCol),
                 {}))
        return;
    for (int col = 0; col < m_grid->Cols(); ++col)
        m_grid->setTextMatrix(row, col, {});
}

void HeadCountPanel::fillLastRow(const HeadCount& line, const QString& speciesName, const QString& categoryName) {
    const QStringList cells{QString::number(m_grid->Rows()),
                            speciesName,
                            categoryName,
                            line.received,
                            line.forSlaughter,
                            line.species,
                            line.category};
    for (int col = 0; col < m_grid->Cols(); ++col)
        m_grid->setTextMatrix(m_grid->Rows() - 1, col, cells[col]);
}

HeadCounts HeadCountPanel::lines() const {
    HeadCounts lines;
    for (int row = 1; row < m_grid->Rows(); ++row) {
        const QStringList cells = m_grid->rowTexts(row);
        lines.push_back({cells[SpeciesCol], cells[CategoryCol], cells[ReceivedCol], cells[ForSlaughterCol]});
    }
    return lines;
}

void HeadCountPanel::setLines(const HeadCounts& lines) {
    m_grid->reset(kColumns);
    for (const HeadCount& line : lines) {
        m_grid->addRow();
        fillLastRow(line, speciesName(line.species), familyName(line.category));
    }
}

void HeadCountPanel::clear() {
    m_species->clear();
    m_category->clear();
    setLines({});
}

void HeadCountPanel::focusGrid() {
    m_grid->setFocus();
}

void HeadCountPanel::setEditable(bool editable) {
    m_add->setEnabled(editable);
    m_remove->setEnabled(editable);
}

} // namespace lots
