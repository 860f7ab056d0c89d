#include "app/FormLayouts.h"

#include "app/ControlState.h"
#include "db/DB_Dll.h"
#include "db/LaunchString.h"
#include "db/LoggedUser.h"
#include "platform/forms/Units.h"
#include "platform/os/Folders.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

#include <QScreen>
#include <QWidget>

using Utilidades::CortarTexto;

namespace {

constexpr int kFormWidth = 100;
constexpr int kSmallestWindowTwips = 3500;
constexpr const char* kGridType = "@TpDbGrid";
constexpr const char* kGridName = "@TPDBGRID";

/// The rows of one form and user.
class LayoutRows {
public:
    LayoutRows(DB_Dll& base, const QString& form, const QString& user)
        : m_base(base), m_form(CortarTexto(form, kFormWidth)), m_user(layoutKey(user)) {}

    /// Those of a control's name or type; all of them for an empty `control`.
    void remove(const QString& control) const {
        const QString key = layoutKey(control);
        const QString only = key.isEmpty() ? QString() : sql::format(" AND (NOMBRE = ? OR TIPOOBJETO = ?)", key, key);
        std::ignore = m_base.EjecutaConsultaSQL("DELETE TA_CONFIG_FORM" + where() + only);
    }

    void add(const LayoutRow& row) const {
        std::ignore = m_base.EjecutaConsultaSQL(sql::format(
            "INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES (?)",
            sql::list({m_form, m_user, layoutKey(row.type), layoutKey(row.name), row.property, layoutKey(row.dataField),
                       row.value})));
    }

    /// In the order they were written; none when they cannot be read.
    StoredLayout read() const {
        std::vector<LayoutRow> rows;
        ignoringErrors("LeerConfigFormulario", [&] {
            for (const Recordset& row :
                 m_base.query("SELECT * FROM TA_CONFIG_FORM  with(nolock) " + where() + " order by id"))
                rows.push_back({row["TIPOOBJETO"].toText(), row["NOMBRE"].toText(), row["PROPIEDAD"].toText(),
                                row["DATAFIELD"].toText(), row["VALOR"].toText()});
        });
        return StoredLayout(std::move(rows));
    }

private:
    QString where() const { return sql::format(" WHERE FORMULARIO = ? AND USUARIO = ?", m_form, m_user); }

    DB_Dll& m_base;
    QString m_form;
    QString m_user;
};

LayoutRows rowsOf(const QWidget& form, const LayoutScope& scope) {
    return {gBase(), form.objectName() + scope.suffix, scope.suffix.contains(u'@') ? QString() : UsuarioLogeado()};
}

std::vector<LayoutRow> windowRows(const QWidget& form) {
    const auto row = [&](const char* property, int pixels) {
        return LayoutRow{form.objectName(), form.objectName(), property, {}, QString::number(forms::toTwips(pixels))};
    };
    return {row("Top", form.y()), row("Left", form.x()), row("Width", form.width()), row("Height", form.height())};
}

void restoreWindow(QWidget& form, const StoredLayout& stored) {
    const auto pixels = [&](const char* property, int current) {
        const auto twips = stored.find({form.objectName(), form.objectName(), property});
        return twips && regional::parseNumber(*twips) ? forms::toPixels(Utilidades::AEntero(*twips)) : current;
    };
    const QRect desktop = form.screen()->virtualGeometry();
    const auto onScreen = [](int edge, int limit) { return edge < 0 || edge > limit ? 0 : edge; };
    // A window that is left alone before it is shown still gets its usual place and size.
    const QPoint corner(onScreen(pixels("Left", form.x()), desktop.right()),
                        onScreen(pixels("Top", form.y()), desktop.bottom()));
    if (corner != form.pos())
        form.move(corner);

    QSize size = form.size();
    const bool fixedBorder = form.windowFlags().testFlag(Qt::CustomizeWindowHint) &&
                             !form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
    if (!fixedBorder)
        size = {pixels("Width", size.width()), pixels("Height", size.height())};
    size.setWidth(std::min(size.width(), desktop.width()));
    const int smallest = forms::toPixels(kSmallestWindowTwips);
    size = size.expandedTo({smallest, smallest});
    if (size != form.size())
        form.resize(size);
}

} // namespace

void GrabarConfigFormulario(QWidget& form, const LayoutScope& scope) {
    std::vector<LayoutRow> state = controlRows(form, scope.withLists);
    if (scope.suffix.isEmpty())
        std::ranges::move(windowRows(form), std::back_inserter(state));

    const LayoutRows rows = rowsOf(form, scope);
    rows.remove(scope.control);
    for (const LayoutRow& row : state) {
        if (scope.control.isEmpty() || sameText(scope.control, row.name) || sameText(scope.control, row.type))
            rows.add(row);
    }
}

void LeerConfigFormulario(QWidget& form, const LayoutScope& scope) {
    const StoredLayout stored = rowsOf(form, scope).read();
    restoreControls(form, scope.control, stored);
    if (scope.suffix.isEmpty())
        ignoringErrors("LeerConfigFormulario", [&] { restoreWindow(form, stored); });
}

QString gridLayoutKey() {
    return CortarTexto(os::programName() + withoutPassword(os::commandLine()), kFormWidth);
}

void saveGridColumns(DB_Dll& base, const QString& CamposSel) {
    const LayoutRows rows(base, gridLayoutKey(), base.gUsuario);
    rows.remove(kGridName);
    rows.add({kGridType, kGridName, "CamposSel", kGridType, QString(CamposSel).replace(u',', u'|').remove(u' ')});
}

std::optional<QString> savedGridColumns(DB_Dll& base) {
    auto columns =
        LayoutRows(base, gridLayoutKey(), base.gUsuario).read().find({kGridType, kGridName, "CamposSel", kGridType});
    if (columns)
        columns->replace(u'|', u',');
    return columns;
}
