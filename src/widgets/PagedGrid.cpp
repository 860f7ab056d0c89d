#include "widgets/PagedGrid.h"

#include "db/DB_Dll.h"
#include "platform/forms/Layout.h"
#include "widgets/GridPage.h"

#include <QKeyEvent>

using forms::on;

PagedGrid::PagedGrid(const QString& name, const Variant& variant)
    : m_grid(new FlexGrid("MSFlexGrid1")), m_filterBar(new GridFilterBar(variant.filterBar)),
      m_commandBar(new GridCommandBar), m_statusBar(new GridStatusBar), m_variant(variant),
      m_layout(forms::column({m_filterBar, forms::grow(m_grid), m_commandBar, m_statusBar})) {
    setObjectName(name);
    m_layout->setContentsMargins({});
    setLayout(m_layout);
    connectBars();
    relayGridEvents();
    setEnabled(false);
}

void PagedGrid::connectBars() {
    on(m_filterBar, &GridFilterBar::pageSizeChosen, this, [this](int rows) {
        m_pageSize = rows;
        CargarPaginas();
    });
    on(m_filterBar, &GridFilterBar::searchRequested, this, [this] { search(); });
    on(m_filterBar, &GridFilterBar::refreshRequested, this, [this] { refresh(); });
    on(m_filterBar, &GridFilterBar::fitRequested, this, [this] {
        AjustarColumnas();
        emit ColumnasAjustadas();
    });
    on(m_filterBar, &GridFilterBar::exportRequested, this, [this] { exportToExcel(); });
    on(m_commandBar, &GridCommandBar::pageChosen, this, [this](int page) { CargarPagina(page); });
    on(m_commandBar, &GridCommandBar::sortChosen, this, [this](SortDirection direction) { sort(direction); });
    on(m_commandBar, &GridCommandBar::columnsRequested, this, [this] { chooseColumns(); });
}

void PagedGrid::relayGridEvents() {
    connect(m_grid, &FlexGrid::clicked, this, &PagedGrid::MsFlexGridClick);
    connect(m_grid, &FlexGrid::doubleClicked, this, &PagedGrid::MsFlexGridDblClick);
    connect(m_grid, &FlexGrid::gotFocus, this, &PagedGrid::MsFlexGridGotFocus);
    connect(m_grid, &FlexGrid::lostFocus, this, &PagedGrid::MsFlexGridLostFocus);
    connect(m_grid, &FlexGrid::leaveCell, this, &PagedGrid::MSFlexGridLeaveCell);
    connect(m_grid, &FlexGrid::enterCell, this, &PagedGrid::MsFlexGridEnterCell);
    connect(m_grid, &FlexGrid::enterCell, this, &PagedGrid::MSFlexGridRowColChange);
    connect(m_grid, &FlexGrid::keyPress, this, &PagedGrid::MSFlexGridKeyPress);
    connect(m_grid, &FlexGrid::keyUp, this, &PagedGrid::MSFlexGridKeyUp);
    connect(m_grid, &FlexGrid::mouseDown, this, &PagedGrid::MSFlexGridMouseDown);
    m_grid->keyDown = [this](const QKeyEvent& key) { return gridKey(key); };

    connect(&txtEdit(), &QLineEdit::textChanged, this, &PagedGrid::txtEditChange);
    txtEdit().setMouseTracking(true);
    txtEdit().installEventFilter(this);
}

bool PagedGrid::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        emit txtEditClick();
        break;
    case QEvent::MouseButtonDblClick:
        emit txtEditDblClick();
        break;
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        emit txtEditMouseDown(mouse.buttons(), mouse.position().toPoint());
        break;
    }
    case QEvent::FocusIn:
        emit txtEditGotFocus();
        break;
    case QEvent::FocusOut:
        emit txtEditLostFocus();
        break;
    case QEvent::KeyPress: {
        const auto& key = static_cast<QKeyEvent&>(*event);
        emit txtEditKeyDown(key.key(), key.modifiers());
        if (!key.text().isEmpty())
            emit txtEditKeyPress(key.text());
        break;
    }
    default:
        break;
    }
    return false;
}

