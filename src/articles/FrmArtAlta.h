#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "articles/ArticleStore.h"
#include "lookup/ImagesFolder.h"
#include "platform/forms/BoundScreen.h"

#include <QImage>

class PictureBox;
class ProductService;
class QCheckBox;
class QLabel;
class QLayout;
class ReferencePrices;
struct MasterArticle;
struct ProductInfo;

/// Registers an article from its bar code, with what the web services know of it, or changes an existing one.
/// F2 hides the screen unless `DesdeConsulta`; its caller then reads `pAceptar` and `CodArtNuevo`.
class FrmArtAlta : public BoundScreen {
public:
    FrmArtAlta();

    /// Opened from a lookup: there is no banner, and the screen stays for the next article. Set before showing it.
    bool DesdeConsulta = false;
    /// True after F2, unless the save failed.
    bool pAceptar = false;
    /// The code of the article last loaded; after F2, the bar code last sent to the product service.
    QString CodArtNuevo;
    /// The sale price list in use.
    QString pIdLista;

    /// Moves `CodArtNuevo` into the bar-code box.
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    void PonerCodigo();
    void CmdAlta_Click();
    void CmdCancelar_Click();
    void CmdMaestro_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(const QKeyEvent& key) override;
    void Form_Unload() override;
    void closeEvent(QCloseEvent* event) override;
    bool CampoValida(BoundBox& box) override;
    QString lookUp(BoundBox& box) override;

private:
    enum Box {
        IdArticulo,
        Descripcion,
        Precio,
        IdUnidad,
        IdRubro,
        IdTipo,
        IdFamilia,
        Costo,
        Codigo,
        TasaIVA,
        Utl_P1,
        CodigoArtProveedor,
        CuentaProveedor,
        RutaImagen,
    };

    /// A code box, and the box beside it that shows its description or takes a new one.
    struct CodedField {
        articles::CodeTable table;
        Box code;
        /// In `TxtDesc`.
        int description;
        articles::CodeEntry articles::Article::*entry;
    };
    static constexpr CodedField kSection{articles::kSections, IdRubro, 0, &articles::Article::Rubro};
    static constexpr CodedField kBrand{articles::kBrands, IdTipo, 1, &articles::Article::Tipo};
    static constexpr CodedField kUnit{articles::kUnits, IdUnidad, 2, &articles::Article::Unidad};
    static constexpr CodedField kCodedFields[] = {kSection, kBrand, kUnit};

    /// The stored article whose values the boxes were filled with.
    struct LoadedArticle {
        /// Empty when no article was loaded; `barCode` then is the one for which none was found.
        QString code = {};
        QString barCode = {};
        QString description = {};
        /// "Quitar" was pressed: its files go when the article is saved.
        bool pictureRemoved = false;
        /// The rows as they were read, which a save must find unchanged.
        articles::LoadedRows rows = {};
    };

    /// What the screen last showed beside a code, as the code's table held it.
    struct ShownEntry {
        QString code;
        QString stored;
        QString shown;
    };

    // Controls and commands: FrmArtAlta.cpp
    QLayout* articleFields();
    QLayout* picture();
    QLayout* pictureCommands();
    QLayout* options();
    QLayout* commands();
    void wireBoxes();
    forms::Handler unlessSaving(forms::Handler command);
    void inicializa();
    void showStatus(const QString& text, const QColor& background);
    void saveKeepValuesOption() const;
    void searchTheWeb();

    // Field checks, prices and loading: FrmArtAltaFields.cpp
    /// Why the box is refused; empty when it is accepted.
    QString check(BoundBox& box);
    void checkBarCode();
    void lookUpNewBarCode(const QString& barCode);
    void checkCode(const CodedField& field);
    QString checkAmount(BoundBox& box, Currency& last, const QString& name);
    QString checkVatRate();
    QString checkSupplier();
    void warnOfRepeatedSupplierCode();
    void CalcularPrecio(Box campo, bool desdeUtilidad);
    Currency amountIn(Box box);
    void AsignarDatos(const Recordset& row);
    void VerRelacion();
    /// Shows `stored`, the description of `code` in its table, beside it.
    void showEntry(const CodedField& field, const QString& code, const QString& stored);
    void showSupplierName();

