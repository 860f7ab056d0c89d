#include "trace/frmDevolucionesTropa.h"

#include "lookup/LookupList.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Step.h"
#include "platform/forms/Units.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

constexpr auto kTitle = "Aviso";
constexpr int kTickColumn = 0;

std::vector<ListColumn> listColumns() {
    return {{"ID", "id", 7, true},
            {"IDPLANILLA", "idPlanilla", 0, true},
            {"IDTROPA", "idTropa", 0, true},
            {"COMPRADOR", "comprador"},
            {"CATEGORIA", "categoria"},
            {"SECUENCIA", "secuencia", 0, true},
            {"LADO", "lado"},
            {"KG", "kg", 6, true},
            {"FECHA", "fecha", 10},
            {"REMITO", "NroRemito", 14}};
}

} // namespace

frmDevolucionesTropa::frmDevolucionesTropa()
    : Form("frmDevolucionesTropa", "Devolucion de Remitos"), m_boxes(*this, {}),
      m_note(m_boxes.add("txtRemito", {.width = 2055})), m_list(new LookupList) {
    using namespace forms;
    // Only the button loads the note, so Enter stays in the box.
    m_note.movesOn = false;
    m_list->setFont(font());
    m_list->setColumns(listColumns(), true);
    m_list->keyDown = [this](const QKeyEvent& key) {
        const bool ticks = key.key() == Qt::Key_Space && m_list->selectedRow() > 0;
        if (ticks)
            m_list->toggle(m_list->selectedRow());
        return ticks;
    };
    on(m_list, &FlexGrid::clicked, this, [this](int line, int col) {
        if (line > 0 && col == kTickColumn)
            m_list->toggle(line);
    });

    setLayout(
        column({notice("Label1", "DEVOLUCION DE REMITOS", colour(0xC0FFC0), Qt::black), "Nro Remito",
                row({m_note, button("cmdCargar", "C&argar >>", [this] { loadTypedNote(); }), stretch}), grow(m_list),
                row({button("cmdSalir", "&Salir", [this] { close(); }), stretch,
                     button("cmdConfirmar", "&Confirmar", [this] { confirmReturn(); })})}));
    setDesignSize(11400, 6000);
}

void frmDevolucionesTropa::loadTypedNote() {
    if (isBlank(m_note.text()))
        showMessage("Debe informar el numero de remito!", Icon::Information, "Aviso al Operador");
    else
        list(m_note.text());
}

void frmDevolucionesTropa::list(const QString& note) {
    m_listedNote = note;
    m_listed.clear();
    m_list->setColumns(listColumns(), true);
    for (const Recordset& half : trace::halvesOfNote(note, trace::HalfOrder::AsStored)) {
        QStringList cells;
        for (const ListColumn& column : m_list->columns())
            cells << half[column.field].toText().trimmed();
        m_listed.push_back({half["id"].toInteger(), half["categoria"].toText(), half["kg"].toCurrency()});
        m_list->append(cells);
    }
    for (int col = kTickColumn + 1; col < m_list->Cols(); ++col)
        m_list->fitColumn(col);
}

std::vector<trace::DeliveredHalf> frmDevolucionesTropa::tickedHalves() const {
    std::vector<trace::DeliveredHalf> ticked;
    for (int row = 0; const trace::DeliveredHalf& half : m_listed) {
        if (m_list->isTicked(++row))
            ticked.push_back(half);
    }
    return ticked;
}

void frmDevolucionesTropa::confirmReturn() {
    if (!confirm("¿Desea confirmar la devolucion?", kTitle, Icon::Information))
        return;
    const QString note = m_listedNote.trimmed();
    const std::optional<std::vector<qint64>> ids = trace::returnableHalves(note, tickedHalves());
    if (!ids) {
        showMessage("La cantidad a devolver es mayor a la entregada originalmente.", Icon::Critical, kTitle);
        return;
    }
    if (ids->empty())
        return;
    std::vector<qint64> gone;
    if (!tellingErrors([&] { gone = trace::returnHalves(m_listedNote, note, *ids); }, Icon::Critical, kTitle,
                       "No se pudo cargar la devolucion.\r\n"))
        return;
    if (!gone.empty()) {
        showMessage("No se pudo cargar la devolucion.\r\n" + trace::goneFromNote(note, gone) +
                        "\r\nNo se devolvió ninguna media: la lista muestra ahora las que siguen en el remito.",
                    Icon::Critical, kTitle);
        relistKeepingTicks();
        return;
    }
    showMessage("Proceso finalizado!", Icon::Information, kTitle);
    list(m_listedNote);
}

/// The halves that are still on the note keep their ticks, so that the clerk need only look at the list again.
void frmDevolucionesTropa::relistKeepingTicks() {
    std::vector<qint64> ticked;
    for (const trace::DeliveredHalf& half : tickedHalves())
        ticked.push_back(half.id);
    list(m_listedNote);
    for (int row = 0; const trace::DeliveredHalf& half : m_listed) {
        ++row;
        if (std::ranges::find(ticked, half.id) != ticked.end())
            m_list->setTicked(row, true);
    }
}
