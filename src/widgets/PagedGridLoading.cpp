// From the host's statement to a page in the grid. A statement that the database refuses has shown its error box by
// the time that it comes back closed; the load then ends on an empty grid.

#include "widgets/PagedGrid.h"

#include "db/DB_Dll.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Guards.h"
#include "widgets/GridPage.h"

#include <QScopeGuard>

namespace {

constexpr int kSmallestPage = 5;
constexpr int kCountingProgress = 30;
constexpr int kReadingProgress = 70;
constexpr QColor kAscendingTint(217, 246, 210);
constexpr QColor kDescendingTint(238, 214, 238);

bool sortsByColumn(SortDirection direction) {
    return direction == SortDirection::Ascending || direction == SortDirection::Descending;
}

bool failedOnColumnName(const DB_Dll& base) {
    return !base.gCnn.Errors().empty() && base.gCnn.Errors().front().NativeError == native::kNoSuchColumn;
}

} // namespace

void PagedGrid::LoadTpDBGrid() {
    request(Load::Statement);
}

bool PagedGrid::CargarPagina(int cual) {
    if (cual < 1 || cual > m_lastPage || cual == m_page)
        return false;
    m_page = cual;
    m_commandBar->showPage(m_page, m_lastPage);
    CargarGrid();
    return true;
}

void PagedGrid::request(Load load) {
    m_pending = std::max(m_pending, load);
    if (m_loading)
        return;
    m_loading = true;
    const auto finish = qScopeGuard([this] {
        m_loading = false;
        m_pending = Load::Nothing;
        m_statusBar->endWork();
    });
    LongWork work(*this);
    // The page, its bars and its totals are painted once, when the load is done; only its progress is shown meanwhile.
    const RepaintLock filterBar(*m_filterBar);
    const RepaintLock grid(*m_grid);
    const RepaintLock commandBar(*m_commandBar);
    while (m_pending != Load::Nothing) {
        const Load next = std::exchange(m_pending, Load::Nothing);
        runStep(reportedAs(next == Load::Page ? "CargarGrid" : "CargarPaginas"), [&] { perform(next, work); });
    }
}

void PagedGrid::perform(Load load, LongWork& work) {
    // A statement whose columns could not be read is opened again, never shown whole.
    const bool opens = load == Load::Statement || (!m_query && PagedQuery::of(m_sql));
    // Before the progress is painted, which then shows the bars enabled too.
    if (opens)
        setEnabled(true);
    m_statusBar->showLoad(kCountingProgress);
    if (opens && !openStatement())
        return showNoRows();
    if (!m_query)
        return showWhole();
    if ((load >= Load::Count || m_rowCount == 0) && !count())
        return showNoRows();
    divideIntoPages();

    m_statusBar->showLoad(kReadingProgress);
    work.yield();
    if (m_pending == Load::Nothing)
        readPage();
}

bool PagedGrid::openStatement() {
    m_filter.clear();
    m_countedSql = m_sql;
    m_sortedHeading.clear();
    m_page = 1;
    if (sortsByColumn(OrdenSent))
        OrdenSent = SortDirection::Natural;

    const bool opened = CargarCampos();
    m_commandBar->offer(m_query && !OcultarOrdenar, m_query && Columnas);
    if (m_query && Columnas)
        LeerCampos();
    return opened;
}

bool PagedGrid::CargarCampos() {
    if (PrimaryKey.isEmpty())
        PrimaryKey = "ID";
    m_query.reset();
    std::optional<PagedQuery> query = PagedQuery::of(m_sql);
    if (!query)
        return true;

    const Recordset own = base().AbrirRecordset(query->probeSql());
    if (!own.isOpen())
        return false;
    const QString sourceSql = query->sourceProbeSql();
    const Recordset source = sourceSql.isEmpty() ? own : base().AbrirRecordset(sourceSql);
    if (!source.isOpen())
        return false;
    query->describe(own.Fields(), source.Fields(), PrimaryKey);
    m_query = std::move(query);

    Campos = selectList(m_query->columns(), PrimaryKey, FormatDate);
    m_ticked.removeIf([this](const QString& name) { return !findColumn(m_query->columns(), name); });
    m_filterBar->setSearchFields(m_ticked.isEmpty() ? namesOf(m_query->columns()) : m_ticked);
    return true;
}

