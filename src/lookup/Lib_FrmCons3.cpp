#include "lookup/Lib_FrmCons3.h"

#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "lookup/ArticleCodes.h"
#include "lookup/ColumnWidths.h"
#include "lookup/LookupKeys.h"
#include "lookup/MasterPrograms.h"
#include "lookup/Quantities.h"
#include "lookup/SearchBoxes.h"
#include "lookup/SimilarArticles.h"
#include "lookup/StatementEdits.h"
#include "platform/data/Like.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Units.h"

#include <QApplication>
#include <QScreen>

#include <utility>

namespace {

// In twips.
constexpr int kHeight = 6255;
constexpr int kAroundColumns = 640;
constexpr int kScreenMargin = 480;

constexpr QColor kBannerColour(255, 192, 128);

/// The stock view shares the articles' widths and programs.
QString tableKeyOf(const QString& statement) {
    const QString table = tableOf(statement);
    return sameText(table, u"Stk_ma_articulos") ? "VT_MA_ARTICULOS" : table;
}

/// Article searches may join the prices, which have columns of the same names.
QString qualifierIn(const QString& statement) {
    for (const char* qualifier : {"x_kr_articulos.", "stk_ma_articulos."}) {
        if (mentions(statement, qualifier))
            return qualifier;
    }
    return {};
}

bool holdsDates(const QString& heading) {
    return heading.contains("fecha", Qt::CaseInsensitive) || heading.contains("vencimiento", Qt::CaseInsensitive);
}

} // namespace

Lib_FrmCons3::Lib_FrmCons3(LookupRequest request, LookupSettings settings)
    : Form("Lib_FrmCons3", "Consulta..."), m_request(std::move(request)), m_containsSearch(settings.UsaConsultaLike),
      m_filler(m_request, std::move(settings)), m_statement(m_request.Sql.trimmed()), m_table(tableKeyOf(m_statement)),
      m_sortsOnLoad(!isOrdered(m_statement)) {
    setDialogBorder();
    buildControls();
    connectList();
    closeOnEscape();
    onKey(Qt::Key_F6, [this] { sortBy(m_boxes->activeColumn()); });
    if (m_filler.listsArticles())
        onKey(Qt::Key_F12, [this] { reportShortage(); });
}

Lib_FrmCons3::Lib_FrmCons3(const QString& title, const std::vector<Option>& options, bool checkBoxes)
    : Lib_FrmCons3({.CampoDevuelto = title, .Checks = checkBoxes}, {}) {
    setWindowTitle(title);
    qsizetype longest = title.size();
    for (const Option& option : options)
        longest = std::max(longest, option.text.size());
    m_list->setColumns({{.heading = title, .characters = static_cast<int>(longest)}}, checkBoxes);
    for (const Option& option : options)
        m_list->append({option.text}, option.ticked);
    m_list->select(1);
}

void Lib_FrmCons3::buildControls() {
    using namespace forms;
    m_list = new LookupList;
    m_boxes = new SearchBoxes(*m_list);
    QPushButton* acceptButton = button("CmdAceptar", "&Aceptar", [this] { accept(); });
    acceptButton->setDefault(true);

    QVBoxLayout* list = column({m_boxes, grow(m_list)});
    list->setSpacing(1);
    QHBoxLayout* tools = row({button("CmdNuevo", "N&uevo", [this] { startMasterProgram(m_table); }),
                              button("CmdTodos", "&Marcar", [this] { invertTicks(); }),
                              button("CmdConfigurar", "Con&figurar", [this] { startMaskEditor(m_table); }),
                              grow(notice("Label1", "CONSULTA", kBannerColour, Qt::black))});
    QHBoxLayout* commands = row({acceptButton, stretch, cancelButton("CmdCancelar", "&Cancelar", [this] { close(); })});
    QVBoxLayout* page = column({tools, grow(list)});
    // A list of options has no database to search again.
    if (hasStatement()) {
        page->addWidget(label("lblTeclas", "F5 busca en la base  ·  F6 ordena por la columna"));
        commands->addStretch(1);
        commands->addWidget(button("CmdNueva", "&Nueva Busqueda", [this] { searchAnew(); }));
    }
    page->addLayout(commands);
    setLayout(page);
    m_similars = new SimilarArticles(*m_list);
}

