#include "trace/frmDevolucionTropa.h"

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Step.h"
#include "platform/forms/Units.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"
#include "trace/Returns.h"

namespace {

constexpr auto kTitle = "Aviso";
constexpr int kIdColumn = 0;
constexpr GridColumn kColumns[] = {{"", 0},       {"Tropa", 800}, {"Categoria", 800}, {"Secuencia", 1000},
                                   {"Lado", 800}, {"KG", 800}};
constexpr const char* kFields[] = {"id", "idTropa", "categoria", "secuencia", "lado", "kg"};

} // namespace

frmDevolucionTropa::frmDevolucionTropa()
    : Form("frmDevolucionTropa", "Carga de Devoluciones"), m_boxes(*this, {}),
      m_note(m_boxes.add("txtRemito", {.width = 1800})), m_grid(new FlexGrid("MSFlexGrid3")),
      m_status(forms::dataLabel("lblestado")) {
    using namespace forms;
    // Only the button loads the note, so Enter stays in the box.
    m_note.movesOn = false;
    m_grid->setHighlight(FlexGrid::Highlight::Row);
    m_status->setAlignment(Qt::AlignCenter);
    inicializa();
    setLayout(
        column({row({"Numero de Remito", m_note, stretch, button("cmdCargar", "&Cargar", [this] { loadNote(); }),
                     button("cmdCancelar", "Ca&ncelar", [this] { inicializa(); })}),
                grow(m_grid),
                row({grow(notice("Label2", "Las medias de la grilla volveran a stock", colour(0xC0FFC0), Qt::black)),
                     button("cmdQuitar", "&Quitar", [this] { removeLine(); })}),
                m_status,
                row({button("cmdSalir", "&Salir", [this] { close(); }), stretch,
                     button("cmdConfirmar", "C&onfirmar Devolución", [this] { confirmReturn(); })})}));
    setDesignSize(7125, 5055);
    setDialogBorder();
}

void frmDevolucionTropa::inicializa() {
    m_grid->reset(kColumns);
    m_grid->addRow();
}

void frmDevolucionTropa::loadNote() {
    if (isBlank(m_note.text()))
        return;
    inicializa();
    m_listedNote = m_note.text().trimmed();
    Recordset halves = trace::halvesOfNote(m_listedNote, trace::HalfOrder::BySequence);
    if (halves.Eof()) {
        m_status->setText("El remito ingresado es inexistente");
        return;
    }
    for (const Recordset& half : halves) {
        m_status->setText("Cargando " + half["id"].toText());
        m_status->repaint();
        const int row = m_grid->addRow() - 1;
        for (int col = 0; const char* field : kFields)
            m_grid->setTextMatrix(row, col++, half[field].toText().trimmed());
    }
    m_status->setText("Finalizado.");
}

void frmDevolucionTropa::removeLine() {
    if (m_grid->Rows() > 2)
        m_grid->removeRow(m_grid->Row());
    else
        inicializa();
}

void frmDevolucionTropa::confirmReturn() {
    if (!confirm("¿Esta seguro que desea confirmar la devolución? Las lineas seleccionadas volveran a stock.", kTitle,
                 Icon::Information))
        return;
    std::vector<qint64> gone;
    for (int row = 1; row < m_grid->Rows(); ++row) {
        const QString id = m_grid->TextMatrix(row, kIdColumn);
        bool returned = true;
        if (!id.isEmpty() &&
            tellingErrors([&] { returned = trace::returnHalf(id.toLongLong(), m_listedNote); }, Icon::Critical,
                          kTitle) &&
            !returned)
            gone.push_back(id.toLongLong());
    }
    if (!gone.empty()) {
        showMessage(trace::goneFromNote(m_listedNote, gone) + "\r\nEsas medias quedaron como estaban.", Icon::Warning,
                    kTitle);
    }
    m_status->setText("Finalizado");
    inicializa();
}