bool PagedGrid::gridKey(const QKeyEvent& key) {
    int code = key.key();
    emit MSFlexGridKeyDown(code, key.modifiers());
    switch (code) {
    case 0:
        return key.key() != 0;
    case Qt::Key_PageDown:
        return CargarPagina(m_page + 1);
    case Qt::Key_PageUp:
        return CargarPagina(m_page - 1);
    case Qt::Key_Down:
    case Qt::Key_Up: {
        // The second press at an end of the page turns it.
        const bool down = code == Qt::Key_Down;
        const bool atEdge = m_grid->Row() == (down ? m_grid->Rows() - 1 : 1);
        const bool turns = atEdge && m_keyAtEdge == code;
        m_keyAtEdge = atEdge && !turns ? code : 0;
        return turns && CargarPagina(m_page + (down ? 1 : -1));
    }
    default:
        return false;
    }
}

void PagedGrid::arrange() {
    m_layout->removeWidget(m_filterBar);
    m_layout->removeWidget(m_commandBar);
    m_layout->insertWidget(m_commandBarPlace == Top ? 0 : 1, m_commandBar);
    m_layout->insertWidget(m_filterBarPlace == Bottom ? 2 : 0, m_filterBar);
}

void PagedGrid::setAlignCommandBar(int place) {
    m_commandBarPlace = place;
    arrange();
}

void PagedGrid::setAlignFilterBar(int place) {
    m_filterBarPlace = place;
    arrange();
}

void PagedGrid::setConString(const QString& connectionString) {
    if (!base().gOpenFlag)
        base().OpenServerADODB({.ConnString = connectionString});
}

void PagedGrid::ReadProperties(const QVariantMap& store) {
    constexpr int kStoredPageSize = 5;
    m_sql = store.value("SQL").toString();
    PrimaryKey = store.value("PrimaryKey", "ID").toString();
    ignoringErrors("PagedGrid.ReadProperties", [&] { m_filterBar->scope().setChoice(store.value("Find", 2).toInt()); });
    ignoringErrors("PagedGrid.ReadProperties",
                   [&] { m_commandBar->sortMode().setChoice(store.value("Order", 1).toInt()); });
    setAlignCommandBar(store.value("AlignCommandBar", Bottom).toInt());
    setAlignFilterBar(store.value("AlignFilterBar", Top).toInt());
    m_pageSize = store.value("PageSize", kStoredPageSize).toInt();
    AnchoColFijo = store.value("AnchoColFijo", true).toBool();
    m_chosenList = store.value("CamposSel").toString();
    Campos = store.value("Campos").toString();
    OrdinalSel = store.value("OrdinalSel").toString();
    Columnas = store.value("Columnas").toBool();
    OrderBy = store.value("OrderBy").toString();
    OrdenSent = static_cast<SortDirection>(store.value("OrdenSent").toInt());
    FormatDate = store.value("FormatDate", kDayFirstStyle).toInt();
}

QVariantMap PagedGrid::WriteProperties() const {
    QVariantMap store{{"SQL", m_sql},
                      {"PrimaryKey", PrimaryKey},
                      {"PageSize", m_pageSize},
                      {"AnchoColFijo", AnchoColFijo},
                      {"CamposSel", m_chosenList},
                      {"Campos", Campos},
                      {"OrdinalSel", OrdinalSel},
                      {"Columnas", Columnas},
                      {"OcultarOrdenar", OcultarOrdenar},
                      {"OrderBy", OrderBy},
                      {"OrdenSent", static_cast<int>(OrdenSent)},
                      {"FormatDate", FormatDate}};
    const auto unlessUsual = [&](const QString& key, int value, int usual) {
        if (value != usual)
            store.insert(key, value);
    };
    unlessUsual("Find", m_filterBar->scope().choice(), 2);
    unlessUsual("Order", m_commandBar->sortMode().choice(), 1);
    unlessUsual("AlignCommandBar", m_commandBarPlace, Bottom);
    unlessUsual("AlignFilterBar", m_filterBarPlace, Top);
    return store;
}

void PagedGrid::inicializa() {
    m_grid->cancelEdit();
    txtEdit().clear();
    m_grid->Clear();
    setEnabled(false);
    OrdenSent = SortDirection::Unchanged;
}

void PagedGrid::AjustarColumnas() {
    fitColumns(*m_grid, longestTexts(*m_grid));
}
