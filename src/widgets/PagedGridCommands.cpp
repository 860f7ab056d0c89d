// What the operator asks of a loaded grid: searching, sorting and choosing columns.

#include "widgets/PagedGrid.h"

#include "db/DB_Dll.h"
#include "platform/text/Regional.h"
#include "widgets/FrmCampos.h"
#include "widgets/GridPage.h"
#include "widgets/GridSearch.h"

void PagedGrid::search() {
    const QString field = m_filterBar->searchField();
    const QString text = m_filterBar->askSearchText();
    if (Find() == SearchScope::Page) {
        if (!text.isEmpty() || m_variant.blankSearchMarksAll)
            markMatches(*m_grid, field, text);
    } else {
        if (m_query && !text.isEmpty() && !addFilter(field, text))
            return;
        request(Load::Count);
    }
    m_filterBar->clearSearchText();
    m_grid->setFocus();
}

bool PagedGrid::addFilter(const QString& field, const QString& text) {
    const QueryColumn* column = findColumn(m_query->columns(), field);
    if (column && column->kind == QueryColumn::Kind::Date && !regional::parseDate(text)) {
        showMessage("Debe Ingresar un Formato de Fecha Válido.", Icon::Information, kGridNoticeTitle);
        return false;
    }
    m_filter = tsql::bothConditions(m_filter, searchCondition(column ? QueryColumns{*column} : columnsToShow(), text));
    return true;
}

void PagedGrid::refresh() {
    m_filter.clear();
    request(Load::Count);
}

void PagedGrid::sort(SortDirection direction) {
    if (direction != SortDirection::Natural) {
        const int col = m_grid->Col();
        if (!m_query || col < 1 || col > std::ssize(m_shown))
            return;
        const QueryColumn& column = m_shown[static_cast<size_t>(col - 1)];
        const OrderTerms earlier = Order() == SortMode::Multiple ? parseOrder(OrderBy) : OrderTerms();
        OrderBy = orderText(withLastTerm(earlier, {column.expression, direction == SortDirection::Descending}));
        m_sortedHeading = column.name;
    }
    OrdenSent = direction;
    CargarGrid();
}

void PagedGrid::chooseColumns() {
    if (!m_query)
        return;
    FrmCampos chooser(namesOf(m_query->columns()) << PrimaryKey, m_ticked);
    chooser.showModal();
    if (chooser.Cancelar() || !m_query)
        return;

    m_ticked = chooser.gCamposSel();
    if (!m_ticked.isEmpty())
        m_ticked.removeLast();
    QueryColumns chosen;
    for (const QString& name : m_ticked)
        if (const QueryColumn* column = findColumn(m_query->columns(), name))
            chosen.push_back(*column);
    m_chosenList = chosen.empty() ? QString() : selectList(chosen, PrimaryKey, FormatDate);
    OrdinalSel = chooser.gOrdinalSel();

    m_filterBar->setSearchFields(namesOf(chosen.empty() ? m_query->columns() : chosen));
    GrabaCampos();
    sort(SortDirection::Natural);
}

void PagedGrid::LeerCampos() {
    m_chosenList = savedGridColumns(base()).value_or(m_chosenList);
}

void PagedGrid::GrabaCampos() {
    saveGridColumns(base(), m_chosenList);
}

QString PagedGrid::EquiCampo(const QString& campo, bool Equivalencia) const {
    for (const tsql::SelectColumn& item : selectItems(m_sql)) {
        if (item.alias.isEmpty())
            continue;
        const QString alias = sql::name(item.alias).text;
        if (sameExpression(campo, Equivalencia ? item.expression : alias))
            return Equivalencia ? alias : sourceExpression(item);
    }
    return campo;
}
