#include "packing/BoxGrid.h"

#include "packing/Cuts.h"
#include "platform/forms/Events.h"
#include "platform/forms/UtilCampos.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"
#include "platform/text/Regional.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr GridColumn kColumns[] = {
    {"Sec", 500},
    {"Articulo", 3000, Qt::AlignLeft},
    {"Kg", 1000},
    {"IDTROPA", 600},
    {"idPlanilla", 600},
    {"TC", 600},
    {"IdComprobante", 2000},
    {"FechaElaboracion", 1200},
    {"fechaalta", 1200},
    {"id", 1200},
    {"Observaciones", 3200},
    {"", 1200},
};

/// Nothing for a blank cell. A slip of the hand must not read as 0, which would delete the box.
std::optional<Currency> numberIn(const BoxGrid& grid, int row, int col) {
    const QString text = grid.TextMatrix(row, col);
    const std::optional<Currency> number = regional::parseNumber(text);
    if (!number && !isBlank(text))
        throw Error(errors::kTypeMismatch, QString("Fila %1: \"%2\" no es un número").arg(QString::number(row), text));
    return number;
}

} // namespace

BoxGrid::BoxGrid() : FlexGrid("MSFlexGrid5") {
    setFixedCols(0);
    inicializaGrid();
    forms::on(this, &FlexGrid::clicked, this, [this](int row, int /*col*/) { pick(row); });
    forms::on(this, &FlexGrid::doubleClicked, this, [this] { MsflexGridEdt(); });
    forms::on(this, &FlexGrid::keyPress, this, [this](const QString& typed) { MsflexGridEdt(typed); });
    keyDown = [this](const QKeyEvent& key) { return MsflexKey(key.key()); };
    acceptEdit = [this](const QString& text) { return Col() != Kilos || acceptsKilos(text); };
    editKeyPress = [this](QChar typed) {
        return Col() == Remarks ? typed : UtilCampos::FiltrarDecimal(editor()->text(), typed);
    };
}

void BoxGrid::inicializaGrid() {
    reset(kColumns);
    m_ids = {0};
    m_shown.clear();
    m_loaded.clear();
    m_prevRow = 0;
    insertBlankRow(1);
}

void BoxGrid::insertBlankRow(int row) {
    insertRow(row);
    m_ids.insert(m_ids.begin() + row, 0);
    if (m_prevRow >= row)
        ++m_prevRow;
}

int BoxGrid::add(const packing::Box& box) {
    // The operator may have removed the blank row.
    if (m_ids.back() != 0)
        insertBlankRow(Rows());
    const int row = Rows() - 1;
    int col = 0;
    for (const QString& text :
         {box.sequence, packing::articleText(box.article, box.description), box.kilos, box.lot, box.sheet,
          box.voucherKind, box.voucher, box.made, box.entered, QString::number(box.id), box.remarks, box.pieces})
        setTextMatrix(row, col++, text);
    if (!isBlank(box.voucher))
        setRowBackColor(row, Qt::red);
    m_ids.back() = box.id;
    m_shown.push_back(box.id);
    m_loaded.insert_or_assign(box.id, box);
    insertBlankRow(Rows());
    return row;
}

void BoxGrid::MarcarFila(int row) {
    if (m_prevRow > 0)
        setRowBackColor(m_prevRow, Qt::white);
    setRowBackColor(row, Qt::yellow);
    m_prevRow = row;
    setRow(row);
}

void BoxGrid::pick(int row) {
    if (row < FixedRows())
        return;
    MarcarFila(row);
    picked(row);
}

int BoxGrid::rowOf(int id) const {
    const auto found = std::ranges::find(m_ids, id);
    return found == m_ids.end() ? 0 : static_cast<int>(found - m_ids.begin());
}

packing::Box BoxGrid::loaded(int id) const {
    const auto found = m_loaded.find(id);
    if (found != m_loaded.end())
        return found->second;
    packing::Box unknown;
    unknown.id = id;
    return unknown;
}

void BoxGrid::reloaded(const packing::Box& box) {
    if (m_loaded.contains(box.id))
        m_loaded.insert_or_assign(box.id, box);
}

void BoxGrid::forgetBox(int row) {
    const int id = std::exchange(m_ids.at(static_cast<size_t>(row)), 0);
    std::erase(m_shown, id);
    m_loaded.erase(id);
}

QString BoxGrid::articleAt(int row) const {
    return packing::codeOfArticleText(TextMatrix(row, Article));
}

QString BoxGrid::descriptionAt(int row) const {
    return TextMatrix(row, Article).section(" - ", 1).trimmed();
}

Currency BoxGrid::totalKilos() const {
    Currency total;
    for (int row = FixedRows(); row < Rows(); ++row)
        total += Utilidades::ANumero(TextMatrix(row, Kilos));
    return total;
}

BoxGrid::Edits BoxGrid::edits() {
    commitEdit();
    std::vector<int> dropped = m_shown;
    Edits edits;
    for (int row = FixedRows(); row < Rows(); ++row) {
        const int id = boxAt(row);
        const Currency kilos = id == 0 ? 0 : numberIn(*this, row, Kilos).value_or(0);
        if (kilos <= 0 || isBlank(TextMatrix(row, Sequence)) || articleAt(row).isEmpty())
            continue;
        const bool counted = numberIn(*this, row, Pieces).has_value();
        edits.kept.push_back({loaded(id), row, articleAt(row), kilos,
                              counted ? std::optional(Utilidades::AEntero(TextMatrix(row, Pieces))) : std::nullopt,
                              TextMatrix(row, Remarks).trimmed()});
        std::erase(dropped, id);
    }
    for (const int id : dropped)
        edits.dropped.push_back(loaded(id));
    return edits;
}

bool BoxGrid::MsflexKey(int key) {
    const int row = Row();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!MsflexGridEdt())
            pick(row);
    } else if (key == Qt::Key_Insert) {
        insertBlankRow(row + 1);
    } else if (key == Qt::Key_Delete && Rows() > 2) {
        removeRow(row);
        m_ids.erase(m_ids.begin() + row);
        if (m_prevRow >= row)
            m_prevRow = m_prevRow == row ? 0 : m_prevRow - 1;
    } else {
        return false;
    }
    return true;
}

/// Opens the editor where that is allowed, and says whether it did. A box that has left the plant stays as it is.
bool BoxGrid::MsflexGridEdt(const QString& typed) {
    if (!editable || (Col() != Kilos && Col() < Id) || !TextMatrix(Row(), Voucher).isEmpty())
        return false;
    beginEdit(typed);
    return true;
}

/// Down takes the editor's text, and goes on at the start of the next row.
bool BoxGrid::eventFilter(QObject* watched, QEvent* event) {
    const int row = Row();
    const bool taken = FlexGrid::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && Row() > row)
        setCol(Sequence);
    return taken;
}
