#include "widgets/FrmCampos.h"

#include "platform/forms/Layout.h"
#include "widgets/ToolButton.h"

#include <QListWidget>

using namespace forms;

FrmCampos::FrmCampos(const QStringList& gCampos, const QStringList& chosen)
    : Form("FrmCampos", "Seleccionar Columnas"), m_list(named("LstLista", new QListWidget)),
      m_key(gCampos.isEmpty() ? QString() : gCampos.last()) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* border = new QFrame;
    border->setFrameShape(QFrame::Box);
    border->setBackgroundRole(QPalette::Base);
    border->setAutoFillBackground(true);
    border->setLayout(column({buildHeading(), grow(m_list), buildCommands()}));
    setLayout(column({border}));
    layout()->setContentsMargins({});
    setDesignSize(3645, 6315);
    closeOnEscape();

    for (const QString& name : chosen)
        addColumn(name, Qt::Checked);
    for (const QString& name : gCampos.mid(0, gCampos.size() - 1))
        if (!chosen.contains(name))
            addColumn(name, Qt::Unchecked);

    // As the heading says, several entries can be selected; a tick then goes to all of them.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A tick is taller than a line of text, so that without room between them the boxes run into one column.
    m_list->setSpacing(1);
    on(m_list, &QListWidget::itemChanged, this, [this](const QListWidgetItem* changed) {
        if (changed->isSelected())
            for (QListWidgetItem* item : m_list->selectedItems())
                item->setCheckState(changed->checkState());
    });
    m_list->setCurrentRow(0);
    m_list->setFocus();
}

QLayout* FrmCampos::buildHeading() {
    QLabel* title = label("Label1", "Seleccionar Columnas");
    QFont italic = title->font();
    italic.setItalic(true);
    title->setFont(italic);

    QToolButton* cancel = toolButton("ImgCancelar", QStyle::SP_TitleBarCloseButton, "Cerrar", [this] { close(); });
    cancel->setAutoRaise(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFocusPolicy(Qt::NoFocus);

    auto* heading = new QGridLayout;
    heading->addWidget(title, 0, 0, Qt::AlignCenter);
    heading->addWidget(cancel, 0, 0, Qt::AlignRight);
    heading->addWidget(label("Label2", "Control o Mayúscula para selección Múltiple"), 1, 0, Qt::AlignCenter);
    return heading;
}

QLayout* FrmCampos::buildCommands() {
    return row({toolButton("ImgSube", QStyle::SP_ArrowUp, "Subir", [this] { moveCurrent(-1); }),
                toolButton("ImgBaja", QStyle::SP_ArrowDown, "Bajar", [this] { moveCurrent(1); }),
                grow(button("CmdAll", "&Todos", [this] { applyAll(); }), 2),
                grow(button("CmdAplica", "&Aplicar", [this] { apply(); }), 3)});
}

void FrmCampos::addColumn(const QString& name, Qt::CheckState state) {
    (new QListWidgetItem(name, m_list))->setCheckState(state);
}

QList<int> FrmCampos::tickedRows() const {
    QList<int> rows;
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->checkState() == Qt::Checked)
            rows << row;
    return rows;
}

QStringList FrmCampos::gCamposSel() const {
    QStringList names;
    for (const int row : tickedRows())
        names << m_list->item(row)->text();
    if (!names.isEmpty())
        names << m_key;
    return names;
}

QString FrmCampos::gOrdinalSel() const {
    QString positions;
    for (const int row : tickedRows())
        positions += QString::number(row + 1) + u'|';
    return positions;
}

void FrmCampos::moveCurrent(int step) {
    const int from = m_list->currentRow();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= m_list->count())
        return;
    QListWidgetItem* item = m_list->takeItem(from);
    item->setCheckState(Qt::Unchecked);
    m_list->insertItem(to, item);
    m_list->setCurrentRow(to, QItemSelectionModel::ClearAndSelect);
}

void FrmCampos::apply() {
    m_applied = true;
    close();
}

void FrmCampos::applyAll() {
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setCheckState(Qt::Checked);
    apply();
}
