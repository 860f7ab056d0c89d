#include "lookup/Lib_FrmCons3Tree.h"

#include "db/DB_Dll.h"
#include "lookup/CodeTree.h"
#include "lookup/LookupKeys.h"
#include "lookup/StatementEdits.h"
#include "platform/data/Like.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Layout.h"
#include "platform/text/Codes.h"

namespace {

// A family's parent is the nearest earlier code that is shorter, whether or not the user may see it.
constexpr auto kFamilies = R"(
SELECT TOP 100 PERCENT IdFamilia, Descripcion,
       (SELECT TOP 1 idfamilia FROM @Admin_x_ks_familias a
        Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))
        ORDER BY idfamilia DESC) AS [relative]
FROM dbo.X_KS_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia)";

struct KeySource {
    QStringView column;
    const char* table;
};

/// Where a chosen code is looked for; the first table that has it gives its stored form.
constexpr KeySource kKeySources[] = {{u"IDFAMILIA", "@admin_X_KS_FAMILIAS"},
                                     {u"IDPOSICION", "MA_POSICIONES"},
                                     {u"CODIGO", "TA_CCOSTO"},
                                     {u"CODIGO", "MA_CUENTAS"}};

std::optional<QString> storedKey(const QString& column, const QString& code) {
    for (const KeySource& source : kKeySources) {
        if (!sameText(source.column, column))
            continue;
        const Recordset row = gBase().findRow(source.table, code, column);
        if (row.isOpen() && !row.Eof())
            return row[column].toText();
    }
    return std::nullopt;
}

QStringList tickedKeys(const QString& column, const QStringList& codes) {
    QStringList keys;
    for (const QString& code : codes) {
        if (Utilidades::EstaEnLista(column, {"IDFAMILIA", "CODIGO"}))
            keys << code.trimmed();
        else if (const auto key = storedKey(column, code))
            keys << *key;
    }
    return keys;
}

/// A row that cannot be added is reported by itself: Ignore skips it, Abort keeps the rows before it.
void forEachRow(const QString& statement, const QString& routine, const std::function<void(const Recordset&)>& add) {
    Recordset rows = gBase().AbrirRecordset(statement);
    if (!rows.isOpen())
        return;
    for (const Recordset& row : rows) {
        if (runStep(reportedAs(routine), [&] { add(row); }) == StepResult::Aborted)
            return;
    }
}

} // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree(LookupRequest request)
    : Form("Lib_FrmCons3Tree", "Consulta..."), m_request(std::move(request)), m_search(forms::textBox("CmbSearch(0)")),
      m_tree(new CodeTree(m_request.Checks)) {
    using namespace forms;
    m_search->setToolTip("F5 realiza nueva busqueda");
    QPushButton* acceptButton = button("CmdAceptar", "&Aceptar", [this] { accept(); });
    acceptButton->setDefault(true);
    setLayout(column({m_search, grow(m_tree),
                      row({acceptButton, stretch, cancelButton("CmdCancelar", "&Cancelar", [this] { close(); }),
                           stretch, button("CmdNueva", "&Nueva Busqueda", [this] { build(); })})}));
    setDialogBorder();
    setDesignSize(5910, 4755);
    closeOnEscape();
    on(m_search, &QLineEdit::textChanged, this, [this] { m_tree->search(m_search->text()); });
    on(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
}

void Lib_FrmCons3Tree::Form_Load() {
    build();
    m_search->setFocus();
}

void Lib_FrmCons3Tree::build() {
    m_tree->restart();
    if (mentions(m_request.Sql, "x_ks_familias"))
        ArmarTreeVFamilias();
    else
        ArmarTreeVAutomatico();
}

void Lib_FrmCons3Tree::ArmarTreeVFamilias() {
    m_request.Sql = kFamilies;
    forEachRow(m_request.Sql, "ArmarTreeVFamilias", [this](const Recordset& family) {
        m_tree->addUnder(family["relative"].toText(), family["IdFamilia"].toText(), family["Descripcion"].toText());
    });
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico() {
    forEachRow(m_request.Sql, "ArmarTreeVAutomatico",
               [this](const Recordset& row) { m_tree->addByPrefix(row[0].toText(), row[1].toText()); });
}

bool Lib_FrmCons3Tree::Form_KeyDown(const QKeyEvent& key) {
    const bool searching = focusWidget() == m_search;
    if (acceptsForm(key, *this))
        accept();
    else if (searching && key.key() == Qt::Key_F5)
        narrow();
    else if (searching && movesThroughRows(key.key()))
        m_tree->setFocus();
    else
        return false;
    return true;
}

void Lib_FrmCons3Tree::narrow() {
    m_request.Sql = narrowed(m_request.Sql, likeCondition("Descripcion", u'%' + m_search->text() + u'%'));
    m_search->clear();
    build();
}

void Lib_FrmCons3Tree::accept() {
    runStep(reportedAs("CmdAceptar_Click"), [this] {
        if (m_request.Checks)
            m_result.Valores = tickedKeys(m_request.CampoDevuelto, m_tree->tickedCodes());
        else
            m_result.ValorDevuelto = storedKey(m_request.CampoDevuelto, m_tree->selectedCode()).value_or(QString());
    });
    close();
}
