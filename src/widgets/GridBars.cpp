#include "widgets/GridBars.h"

#include "app/ProgressBox.h"
#include "platform/forms/Icons.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Look.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Units.h"
#include "platform/text/Error.h"
#include "platform/text/Regional.h"
#include "widgets/ToolButton.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QShortcut>

using namespace forms;

namespace {

constexpr int kBarSpacing = 4;

bool isEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

QHBoxLayout* tightRow(Items items) {
    QHBoxLayout* layout = row(items);
    layout->setContentsMargins({});
    layout->setSpacing(kBarSpacing);
    return layout;
}

QLabel* boldLabel(const QString& name, const QString& text) {
    QLabel* caption = label(name, text);
    setBold(*caption);
    return caption;
}

/// A combo as wide as `characters`, whatever it lists.
QComboBox* sizedList(const QString& name, int characters, const QStringList& items = {}) {
    QComboBox* list = dropList(name, items);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setIconSize({0, 0});
    list->setMinimumContentsLength(characters);
    return list;
}

} // namespace

ChoiceMenu::ChoiceMenu(QToolButton* button, const std::array<const char*, 2>& entries, int choice)
    : QObject(button), m_entries(entries) {
    auto* menu = new QMenu(button);
    m_actions << menuItem(menu, button->objectName() + ".ActualPage", {}, [this] { setChoice(1); })
              << menuItem(menu, button->objectName() + ".AllPage", {}, [this] { setChoice(2); });
    button->setMenu(menu);
    new QShortcut(Qt::Key_Down, button, button, &QToolButton::showMenu, Qt::WidgetShortcut);
    setChoice(choice);
}

void ChoiceMenu::setChoice(int choice) {
    if (choice < 1 || choice > m_actions.size())
        throw Error(errors::kOutOfRange, "El menú no tiene la opción " + QString::number(choice));
    m_choice = choice;
    for (int entry = 0; entry < m_actions.size(); ++entry)
        m_actions[entry]->setText(QString(entry + 1 == choice ? "» " : "  ") + m_entries[static_cast<size_t>(entry)]);
}

GridFilterBar::GridFilterBar(Style style)
    : m_style(style),
      m_pageSize(sizedList("CboRegistros", 5,
                           {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "100", "500", "1000", "2000"})),
      m_field(sizedList("CboFiltroCampo", 14)), m_text(textBox("txtBuscar")) {
    setObjectName("FrmFiltros");
    m_pageSize->setEditable(true);
    m_pageSize->setInsertPolicy(QComboBox::NoInsert);
    m_pageSize->setCompleter(nullptr);
    m_pageSize->setCurrentIndex(-1);
    m_pageSize->installEventFilter(this);
    on(m_pageSize, &QComboBox::textActivated, this, [this](const QString& rows) { emit pageSizeChosen(rows.toInt()); });
    m_text->installEventFilter(this);

    QLabel* caption = boldLabel("Label1", "Registros:");
    if (style == Style::Captioned) {
        setLayout(
            tightRow({caption, m_pageSize, boldLabel("Label2", "Buscar por:"), m_field, buildToolbar(), grow(m_text)}));
        return;
    }
    m_text->setPlaceholderText("Ingrese el texto a buscar...");
    m_text->addAction(icon(Glyph::Search), QLineEdit::LeadingPosition)->setEnabled(false);
    setLayout(tightRow({caption, m_pageSize, grow(m_text, 2), grow(m_field), buildToolbar()}));
}

QWidget* GridFilterBar::buildToolbar() {
    QToolButton* search = toolButton("BUSCAR", icon(Glyph::Search), "Buscar", [this] { emit searchRequested(); });
    search->setPopupMode(QToolButton::MenuButtonPopup);
    m_scope = new ChoiceMenu(search, {"Buscar en Página Actual", "Buscar en todas las Páginas"}, 2);
    return panel(
        "Toolbar1",
        tightRow({search,
                  toolButton("ACTUALIZAR", icon(Glyph::Refresh), "Actualizar", [this] { emit refreshRequested(); }),
                  toolButton("AJUSTACOL", icon(Glyph::Widths), "Ajustar Columnas", [this] { emit fitRequested(); }),
                  toolButton("Excel", icon(Glyph::List), "Exportar a Excel", [this] { emit exportRequested(); })}));
}

