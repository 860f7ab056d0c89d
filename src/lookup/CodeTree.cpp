#include "lookup/CodeTree.h"

#include "platform/forms/Events.h"
#include "platform/text/Error.h"

#include <QScopedValueRollback>

namespace {

constexpr int kCodeRole = Qt::UserRole;
constexpr int kTickReach = 6;

QString codeOf(const QTreeWidgetItem& node) {
    return node.data(0, kCodeRole).toString();
}

QString nodeText(const QString& code, const QString& description) {
    return code + " - " + description;
}

void tickBelow(const QTreeWidgetItem& node, int levels) {
    for (int i = 0; levels > 0 && i < node.childCount(); ++i) {
        node.child(i)->setCheckState(0, node.checkState(0));
        tickBelow(*node.child(i), levels - 1);
    }
}

} // namespace

CodeTree::CodeTree(bool checkBoxes) : m_checkBoxes(checkBoxes) {
    setObjectName("TreeV");
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    forms::on(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int) { spreadTick(*node); });
}

void CodeTree::restart() {
    m_nodes.clear();
    m_byCode.clear();
    m_byUpperCode.clear();
    clear();
    add(invisibleRootItem(), {}, "Consulta...");
    m_nodes.front()->setExpanded(true);
    setCurrentItem(m_nodes.front());
}

void CodeTree::add(QTreeWidgetItem* parent, const QString& code, const QString& text) {
    if (m_byCode.contains(code))
        throw Error(errors::kInvalidArgument, "El código " + code.trimmed() + " está repetido");
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, kCodeRole, code);
    if (m_checkBoxes)
        node->setCheckState(0, Qt::Unchecked);
    parent->addChild(node);
    m_nodes.push_back(node);
    m_byCode.insert(code, node);
    if (!m_byUpperCode.contains(code.toUpper()))
        m_byUpperCode.insert(code.toUpper(), node);
}

void CodeTree::addUnder(const QString& parentCode, const QString& code, const QString& description) {
    QTreeWidgetItem* parent = m_byCode.value(parentCode);
    if (!parent)
        throw Error(errors::kInvalidArgument,
                    "No se encontró el código " + parentCode.trimmed() + ", del que depende " + code.trimmed());
    add(parent, code, nodeText(code, description));
}

void CodeTree::addByPrefix(const QString& code, const QString& description) {
    QString prefix = code.toUpper();
    while (!m_byUpperCode.contains(prefix))
        prefix.chop(1);
    add(m_byUpperCode.value(prefix), code, nodeText(code, description));
}

void CodeTree::search(const QString& text) {
    for (QTreeWidgetItem* node : m_nodes) {
        const QString label = node->text(0);
        const qsizetype dash = label.indexOf(u'-');
        const QString code = dash < 0 ? QString() : label.left(dash);
        if (code.trimmed().startsWith(text, Qt::CaseInsensitive) ||
            label.mid(dash + 1).trimmed().startsWith(text, Qt::CaseInsensitive)) {
            setCurrentItem(node);
            scrollToItem(node);
            return;
        }
    }
}

QString CodeTree::selectedCode() const {
    return currentItem() ? codeOf(*currentItem()) : QString();
}

QStringList CodeTree::tickedCodes() const {
    QStringList codes;
    for (const QTreeWidgetItem* node : m_nodes) {
        if (node->checkState(0) == Qt::Checked)
            codes << codeOf(*node);
    }
    return codes;
}

void CodeTree::spreadTick(QTreeWidgetItem& changed) {
    if (m_spreading || !m_checkBoxes)
        return;
    const QScopedValueRollback spreading(m_spreading, true);
    tickBelow(changed, kTickReach);
}
