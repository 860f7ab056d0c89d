#include "app/frmVistaPrevia.h"

#include "app/ReportPrinter.h"
#include "platform/forms/Icons.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Step.h"
#include "platform/reports/PageView.h"
#include "platform/reports/Printing.h"

using namespace forms;

frmVistaPrevia::frmVistaPrevia(reports::Document document, int copies)
    : Form("frmVistaPrevia", "Vista previa - " + document.title), m_document(std::move(document)),
      m_pages(named("Paginas", new reports::PageView(m_document))), m_pageNumber(label("lblPagina")) {
    QPushButton* print = button("cmdImprimir", "&Imprimir", [this, copies] {
        runStep(showReportError, [&] { printAndTell(m_document, copies, this); });
    });
    QPushButton* leave = button("cmdCerrar", "&Cerrar", [this] { close(); });
    print->setIcon(icon(Glyph::Print));
    leave->setIcon(icon(Glyph::Close));
    setLayout(column({row({print, stretch, button("cmdAnterior", "&Anterior", [this] { turnPage(-1); }), m_pageNumber,
                           button("cmdSiguiente", "&Siguiente", [this] { turnPage(1); }), stretch,
                           button("cmdReducir", "&Reducir (-)", [this] { m_pages->zoomBy(-1); }),
                           button("cmdAmpliar", "A&mpliar (+)", [this] { m_pages->zoomBy(1); }), leave}),
                      grow(m_pages)}));
    setDesignSize(15000, 10500);

    onKey(Qt::Key_Plus, [this] { m_pages->zoomBy(1); });
    onKey(Qt::Key_Minus, [this] { m_pages->zoomBy(-1); });
    closeOnEscape();
    on(m_pages, &reports::PageView::scrolled, this, [this] { showPageNumber(); });
}

void frmVistaPrevia::Form_Load() {
    showPageNumber();
    m_pages->setFocus();
}

void frmVistaPrevia::turnPage(int by) {
    m_pages->showPage(m_pages->currentPage() + by);
    m_pages->setFocus();
}

void frmVistaPrevia::showPageNumber() {
    m_pageNumber->setText(QString("Página %1 de %2").arg(m_pages->currentPage()).arg(m_document.pages.size()));
}

void printAndTell(const reports::Document& document, int copies, QWidget* askOver) {
    if (askOver)
        announceDialog("QPrintDialog");
    if (const auto pdf = reports::print(document, copies, askOver))
        showMessage("No hay ninguna impresora instalada. El documento se guardó en:\n" + *pdf, Icon::Information,
                    "Aviso al operador");
}
