#include "slaughter/LotChooser.h"

#include "platform/forms/Events.h"
#include "platform/text/Regional.h"

#include <QKeyEvent>

namespace {

constexpr int kPositionCol = 0;
constexpr GridColumn kColumns[] = {
    {"Orden", 750, Qt::AlignCenter},
    {"Tropa", 850},
    {"DT-e", 1800, Qt::AlignLeft},
    {"Fecha DT-e", 1300},
    {"Corral", 800},
    {"Comprador", 3700, Qt::AlignLeft},
    {"Cabezas a faena", 3000},
    {"Remanente de", 1500},
};

QStringList cellsOf(const sheets::WaitingLot& lot) {
    QStringList heads;
    for (const HeadCount& line : lot.heads)
        heads << regional::formatNumber(line.headsForSlaughter()) + ' ' + line.category;
    return {{},
            QString::number(lot.number),
            lot.dte,
            regional::formatDate(lot.dteDay),
            lot.pen,
            lot.buyer,
            heads.join(", "),
            lot.sourceSheet > 0 ? QString("Planilla %1").arg(lot.sourceSheet) : QString()};
}

} // namespace

LotChooser::LotChooser(const QString& name) : FlexGrid(name) {
    setFixedCols(0);
    setHighlight(Highlight::Row);
    reset(kColumns);
    keyDown = [this](const QKeyEvent& key) {
        const bool marks = key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        if (marks)
            toggle(Row());
        return marks;
    };
    forms::on(this, &FlexGrid::doubleClicked, this, [this](int row, int) { toggle(row); });
}

void LotChooser::setLots(std::vector<sheets::WaitingLot> lots) {
    const int current = Row();
    const int top = TopRow();
    m_lots = std::move(lots);
    m_markedIds.removeIf([this](qint64 id) { return rowOf(id) == 0; });
    setRows(1);
    for (const sheets::WaitingLot& lot : m_lots)
        addRow(cellsOf(lot));
    showMarks();
    if (!m_lots.empty()) {
        setRow(std::clamp(current, 1, Rows() - 1));
        setTopRow(std::clamp(top, 1, Rows() - 1));
    }
}

std::vector<sheets::WaitingLot> LotChooser::chosen() const {
    std::vector<sheets::WaitingLot> lots;
    for (const qint64 id : m_markedIds)
        lots.push_back(m_lots[static_cast<size_t>(rowOf(id) - 1)]);
    return lots;
}

void LotChooser::toggle(int row) {
    if (row < 1 || row > std::ssize(m_lots))
        return;
    const qint64 id = m_lots[static_cast<size_t>(row - 1)].id;
    if (!m_markedIds.removeOne(id))
        m_markedIds << id;
    showMarks();
}

void LotChooser::showMarks() {
    int row = 0;
    for (const sheets::WaitingLot& lot : m_lots) {
        const qsizetype position = m_markedIds.indexOf(lot.id) + 1;
        setTextMatrix(++row, kPositionCol, position > 0 ? QString::number(position) : QString());
        setRowFontBold(row, position > 0);
    }
}

int LotChooser::rowOf(qint64 id) const {
    const auto found = std::ranges::find(m_lots, id, &sheets::WaitingLot::id);
    return found == m_lots.end() ? 0 : static_cast<int>(found - m_lots.begin()) + 1;
}
