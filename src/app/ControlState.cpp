#include "app/ControlState.h"

#include "app/FormLayouts.h"
#include "app/Formats.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "platform/forms/Utilidades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeView>

using Utilidades::AEntero;

namespace {

constexpr int kKeyWidth = 50;

/// One property of a control: what it holds now, and how a stored value goes back into it.
struct Property {
    QString name;
    QString dataField;
    QString value;
    /// Empty for one that is only saved.
    std::function<void(const QString&)> restore = {};
    /// For a column's width: the column, since headings may change or repeat.
    std::optional<int> column = {};
    bool saved = true;
};

struct Control {
    QString type;
    QString name;
    std::vector<Property> properties;
};

QString booleanText(bool value) {
    return value ? "True" : "False";
}

/// The first box of a record screen holds the record's key, which must not come back in another run.
bool holdsRecordKey(const Utilidades::ControlName& id, const QString& dataField) {
    return id.index == 0 && sameText(id.name, u"txtfields") &&
           (Utilidades::EstaEnLista(dataField, {"Codigo", "Cuenta"}) ||
            dataField.startsWith("ID", Qt::CaseInsensitive));
}

Property checkProperty(QCheckBox& box, const QString& dataField) {
    static constexpr std::array kStates{Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    const auto stored = std::ranges::find(kStates, box.checkState()) - kStates.begin();
    return {"Value", dataField, QString::number(stored),
            [&box](const QString& value) { box.setCheckState(kStates.at(static_cast<size_t>(AEntero(value)))); }};
}

Property comboProperty(QComboBox& box, const QString& dataField) {
    Property property{"ListIndex", dataField, QString::number(box.currentIndex())};
    if (!sameText(box.objectName(), u"CboPlantilla")) {
        property.restore = [&box](const QString& value) {
            if (const int index = AEntero(value); index > 0 && index < box.count())
                box.setCurrentIndex(index);
        };
    }
    return property;
}

std::vector<Property> listProperties(const QListWidget& list, const QString& dataField) {
    std::vector<Property> properties;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem& item = *list.item(row);
        properties.push_back({"List", dataField, item.text()});
        properties.push_back(
            {"Selected", dataField, booleanText(item.isSelected() || item.checkState() == Qt::Checked)});
    }
    return properties;
}

std::vector<Property> listViewProperties(QTreeView& view) {
    const QAbstractItemModel* model = view.model();
    if (!model)
        return {};
    const bool hasCheckBoxes = model->index(0, 0).data(Qt::CheckStateRole).isValid();
    std::vector<Property> widths;
    std::vector<Property> positions;
    for (int col = 0; col < model->columnCount(); ++col) {
        const QString heading = model->headerData(col, Qt::Horizontal).toString();
        widths.push_back({"ColWidth", heading, QString::number(forms::toTwips(view.columnWidth(col))), {}, col});
        if (!hasCheckBoxes)
            widths.back().restore = [&view, col](const QString& twips) {
                view.setColumnWidth(col, forms::toPixels(AEntero(twips)));
            };
        positions.push_back({"ColPosition", heading, QString::number(view.header()->visualIndex(col) + 1)});
    }
    std::ranges::move(positions, std::back_inserter(widths));
    return widths;
}

std::vector<Property> gridProperties(PagedGridLayout& grid) {
    std::vector<Property> properties{
        {"PageSize",
         {},
         QString::number(grid.PageSize()),
         [&grid](const QString& rows) { grid.setPageSize(AEntero(rows)); }},
        {"CamposSel", {}, grid.CamposSel(), [&grid](const QString& columns) { grid.setCamposSel(columns); }}};
    FlexGrid& cells = grid.MsFlexGrid();
    for (int col = 0; col < cells.Cols(); ++col) {
        properties.push_back({"ColWidth", cells.Rows() > 0 ? cells.TextMatrix(0, col) : QString(),
                              QString::number(cells.ColWidth(col)),
                              [&cells, col](const QString& twips) { cells.setColWidth(col, AEntero(twips)); }, col});
    }
    return properties;
}

/// Nothing for a widget whose state is not kept.
std::optional<Control> describe(QWidget& widget) {
    const Utilidades::ControlName id = Utilidades::NombreControl(widget);
    const QString dataField = widget.property("DataField").toString();
    const auto indexOr = [&](const QString& other) { return id.index ? QString::number(*id.index) : other; };
    const auto textBox = [&](const QString& text, std::function<void(const QString&)> restore) {
        return Control{
            "TextBox", id.name, {{"Text", dataField, text, std::move(restore), {}, !holdsRecordKey(id, dataField)}}};
    };

    if (auto* grid = dynamic_cast<PagedGridLayout*>(&widget))
        return Control{"TpDbGrid", id.name, gridProperties(*grid)};
    if (auto* box = qobject_cast<QLineEdit*>(&widget); box && box->echoMode() == QLineEdit::Normal)
        return textBox(box->text(), [box](const QString& text) { box->setText(text); });
    if (auto* box = qobject_cast<QPlainTextEdit*>(&widget))
        return textBox(box->toPlainText(), [box](const QString& text) { box->setPlainText(text); });
    if (auto* box = qobject_cast<QCheckBox*>(&widget))
        return Control{"CheckBox", id.name, {checkProperty(*box, indexOr(dataField))}};
    if (auto* option = qobject_cast<QRadioButton*>(&widget))
        return Control{"OptionButton",
                       id.name,
                       {{"Value", indexOr(id.name), booleanText(option->isChecked()),
                         [option](const QString& value) { option->setChecked(ValorLogico(value)); }}}};
    if (auto* box = qobject_cast<QComboBox*>(&widget))
        return Control{"ComboBox", id.name, {comboProperty(*box, dataField)}};
    if (auto* list = qobject_cast<QListWidget*>(&widget))
        return Control{"ListBox", id.name, listProperties(*list, dataField)};
    if (auto* view = qobject_cast<QTreeView*>(&widget))
        return Control{"ListView", id.name, listViewProperties(*view)};
    return std::nullopt;
}

/// The widgets that a control is made of, such as a grid's editor, are not controls of the form.
std::vector<Control> controlsOf(QWidget& container) {
    std::vector<Control> controls;
    for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (auto control = describe(*child)) {
            if (!control->name.isEmpty())
                controls.push_back(std::move(*control));
        } else if (!qobject_cast<FlexGrid*>(child)) {
            std::ranges::move(controlsOf(*child), std::back_inserter(controls));
        }
    }
    return controls;
}