void Lib_FrmCons3::connectList() {
    m_list->keyDown = [this](const QKeyEvent& key) { return ListView1_KeyDown(key); };
    forms::on(m_list, &FlexGrid::clicked, this, [this](int row, int column) { listClicked(row, column); });
    forms::on(m_list, &FlexGrid::keyUp, this, [this](int key) {
        // A row reached from a search box is not checked for similar articles; only the list's own keys check it.
        if (!std::exchange(m_enteredFromBox, false) && movesThroughRows(key))
            offerSimilars();
    });
    forms::on(m_list, &FlexGrid::doubleClicked, this, [this](int row, int column) {
        if (row > 0 && column > 0)
            accept();
    });
    forms::on(m_similars, &FlexGrid::doubleClicked, this, [this](int row, int) {
        if (row > 0)
            acceptSimilar();
    });
}

void Lib_FrmCons3::Form_Load() {
    if (hasStatement())
        reload(m_statement);
    m_boxes->matchColumns();
    CalcularAncho();
    if (m_filler.showsPictures() && settingIsYes("ConsultaArtPCompleta"))
        setWindowState(Qt::WindowMaximized);
    setTabOrder(m_list, m_similars);
    m_boxes->box(1).setFocus();
}

void Lib_FrmCons3::reload(const QString& statement) {
    m_similars->hide();
    m_list->setRows(1);
    runStep(reportedAs("FORM_LOAD"), [&] {
        Recordset rows = gBase().AbrirRecordset(statement);
        m_filler.fill(*m_list, std::move(rows));
    });
    m_list->setWidths(LeerAnchosColumnas(m_table, m_list->widths()));
    m_boxes->matchColumns();

    if (m_sortsOnLoad)
        m_sortColumn = 1;
    if (m_sortColumn)
        m_list->Sort(m_sortColumn, m_sortOrder);
    m_list->select(1);
    if (!isBlank(m_request.Clave)) {
        m_boxes->box(1).setText(m_request.Clave);
        m_boxes->search(1);
    }
}

void Lib_FrmCons3::CalcularAncho() {
    const int last = m_list->Cols() - 1;
    if (last == 1 && !hasStatement()) {
        // The one column of a list of options fills the window, however narrow its texts.
        m_list->fitColumn(last);
        const int least = forms::unscaled(minimumSizeHint().width()) - kAroundColumns - m_list->ColWidth(0);
        m_list->setColWidth(last, std::max(m_list->ColWidth(last), least));
    }
    const int columns = forms::unscaled(m_list->cellRect(0, last).right());
    const int widest = forms::unscaled(screen()->availableGeometry().width()) - kScreenMargin;
    setDesignSize(std::min(columns + kAroundColumns, widest), kHeight);
}

void Lib_FrmCons3::Form_Unload() {
    if (!GrabarCfg)
        return;
    tellingErrors([&] { GrabarAnchosTabla(m_table, widthsText(m_list->widths())); }, Icon::Critical,
                  "Aviso al Operador");
}

bool Lib_FrmCons3::Form_KeyDown(const QKeyEvent& key) {
    if (acceptsForm(key, *this)) {
        if (focusWidget() == m_similars)
            acceptSimilar();
        else
            accept();
        return true;
    }
    return m_boxes->isAncestorOf(focusWidget()) && searchBoxKey(key);
}

bool Lib_FrmCons3::searchBoxKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_F5) {
        searchDatabase();
        return true;
    }
    if (!movesThroughRows(key.key()))
        return false;
    m_list->setFocus();
    m_enteredFromBox = true;
    QKeyEvent move(QEvent::KeyPress, key.key(), Qt::NoModifier);
    QApplication::sendEvent(m_list, &move);
    return true;
}

bool Lib_FrmCons3::ListView1_KeyDown(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Space && m_request.Checks) {
        if (const int row = m_list->selectedRow())
            m_list->toggle(row);
        return true;
    }
    if (m_request.UsaCantidades && countWithKey(*m_list, key))
        return true;

    const bool isTyped = !key.text().isEmpty() && key.text().front().isPrint() &&
                         !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool isFunctionKey = key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F12;
    if (!isTyped && !isFunctionKey && key.key() != Qt::Key_Backspace)
        return false;
    QLineEdit& box = m_boxes->active();
    box.setFocus();
    box.end(false);
    if (isTyped)
        box.insert(key.text().toUpper());
    else if (key.key() == Qt::Key_Backspace)
        box.backspace();
    return true;
}

