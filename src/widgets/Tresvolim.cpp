#include "widgets/Tresvolim.h"

#include "db/DB_Dll.h"
#include "platform/forms/BoundBoxes.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Units.h"
#include "platform/text/Codes.h"
#include "widgets/GridSearch.h"

#include <QCoreApplication>
#include <QKeyEvent>

using namespace forms;

namespace {

struct CodeTable {
    const char* tag;
    const char* code;
    const char* description;
    /// Where its rows are read, when not from the table itself.
    const char* source = nullptr;
};

/// Any other table is left to the lookup of F5: postal codes, zones, price lists, streets...
constexpr CodeTable kTables[] = {
    {"TA_ESTADOS", "CODIGO", "DESCRIPCION"},       {"TA_CONDIVA", "CODIGO", "DESCRIPCION"},
    {"TA_TIPODOCUMENTO", "CODIGO", "DESCRIPCION"}, {"X_KS_Cpte", "CODIGO", "DESCRIPCION", "VT_TA_Cpte"},
    {"X_KS_COMPRADORES", "CODIGO", "NOMBRE"},      {"X_KS_DEPOSITO", "IDDEPOSITO", "DESCRIPCION"},
    {"X_KS_RUBROS", "IDRUBRO", "DESCRIPCION"},     {"X_KS_TIPOARTICULO", "IDTIPO", "DESCRIPCION"},
};

constexpr GridColumn kColumns[] = {{"Código", 800}, {"Descripción", 2700}};
constexpr int kMostRows = 100;
constexpr int kLeastWidth = 3900;
constexpr int kHeightInBoxes = 10;
constexpr int kLeastHeightInBoxes = 5;
constexpr int kRise = 20;

const CodeTable* findTable(const QString& name) {
    const auto found =
        std::ranges::find_if(kTables, [&](const CodeTable& t) { return sameText(name, QString(t.tag)); });
    return found == std::end(kTables) ? nullptr : found;
}

QString tableOf(const QString& tag) {
    const QString fiscalPrefix = "FIS_";
    if (sameText(tag, u"Vt_TA_Cpte"))
        return "X_KS_Cpte";
    return tag.contains(fiscalPrefix, Qt::CaseInsensitive) ? tag.mid(fiscalPrefix.size()) : tag;
}

bool isTypingKey(int key) {
    const auto within = [key](int first, int last) { return key >= first && key <= last; };
    return key == Qt::Key_Space || key == Qt::Key_Backspace || key == Qt::Key_Delete || within(Qt::Key_0, Qt::Key_9) ||
           within(Qt::Key_A, Qt::Key_Z) || within(Qt::Key_F1, Qt::Key_F11);
}

/// The code that was typed whole comes first, so that typing a known code and Enter gives that code;
/// then the descriptions that begin with the text.
QString searchSql(const CodeTable& table, const QString& text) {
    const sql::Raw code{table.code};
    const sql::Raw description{table.description};
    const QString condition = searchCondition({{table.code, code.text}, {table.description, description.text}}, text);
    const QString rank =
        sql::format("CASE WHEN LTRIM(RTRIM(?)) = ? THEN 0 WHEN SUBSTRING(?, 1, ?) = ? THEN 1 ELSE 2 END", code, text,
                    description, text.size(), text);
    return sql::format("SELECT TOP ? ?, ? FROM ? WHERE ? ORDER BY ?, ?", kMostRows, code, description,
                       sql::Raw{table.source ? table.source : table.tag}, sql::Raw{condition}, sql::Raw{rank},
                       description);
}

} // namespace

