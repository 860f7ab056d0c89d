#pragma once

#include "app/ListaCampos.h"
#include "platform/forms/BoundScreen.h"

/// A screen that adds, changes and deletes one record at a time, driven by its toolbar.
///
/// It starts idle, with only its first key box enabled. The check of the key looks the record up and calls
/// `beginEditing`; saving, deleting and cancelling lead back to idle. parties/FrmCompradores is the plainest one.
class RecordScreen : public BoundScreen {
protected:
    enum class Mode { Idle, Agregando, Modificando };
    /// What the screen does after a save or a deletion, which has told the operator of any failure by then. `Reload`
    /// goes back to idle but keeps what the boxes show, for the record to be loaded again from its key.
    enum class Then { Reset, Stay, Reload };

    /// `keyBoxes` are the DataFields that identify the record, in the order in which they are entered.
    RecordScreen(const QString& name, const QString& caption, std::span<const BoxSpec> boxes, QStringList keyBoxes);

    /// Empties whatever the screen shows or keeps besides its bound boxes.
    virtual void clearRecord() = 0;
    /// After `Reload`, a key of no stored record begins a new one: what the refused save left in sight besides the
    /// key boxes was there to be compared with the record loaded again, and goes. Screens that show more than their
    /// bound boxes empty that too.
    virtual void forgetRefused();
    /// "GRABAR", once every box has been accepted: inserts or updates, as `mode()` says.
    virtual Then ActualizarDatos() = 0;
    /// Whether "BORRAR" may go on to ask for its confirmation.
    virtual bool ValidaBaja() { return true; }
    /// "BORRAR", once it is confirmed.
    virtual Then BorrarDatos() = 0;

    /// Back to idle, with empty boxes and the focus in the first key box.
    void inicializa();
    /// Locks the key boxes and opens the others, and switches the toolbar to saving, deleting and cancelling.
    void beginEditing(Mode mode);

    /// When the boxes show a stored record: `row` is the record as it was read.
    void rememberLoaded(const Recordset& row) { m_loaded = LoadedRecord(row); }
    /// The record that was loaded, which an update must find unchanged; empty while adding.
    LoadedRecord& loaded() { return m_loaded; }

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    /// Whether "GRABAR" is running: a check then only accepts or refuses, and loads nothing.
    bool Grabando() const { return m_saving; }

    /// What follows a save or a deletion; also a write of the screen's own that another station's change refused
    /// leads to `Reload`.
    void carryOut(Then then);

    void Form_Load() override { inicializa(); }
    void UtilTal1_click(Command command) override;

private:
    void DetalleOn(bool editing);
    void save();
    void remove();

    QStringList m_keyBoxes;
    LoadedRecord m_loaded;
    Mode m_mode = Mode::Idle;
    bool m_saving = false;
    /// The boxes show what a refused save left, as `Reload` keeps it.
    bool m_keptForReload = false;
};