    // Saving: FrmArtAltaSave.cpp
    bool AltaArticulos();
    /// Nothing, after a message unless `quietly`, when an amount is no number.
    std::optional<articles::Article> typedArticle(bool quietly = false);
    bool searchesLoaded(const articles::Article& typed) const;
    bool createArticle(articles::Article article, const articles::PriceTarget& prices);
    /// Gives the article the next code, and shows it; false, after a message, when that code is taken.
    bool takeCode(articles::Article& article);
    bool ActualizarDatos(articles::Article article, const Recordset& stored, const articles::PriceTarget& prices);
    bool settleCodes(articles::Article& article);
    bool giveScaleBarCode(articles::Article& article);
    /// `saved` is the article's row as the save has left it: what follows the commit writes only while it is so.
    void storePicture(const articles::Article& article, LoadedRecord& saved);
    /// Tells the operator when it is not.
    bool stillAsSaved(const articles::Article& article, const LoadedRecord& saved);

    // The picture: FrmArtAltaPicture.cpp
    bool showStoredPicture(const QString& code);
    bool AsignarFoto(const QString& Imagen);
    void takePicture(const QImage& picture, const QString& path);
    void clearPicture();
    void choosePicture();
    void CmdPegar_Click();
    void removePicture();
    void DescargarImagen();

    // The web services: FrmArtAltaWeb.cpp
    /// What a product found by `ObtenerDescMaestra2025` may replace.
    enum class Fill { Prices, PricesAndPicture, WholeScreen };
    struct MasterAnswer {
        QString description = {};
        /// A service could not say whether it knows the bar code.
        bool failed = false;
        /// The product service has said that it does not.
        bool unknown = false;
        /// Why the product's picture is not shown, when it was asked for and is not.
        QString pictureFailure = {};
    };
    MasterAnswer ObtenerDescMaestra(const QString& barCode);
    MasterAnswer showMasterArticle(const QString& barCode, const MasterArticle& article);
    /// The answer has a description only when it was put on the screen.
    MasterAnswer ObtenerDescMaestra2025(const QString& barCode, Fill fill);
    bool showsAnotherProduct(const QString& barCode) const;
    void startAfresh(const QString& barCode);
    void showProduct(const ProductInfo& product);
    void showOffers(const ProductService& service, const ProductInfo& product);

    BoundBoxes TxtDesc;
    QLabel* m_banner = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_pictureMessage = nullptr;
    QLabel* m_list = nullptr;
    QLabel* m_vatNote = nullptr;
    QLabel* m_supplierName = nullptr;
    QCheckBox* m_exempt = nullptr;
    QCheckBox* m_weighable = nullptr;
    QCheckBox* m_keepValues = nullptr;
    QCheckBox* m_useMasterBase = nullptr;
    QCheckBox* m_downloadPicture = nullptr;
    QCheckBox* m_priceAfterDescription = nullptr;
    QCheckBox* m_priceCheckMode = nullptr;
    PictureBox* m_preview = nullptr;
    ReferencePrices* m_offers = nullptr;

    /// The picture that is saved with the article; the preview may show another, which is not.
    QImage imglogo;
    std::optional<ImagesFolder> CarpetaImagenes;
    LoadedArticle m_loaded;
    /// By the index of the description box.
    std::array<std::optional<ShownEntry>, std::size(kCodedFields)> m_shownEntries;
    QString m_lastBarCodeAsked;
    /// The bar code for which a service has filled the boxes.
    std::optional<QString> m_filledFor;
    Currency UltimaTasaIva;
    Currency UltimoPrecio;
    Currency UltimoCosto;
    int DigitosCodigoEAN = 0;
    bool Modificando = false;
    bool Grabando = false;
    bool EsRetail = false;
    bool ConIvaMaestro = false;
    bool m_wasActive = false;
};
