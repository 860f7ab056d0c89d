#pragma once

#include "app/FormLayouts.h"
#include "platform/forms/FlexGrid.h"
#include "widgets/GridBars.h"
#include "widgets/PagedQuery.h"

#include <QVariantMap>
#include <QWidget>

class DB_Dll;
class LongWork;
class QVBoxLayout;
class Recordset;

/// What `TpDbGrid` and `TpDbGridUDB` share: the rows of a SELECT, a page at a time, with search, sorting and a choice
/// of columns. It is disabled until `LoadTpDBGrid`.
///
/// One load runs at a time. One that is asked for meanwhile follows it, so the grid ends on the last page asked for.
class PagedGrid : public QWidget, public PagedGridLayout {
    Q_OBJECT

public:
    enum class SearchScope { Page = 1, AllPages = 2 };
    enum class SortMode { Single = 1, Multiple = 2 };
    enum Placement { Top = 1, Bottom = 2 };

    // Settings; they take effect with the next load.

    /// Shown after the chosen columns, and orders the rows that tie when the source has no ID. Need not be unique.
    QString PrimaryKey = "ID";
    QString pConnString;
    bool pColorIntercalado = false;
    /// Offers the column chooser, and keeps its choice in the database.
    bool Columnas = false;
    bool OcultarOrdenar = false;
    /// Page loads keep the column widths.
    bool AnchoColFijo = false;
    /// The CONVERT style of date columns.
    int FormatDate = kDayFirstStyle;
    /// The ORDER BY in force. A host's own text holds under `SortDirection::Unchanged`.
    QString OrderBy;
    SortDirection OrdenSent = SortDirection::Natural;
    /// The select list of all columns, and where the chosen ones stood in the chooser.
    QString Campos;
    QString OrdinalSel;

    const QString& Sql() const { return m_sql; }
    void setSql(const QString& statement) { m_sql = statement + u' '; }
    int PageSize() const override { return m_pageSize; }
    void setPageSize(int rows) override { m_pageSize = rows; }
    /// The select list of the chosen columns; empty for all. Only the names in it are ever used.
    QString CamposSel() const override { return m_chosenList; }
    void setCamposSel(const QString& columns) override { m_chosenList = columns; }

    SearchScope Find() const { return static_cast<SearchScope>(m_filterBar->scope().choice()); }
    void setFind(SearchScope scope) { m_filterBar->scope().setChoice(static_cast<int>(scope)); }
    SortMode Order() const { return static_cast<SortMode>(m_commandBar->sortMode().choice()); }
    void setOrder(SortMode mode) { m_commandBar->sortMode().setChoice(static_cast<int>(mode)); }
    /// A `Placement`; any other number leaves a bar where it usually is.
    int AlignCommandBar() const { return m_commandBarPlace; }
    void setAlignCommandBar(int place);
    int AlignFilterBar() const { return m_filterBarPlace; }
    void setAlignFilterBar(int place);

    const QString& ConString() const { return pConnString; }
    /// Opens the grid's connection with this text if it is closed. The text is not kept.
    void setConString(const QString& connectionString);

    /// The settings by their keys. Missing keys read as defaults, which for two of them differ from a new grid's.
    void ReadProperties(const QVariantMap& store);
    QVariantMap WriteProperties() const;

    // Loading.

    /// Counts the rows of `Sql` and shows its first page.
    virtual void LoadTpDBGrid();
    /// Empties and disables the grid until the next load.
    virtual void inicializa();
    /// Reads the columns of `Sql`. False when the database refused it.
    bool CargarCampos();
    /// Divides the rows into pages anew and shows the current one.
    void CargarPaginas() { request(Load::Pages); }
    /// Reads the current page again.
    void CargarGrid() { request(Load::Page); }
    /// Turns to another page; false for the current one and for one that does not exist.
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    bool CargarPagina(int cual);
    int PaginaActual() const { return m_page; }
    int UltimaPagina() const { return m_lastPage; }

    // The page.

    /// Headings in row 0, row numbers in column 0. The operator may hide and move columns, so use `findCol`.
    FlexGrid& MsFlexGrid() override { return *m_grid; }
    QLineEdit& txtEdit() { return *m_grid->editor(); }
    void AjustarColumnas();
    void ImgOrdenAsc_Click() { sort(SortDirection::Ascending); }
    void ImgOrdenDesc_Click() { sort(SortDirection::Descending); }