void GridFilterBar::showPageSize(int rows) {
    m_pageSize->setCurrentIndex(m_pageSize->findText(QString::number(rows)));
    m_pageSize->setEditText(QString::number(rows));
}

void GridFilterBar::setSearchFields(const QStringList& names) {
    m_field->clear();
    m_field->addItems(QStringList("Todos") + names);
    clearSearchText();
}

QString GridFilterBar::searchField() const {
    return m_field->currentIndex() > 0 ? m_field->currentText() : QString();
}

QString GridFilterBar::askSearchText() const {
    QString text = m_text->text().trimmed();
    if (!text.isEmpty())
        return text;
    return askText({"Campo seleccionado: " + m_field->currentText() +
                    "\r\nIngrese el texto que desea buscar para el campo seleccionado: "})
        .value_or(QString())
        .trimmed();
}

void GridFilterBar::clearSearchText() {
    m_text->clear();
}

int GridFilterBar::typedPageSize() const {
    const double typed = m_pageSize->currentText().toDouble();
    if (!(typed >= 1)) {
        showMessage("El tamaño de la página en registos no puede ser menor a 1 por página.", Icon::Information,
                    kGridNoticeTitle);
        return 1;
    }
    if (typed > kLargestPageSize) {
        showMessage("El tamaño de la página en registros no puede superar los 2000 por página.", Icon::Information,
                    kGridNoticeTitle);
        return kLargestPageSize;
    }
    return static_cast<int>(typed);
}

bool GridFilterBar::pageSizeKey(const QKeyEvent& key) {
    if (isEnter(key)) {
        guarded([this] { emit pageSizeChosen(typedPageSize()); });
        return true;
    }
    const bool isCharacter = key.key() == Qt::Key_Backspace || (!key.text().isEmpty() && key.text()[0].isPrint());
    return isCharacter && !regional::isDigits(key.text());
}

bool GridFilterBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<QKeyEvent&>(*event);
        if (watched == m_pageSize)
            return pageSizeKey(key);
        if (isEnter(key))
            emit searchRequested();
        return isEnter(key);
    }
    const bool focusMoves = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    if (focusMoves && watched == m_text && m_style == Style::Prompting)
        setColours(*m_text, event->type() == QEvent::FocusIn ? QColor(Qt::yellow) : QColor());
    return false;
}

/// The numbers from 1 on, at no cost per page.
class GridCommandBar::PageNumbers : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setCount(int count) {
        if (count == m_count)
            return;
        beginResetModel();
        m_count = count;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_count; }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QString::number(index.row() + 1) : QVariant();
    }

private:
    int m_count = 0;
};

GridCommandBar::GridCommandBar()
    : m_numbers(new PageNumbers(this)), m_pages(sizedList("cboPagSelect", 4)), m_pageLabel(boldLabel("lblPaginas", {})),
      m_rowCount(label("LblTotalReg")),
      m_columns(button("cmdColumnas", "Co&lumnas", [this] { emit columnsRequested(); })) {
    setObjectName("FrmComandos");
    m_pages->setModel(m_numbers);
    m_pages->setStyleSheet("combobox-popup: 0"); // A long list scrolls instead of filling the screen.
    if (auto* list = qobject_cast<QListView*>(m_pages->view()))
        list->setUniformItemSizes(true);
    on(m_pages, &QComboBox::activated, this, [this](int index) { emit pageChosen(index + 1); });

    m_sorting = buildSorting();
    setLayout(tightRow(
        {buildNavigation(), label("lblPagSelect", "Página:"), m_pages, m_sorting, m_columns, stretch, m_rowCount}));
    m_columns->hide();
    showPage(1, 1);
}