std::optional<QString> storedValue(const Control& control, const Property& property, const StoredLayout& stored) {
    const LayoutRow sought{control.type, control.name, property.name, property.dataField};
    if (!property.column)
        return stored.find(sought);
    const QStringList widths = stored.findAll(sought);
    return *property.column < widths.size() ? std::optional(widths[*property.column]) : std::nullopt;
}

bool sameProperty(const LayoutRow& stored, const LayoutRow& sought) {
    return sameCode(stored.type, layoutKey(sought.type)) && sameCode(stored.name, layoutKey(sought.name)) &&
           sameCode(stored.property, sought.property);
}

} // namespace

QString layoutKey(const QString& text) {
    return Utilidades::CortarTexto(text, kKeyWidth);
}

std::optional<QString> StoredLayout::find(const LayoutRow& sought) const {
    for (const LayoutRow& row : m_rows) {
        if (sameProperty(row, sought) && sameCode(row.dataField, layoutKey(sought.dataField)))
            return row.value;
    }
    return std::nullopt;
}

QStringList StoredLayout::findAll(const LayoutRow& sought) const {
    QStringList values;
    for (const LayoutRow& row : m_rows) {
        if (sameProperty(row, sought))
            values << row.value;
    }
    return values;
}

std::vector<LayoutRow> controlRows(QWidget& form, bool withLists) {
    std::vector<LayoutRow> rows;
    for (const Control& control : controlsOf(form)) {
        if (control.type == "ListBox" && !withLists)
            continue;
        for (const Property& property : control.properties) {
            if (property.saved)
                rows.push_back({control.type, control.name, property.name, property.dataField, property.value});
        }
    }
    return rows;
}

void restoreControls(QWidget& form, const QString& name, const StoredLayout& stored) {
    for (const Control& control : controlsOf(form)) {
        if (!name.isEmpty() && !sameText(name, control.name))
            continue;
        ignoringErrors("restoreControls", [&] {
            for (const Property& property : control.properties) {
                if (const auto value = storedValue(control, property, stored); value && property.restore)
                    property.restore(value->trimmed());
            }
        });
    }
}