    // Columns.

    void LeerCampos();
    void GrabaCampos();
    /// The expression behind a bracketed alias of `Sql` or, with `Equivalencia`, the alias of an expression.
    /// Any other text comes back as it is.
    QString EquiCampo(const QString& campo, bool Equivalencia) const;

signals:
    void PaginaCargada(int PageNumber);
    void ColumnasAjustadas();
    void MsFlexGridClick();
    void MsFlexGridDblClick();
    void MsFlexGridGotFocus();
    void MsFlexGridLostFocus();
    void MsFlexGridEnterCell();
    /// A handler that sets `KeyCode` to 0 keeps the key from the grid and from turning pages.
    void MSFlexGridKeyDown(int& KeyCode, Qt::KeyboardModifiers Shift);
    void MSFlexGridKeyPress(const QString& typed);
    void MSFlexGridLeaveCell();
    void MSFlexGridMouseDown(Qt::MouseButton Button, QPoint position);
    void MSFlexGridRowColChange();
    void MSFlexGridKeyUp(int KeyCode);
    void txtEditChange();
    void txtEditClick();
    void txtEditDblClick();
    void txtEditGotFocus();
    void txtEditLostFocus();
    void txtEditKeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtEditKeyPress(const QString& typed);
    /// Raised when the mouse moves over the editor, whatever its name says.
    void txtEditMouseDown(Qt::MouseButtons Button, QPoint position);

protected:
    /// Where the two grids differ.
    struct Variant {
        GridFilterBar::Style filterBar = GridFilterBar::Style::Prompting;
        /// The key closes every page, even when the statement shows it already.
        bool repeatsKey = false;
        /// Amounts show at most two decimals while no columns are chosen.
        bool roundsAmounts = false;
        /// Searching the page for nothing marks every cell that holds text.
        bool blankSearchMarksAll = false;
    };

    PagedGrid(const QString& name, const Variant& variant);

    virtual DB_Dll& base() = 0;
    virtual void exportToExcel() = 0;
    /// Runs when a page's rows are in the grid.
    virtual void finishPage(bool /*hasRows*/) {}

    /// The statement of all the rows last counted: none after a search that found nothing.
    const QString& SqlCompleto() const { return m_countedSql; }
    bool eventFilter(QObject* watched, QEvent* event) override;

    FlexGrid* m_grid;
    GridFilterBar* m_filterBar;
    GridCommandBar* m_commandBar;
    GridStatusBar* m_statusBar;

private:
    /// Each step does what those before it in this list do.
    enum class Load { Nothing, Page, Pages, Count, Statement };

    // PagedGrid.cpp: controls, keys and relayed events.
    void arrange();
    void connectBars();
    void relayGridEvents();
    bool gridKey(const QKeyEvent& key);

    // PagedGridLoading.cpp
    void request(Load load);
    void perform(Load load, LongWork& work);
    bool openStatement();
    bool count();
    void divideIntoPages();
    void readPage();
    void showWhole();
    /// Each column is written as `formats` say, and as read where they leave it out.
    void showPage(Recordset rows, qint64 rowsBefore, std::vector<CellFormat> formats = {});
    void showNoRows();
    void tintSortedHeading();
    QueryColumns columnsToShow() const;

    // PagedGridCommands.cpp
    void search();
    bool addFilter(const QString& field, const QString& text);
    void refresh();
    void sort(SortDirection direction);
    void chooseColumns();

    Variant m_variant;
    QVBoxLayout* m_layout;
    int m_commandBarPlace = Bottom;
    int m_filterBarPlace = Top;

    QString m_sql;
    int m_pageSize = 4000;
    QString m_chosenList;
    /// What was ticked in the chooser during this run; only `m_chosenList` is stored.
    QStringList m_ticked;

    /// Nothing while the statement is shown whole.
    std::optional<PagedQuery> m_query;
    /// The columns on the page, from grid column 1 on.
    QueryColumns m_shown;
    /// The searches over all pages so far.
    QString m_filter;
    QString m_countedSql;
    QString m_sortedHeading;
    /// 0 until counted.
    int m_rowCount = 0;
    int m_page = 1;
    int m_lastPage = 0;

    Load m_pending = Load::Nothing;
    bool m_loading = false;
    /// Up or Down, when it has been pressed once at that end of the page.
    int m_keyAtEdge = 0;
};