QLayout* GridCommandBar::buildNavigation() {
    // The indent matches the blanks with which the text begins.
    m_pageLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pageLabel->setIndent(m_pageLabel->fontMetrics().horizontalAdvance("        "));
    m_pageLabel->setFrameShape(QFrame::StyledPanel);
    setColours(*m_pageLabel, Qt::white, Qt::black);
    // The page's number is its index plus one.
    const auto turn = [this](int pages) { emit pageChosen(m_pages->currentIndex() + 1 + pages); };
    return tightRow(
        {toolButton("cmdPrimero", QStyle::SP_MediaSkipBackward, "Primer Página", [this] { emit pageChosen(1); }),
         toolButton("cmdAnterior", QStyle::SP_MediaSeekBackward, "Página Anterior", [turn] { turn(-1); }), m_pageLabel,
         toolButton("cmdSiguiente", QStyle::SP_MediaSeekForward, "Página Siguiente", [turn] { turn(1); }),
         toolButton("cmdUltimo", QStyle::SP_MediaSkipForward, "Última Página",
                    [this] { emit pageChosen(m_pages->count()); })});
}

QWidget* GridCommandBar::buildSorting() {
    QToolButton* mode = toolButton("Orden", QStyle::SP_FileDialogDetailedView, "Opciones de Ordenamiento");
    mode->setPopupMode(QToolButton::InstantPopup);
    m_sortMode = new ChoiceMenu(mode, {"Ordemaniento Individual", "Ordenamiento Múltiple"}, 1);
    const auto sorter = [this](const QString& name, Glyph glyph, const QString& text, SortDirection direction) {
        return toolButton(name, icon(glyph), text, [this, direction] { emit sortChosen(direction); });
    };
    return panel("Toolbar2",
                 tightRow({mode, sorter("ImgOrdenAsc", Glyph::Ascending, "Orden Ascendente", SortDirection::Ascending),
                           sorter("ImgOrdenDesc", Glyph::Descending, "Orden Descendente", SortDirection::Descending),
                           sorter("ImgOrdenN", Glyph::Unsorted, "Orden Natural", SortDirection::Natural)}));
}

void GridCommandBar::showPage(int page, int lastPage) {
    m_numbers->setCount(lastPage);
    m_pages->setCurrentIndex(page - 1);
    m_pageLabel->setText(QString("        Página        %1 de %2").arg(page).arg(lastPage));
}

void GridCommandBar::showRowCount(int rows) {
    m_rowCount->setText("Total Reg: " + QString::number(rows));
}

void GridCommandBar::offer(bool sorting, bool columns) {
    m_sorting->setVisible(sorting);
    m_columns->setVisible(columns);
}

GridStatusBar::GridStatusBar()
    : m_order(dataLabel("lblOrden", {})),
      m_cancel(button("cmdCancel", "Cancelar car&ga...", [this] { emit cancelRequested(); })),
      m_load(named("Pbar", new QProgressBar)), m_export(named("PicMsg", new ProgressBox)) {
    setObjectName("StatusBar1");
    m_load->setTextVisible(false);
    setLayout(tightRow({grow(m_order), m_cancel, grow(m_load), grow(m_export, 2)}));
    // The grid must not jump when the button comes and goes.
    setFixedHeight(m_cancel->sizeHint().height());
    endWork();
}

void GridStatusBar::showOrder(const QString& orderBy) {
    m_order->setText(" Orden: " + orderBy);
}

void GridStatusBar::showLoad(int percent) {
    m_export->hide();
    m_cancel->show();
    m_load->show();
    m_load->setValue(percent);
}

void GridStatusBar::showExport(double percent, const QString& text) {
    m_load->hide();
    m_cancel->show();
    m_export->show();
    m_export->DibujarProgreso(percent, Qt::red, text);
}

void GridStatusBar::endWork(bool keepExportText) {
    m_cancel->hide();
    m_load->hide();
    m_export->setVisible(keepExportText);
}