Tresvolim::Tresvolim(QWidget& screen, BoundBoxes& boxes)
    : QFrame(&screen), m_boxes(boxes), m_text(textBox("txtBusqueda")), m_list(new FlexGrid("lstCodigos")) {
    setObjectName("Tresvolim1");
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setLayout(column({m_text, grow(m_list)}));
    layout()->setContentsMargins({});
    layout()->setSpacing(0);
    hide();

    m_text->installEventFilter(this);
    m_text->setProperty("keepsEscape", true);
    m_list->setFixedCols(0);
    m_list->setHighlight(FlexGrid::Highlight::Row);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFocusProxy(m_text);
    on(m_text, &QLineEdit::textEdited, this, [this] { Busqueda(); });
    on(m_list, &FlexGrid::doubleClicked, this, [this](int row, int) {
        m_picked = row > 0;
        if (m_picked)
            choose();
    });
    on(&boxes, &BoundBoxes::gotFocus, this, [this](BoundBox& box) { m_previousCode = box.text(); });
    on(&boxes, &BoundBoxes::changed, this, [this](BoundBox& box) {
        // Not typed: the screen has filled the box.
        if (&box == m_boxes.CampoActual() && box.lineEdit() && !box.lineEdit()->isModified())
            m_previousCode = box.text();
    });
    on(&boxes, &BoundBoxes::keyUp, this, [this](BoundBox& box, int key) { MostrarTresvolim(box, key); });
}

bool Tresvolim::BusquedaDisponible(const QString& table) {
    return findTable(table) != nullptr;
}

void Tresvolim::MostrarTresvolim(BoundBox& box, int key) {
    const QString table = tableOf(box.Tag);
    if (!isTypingKey(key) || !BusquedaDisponible(table) || isVisible())
        return;
    m_box = &box;
    m_table = table;
    m_text->setText(box.value());
    // Ctrl+A and the function keys open the popup too, and what is typed next must still replace the code.
    if (const QLineEdit* line = box.lineEdit(); line && line->selectedText() == line->text())
        m_text->selectAll();
    Busqueda();
    box.setText(m_previousCode);
    placeOver(box);
    show();
    raise();
    m_text->setFocus();
}

void Tresvolim::placeOver(const BoundBox& box) {
    const QWidget& field = *box.widget();
    const QSize room = parentWidget()->size();
    const QPoint corner = field.mapTo(parentWidget(), QPoint(0, -toPixels(kRise)));
    // The window would cut off what does not fit in it.
    const int width = std::min(std::max(field.width(), scaled(kLeastWidth)), room.width());
    const int height =
        std::clamp(room.height() - corner.y(), kLeastHeightInBoxes * field.height(), kHeightInBoxes * field.height());
    setGeometry(std::min(corner.x(), room.width() - width), std::max(std::min(corner.y(), room.height() - height), 0),
                width, height);
}

void Tresvolim::Busqueda() {
    m_list->reset(kColumns);
    m_picked = false;
    const CodeTable* table = findTable(m_table);
    if (!table)
        return;
    // The box's own check reports a database that fails.
    ignoringErrors("Tresvolim.Busqueda", [&] {
        for (const Recordset& row : gBase().query(searchSql(*table, m_text->text().trimmed())))
            m_list->addRow({row[0].toText(), row[1].toText()});
    });
    if (m_list->Rows() > 1)
        m_list->setCurrentCell(1, 0);
}

QString Tresvolim::currentCode() const {
    return m_list->Rows() > 1 && m_list->Row() > 0 ? m_list->TextMatrix(m_list->Row(), 0) : QString();
}

void Tresvolim::choose() {
    // An emptied box stays empty unless a row was picked, and the box's check refuses what matches nothing.
    const QString typed = m_text->text().trimmed();
    const bool keepsTyped = currentCode().isEmpty() || (typed.isEmpty() && !m_picked);
    BoundBox& box = *m_box;
    box.setText(keepsTyped ? typed : currentCode().trimmed());
    box.setFocus();
    hide();
    m_boxes.pressEnter(box);
}

bool Tresvolim::handleKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        choose();
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Backtab:
        m_box->setFocus();
        hide();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        m_picked = true;
        QKeyEvent move(QEvent::KeyPress, key.key(), Qt::NoModifier);
        QCoreApplication::sendEvent(m_list, &move);
        return true;
    }
    default:
        return false;
    }
}

bool Tresvolim::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        hide();
    bool handled = false;
    if (event->type() == QEvent::KeyPress)
        guarded([&] { handled = handleKey(static_cast<QKeyEvent&>(*event)); });
    return handled;
}

void Tresvolim::hideEvent(QHideEvent*) {
    m_table.clear();
}