void Lib_FrmCons3::listClicked(int row, int column) {
    if (row == 0 && column > 0) {
        sortBy(column);
    } else if (row > 0) {
        m_list->select(row);
        if (column == 0)
            m_list->toggle(row);
        offerSimilars();
    }
}

void Lib_FrmCons3::offerSimilars() {
    if (m_filler.listsArticles())
        m_similars->TieneSimilares();
}

void Lib_FrmCons3::sortBy(int column) {
    m_sortColumn = column;
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (const ListColumn sorted = m_list->columnAt(column); hasStatement() && holdsDates(sorted.heading)) {
        OrdenarPorFecha(sorted.field);
        return;
    }
    m_similars->hide();
    m_list->Sort(column, m_sortOrder);
    m_list->select(1);
}

/// Dates do not sort as text, so the database orders them, unless the statement has an order of its own.
void Lib_FrmCons3::OrdenarPorFecha(const QString& field) {
    if (isOrdered(m_statement)) {
        reload(m_statement);
        return;
    }
    m_sortsOnLoad = false;
    m_sortColumn = 0;
    const bool newestFirst = Utilidades::EstaEnLista(field, {"fechaDte", "fechahorafinromaneo"});
    reload(m_statement + " order by " + columnReference(field) + (newestFirst ? " desc " : ""));
}

void Lib_FrmCons3::searchDatabase() {
    const ListColumn searched = m_list->columnAt(m_boxes->activeColumn());
    if (searched.field.isEmpty())
        return;
    QString text = m_boxes->active().text();
    const QString pattern = m_containsSearch ? u'%' + text.replace(u' ', u'%') : text.replace(u'*', u'%');
    QString column = qualifierIn(m_statement) + columnReference(searched.field);
    // The operator types a date as the list shows it, day first; the server's own text for it is another.
    if (searched.date)
        column = "CONVERT(NVARCHAR," + column + ",103)";
    m_statement = narrowed(m_statement, likeCondition(column, pattern + u'%'));
    m_boxes->active().clear();
    reload(m_statement);
}

void Lib_FrmCons3::searchAnew() {
    m_statement = m_request.Sql.trimmed();
    reload(m_statement);
    m_boxes->box(1).setFocus();
}

void Lib_FrmCons3::invertTicks() {
    for (int row = 1; row < m_list->Rows(); ++row)
        m_list->toggle(row);
}

void Lib_FrmCons3::untickAll() {
    for (int row = 1; row < m_list->Rows(); ++row)
        m_list->setTicked(row, false);
}

void Lib_FrmCons3::reportShortage() {
    const int row = m_list->selectedRow();
    if (row == 0)
        return;
    const QString id = m_list->cell(row, "idarticulo").trimmed();
    const QString description = m_list->cell(row, "Descripcion").trimmed();
    if (!confirm("Desea informar el articulo " + id + u' ' + description + "\r\ncomo un faltante de stock?",
                 "Atención!"))
        return;
    runStep(gBase().reportedAs("EjecutaConsultaSQL"), [&] {
        gBase().execute(
            sql::format("INSERT INTO X_KQ_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values(?,?,?,?)",
                        QDateTime::currentDateTime(), storedArticleCode(id), description, gBase().gUsuario));
    });
}

void Lib_FrmCons3::accept() {
    const QString& wanted = m_request.CampoDevuelto;
    if (m_request.Checks) {
        for (int row = 1; row < m_list->Rows(); ++row) {
            if (m_list->isTicked(row))
                m_result.Valores << (wanted.isEmpty() ? m_list->TextMatrix(row, 1) : m_list->cell(row, wanted));
        }
    } else if (const int row = m_list->selectedRow()) {
        for (const QString& column : m_request.CmpsDevueltos)
            m_result.Valores << m_list->cell(row, column);
        const bool named = (!isBlank(wanted) || !hasStatement()) && m_list->IndiceColumna(wanted);
        m_result.ValorDevuelto =
            named ? m_list->cell(row, wanted) : m_result.Valores.value(m_result.Valores.size() - 1);
    }
    close();
}

void Lib_FrmCons3::acceptSimilar() {
    m_result.ValorDevuelto = m_similars->currentArticle();
    if (!m_result.ValorDevuelto.isEmpty())
        close();
}
