#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "app/ReportPrinter.h"
#include "packing/BoxStore.h"
#include "packing/Scale.h"
#include "platform/forms/BoundScreen.h"

class BoxGrid;
class QBoxLayout;
class PieceDisplay;
class PieceList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ScaleOptions;
class StatusBar;

/// The packing station. It works on one production order at a time: pieces are identified and reserved for it, the
/// boxes cut from them are weighed and labelled, and printing the pieces' labels finishes it.
///
/// The launch mode "S" makes it the secondary station, which boxes the order finished last without identifying pieces,
/// and "Edita" lets the boxes of an order be corrected.
class frmEmpaque2024 : public BoundScreen {
public:
    frmEmpaque2024();

    /// Shows the kilos of the grid's boxes beside those of the piece. No command runs it.
    void Totalizar();

private:
    enum class Mode { Primary, Secondary, Edit };
    /// The indexes of `txtfields`.
    enum Field { PieceKey, Sequence, Kilos, Product, Date, PieceKilos, Order, Lot, PieceCount };

    // The screen as a whole: frmEmpaque2024.cpp.
    void Form_Load() override;
    void Form_Unload() override;
    bool Form_KeyDown(const QKeyEvent& key) override;
    bool CampoValida(BoundBox& box) override;
    QString lookUp(BoundBox& box) override;
    void ConsultarCampo();
    void showMode();
    void inicializa();
    bool acceptsKilos(const QString& kilos);

    // Its controls: ScreenLayout.cpp.
    QLayout* commandRow();
    QLayout* orderRow();
    QWidget* pieceFrame();
    QWidget* pieceListFrame();
    QWidget* scaleFrame();
    QLayout* boxArea();
    QLayout* labelRow();
    QPushButton* command(const QString& name, const QString& text, void (frmEmpaque2024::*handler)());
    /// A command that a finished order switches off.
    QPushButton* orderCommand(const QString& name, const QString& text, void (frmEmpaque2024::*handler)());
    void setUpFields();

    // Orders and their cuts: ScreenOrders.cpp.
    /// The number in the order field; when there is none the operator is told.
    std::optional<int> requireOrder();
    void CmdNueva_Click();
    void CmdIniciar_Click();
    void CmdFinalizar_Click();
    void MensajeFinalizado();
    void restoreCut(const QString& code);
    void CargarProductos();
    void cargarArticulos();
    void showProducts(const QStringList& entries);
    void cmbCortes_Change();
    void cmbCortes_Click();
    void LstProductos_Click(const QString& entry);
    bool checkProduct(BoundBox& box);

    // Pieces: ScreenPieces.cpp.
    bool identifyPiece(BoundBox& box);
    bool checkPieceKilos(BoundBox& box);
    void CmdCargar_Click();
    void CmdOtro_Click();
    void reserveShownPiece();
    void CmdBorrar_Click();
    void CmdColector_Click();
    void CargarTropasPreparadas(int order);
    void ListVTropas_ItemClick(const QString& label);
    void emptyPieceList();
    void showPieceCount();

    // Boxes: ScreenBoxes.cpp.
    void cargaTropa(int order);
    void readyForNextBox(int order);
    void showReading(std::optional<Currency> kilos);
    void CmdAgregar_Click();
    bool acceptsBox(int pieces, Currency kilos);
    void recordNewBox(int order, int pieces, Currency kilos);
    void MSFlexGrid5_Click(int row);
    void CmdBorrarCuarteo_Click();
    void cmdReimprimirUno_Click();
    void ModificarUno(int row);
    std::optional<packing::Box> rereadBox(int id);
    void cmdConfirmar_Click();

    // Labels and the sheet: ScreenPrinting.cpp.
    ReportPrinter& labelPrinter();
    void Imprimir(int id);
    void CmdPrimario_Click();
    void cmdImprimirRomaneoInterno_Click();

    Mode m_mode = Mode::Primary;
    bool m_ovine = false;
    /// Whether the order was finished when it was last shown.
    bool m_finished = false;
    packing::WeightLimits m_limits;
    /// The box that a weighing changes; with 0 it records a new one.
    int m_pickedBox = 0;
    /// Whether the kilos field holds the scale's last reading.
    bool m_kilosAreRead = false;
    /// Whether the grid has had the focus since any field had it.
    bool m_gridIsCurrent = false;
    /// Kept only to be stored again: every run prints one copy.
    Currency m_copies = 1;

    Scale m_scale;
    ReportPrinter m_printer;

    QBoxLayout* m_pieceRow = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_finishedMark = nullptr;
    QList<QPushButton*> m_orderCommands;
    QWidget* m_pieceFrame = nullptr;
    QPushButton* m_identify = nullptr;
    PieceDisplay* m_display = nullptr;
    PieceList* m_pieces = nullptr;
    QLineEdit* m_pieceCount = nullptr;
    QComboBox* m_cuts = nullptr;
    QWidget* m_scaleFrame = nullptr;
    QLabel* m_productName = nullptr;
    QPushButton* m_weigh = nullptr;
    QPushButton* m_confirmBox = nullptr;
    QLabel* m_minimum = nullptr;
    QLabel* m_maximum = nullptr;
    BoxGrid* m_boxes = nullptr;
    QPushButton* m_confirmEdits = nullptr;
    QLabel* m_productsCaption = nullptr;
    QListWidget* m_products = nullptr;
    QPushButton* m_printLabels = nullptr;
    QCheckBox* m_frozen = nullptr;
    QCheckBox* m_vacuum = nullptr;
    QCheckBox* m_printsBoxLabels = nullptr;
    QCheckBox* m_onScreen = nullptr;
    ScaleOptions* m_scaleOptions = nullptr;
    StatusBar* m_statusBar = nullptr;
};