bool PagedGrid::count() {
    m_countedSql = m_filter.isEmpty() ? m_sql : m_query->wholeSql(m_filter);
    const Recordset rows = base().AbrirRecordset(m_query->countSql(m_filter));
    m_rowCount = rows.isOpen() ? rows[0].toInt() : 0;
    return m_rowCount > 0;
}

void PagedGrid::divideIntoPages() {
    if (m_pageSize < 1)
        m_pageSize = kSmallestPage;
    m_lastPage = std::max(m_rowCount - 1, 0) / m_pageSize + 1;
    m_page = std::min(m_page, m_lastPage);
    m_commandBar->showPage(m_page, m_lastPage);
    m_filterBar->showPageSize(m_pageSize);
}

QueryColumns PagedGrid::columnsToShow() const {
    QueryColumns columns = chosenColumns(m_chosenList, m_query->columns(), PrimaryKey);
    bool endsWithKey = true;
    if (columns.empty()) {
        columns = m_query->columns();
        endsWithKey = m_variant.repeatsKey || !(findColumn(columns, "ID") || findColumn(columns, PrimaryKey));
    }
    if (const std::optional<QueryColumn>& key = m_query->key(); key && endsWithKey)
        columns.push_back(*key);
    return columns;
}

void PagedGrid::readPage() {
    if (OrdenSent == SortDirection::Natural)
        OrderBy = m_query->ownOrder();

    const PageRequest page{.columns = columnsToShow(),
                           .filter = m_filter,
                           .order = parseOrder(OrderBy),
                           .page = m_page,
                           .pageSize = m_pageSize,
                           .dateStyle = FormatDate,
                           .roundAmounts = m_variant.roundsAmounts && m_chosenList.isEmpty()};
    Recordset rows = base().AbrirRecordset(m_query->pageSql(page));
    // After the statement, whose progress it would otherwise paint again.
    m_statusBar->showOrder(OrderBy);
    if (!rows.isOpen() && failedOnColumnName(base()))
        return showWhole();
    if (!rows.isOpen() || rows.RecordCount() == 0)
        return showNoRows();
    m_shown = page.columns;
    showPage(std::move(rows), page.rowsBefore(), pageFormats(page));
}

void PagedGrid::showWhole() {
    Recordset rows = base().AbrirRecordset(m_sql);
    m_filter.clear();
    m_countedSql = m_sql;
    m_shown.clear();
    if (rows.isOpen())
        for (const Field& field : rows.Fields())
            m_shown.push_back(m_query ? m_query->columnOf(field) : plainColumn(field));
    if (!m_query) {
        m_filterBar->setSearchFields(namesOf(m_shown));
        m_statusBar->showOrder({});
    }
    m_rowCount = 0;
    divideIntoPages();
    showPage(std::move(rows), 0);
}

void PagedGrid::showNoRows() {
    // The next search starts from the whole statement again.
    m_filter.clear();
    m_rowCount = 0;
    m_shown = m_query ? columnsToShow() : QueryColumns();
    divideIntoPages();
    showPage({}, 0);
}

void PagedGrid::showPage(Recordset rows, qint64 rowsBefore, std::vector<CellFormat> formats) {
    const int column = m_grid->Col();
    const bool hasRows = rows.isOpen() && rows.RecordCount() > 0;
    const QStringList longest = showRows(*m_grid, namesOf(m_shown), std::move(rows), rowsBefore, std::move(formats));
    const int rowsRead = m_grid->Rows();
    m_grid->setAlternateColor(pColorIntercalado ? palette().color(QPalette::Button) : QColor());
    m_grid->setCurrentCell(1, std::clamp(column, 1, m_grid->Cols() - 1));
    revealColumns(*m_grid, rowsBefore + m_grid->Rows());
    tintSortedHeading();
    finishPage(hasRows);
    // Totals add rows and change texts.
    if (!AnchoColFijo)
        fitColumns(*m_grid, m_grid->Rows() == rowsRead ? longest : longestTexts(*m_grid));
    m_grid->setFocus();
    emit PaginaCargada(m_page);
}

void PagedGrid::tintSortedHeading() {
    const int col = m_grid->findCol(m_sortedHeading);
    if (col > 0 && sortsByColumn(OrdenSent))
        m_grid->setCellBackColor(0, col, OrdenSent == SortDirection::Ascending ? kAscendingTint : kDescendingTint);
}
