#pragma once

#include "platform/forms/BoundScreen.h"
#include "stock/Request.h"

#include <array>

class FhOcx;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

/// The stock sheet: filters, a choice of listings, and the grid that "Cargar" fills. It only reads the database.
class StockSheet : public BoundScreen {
protected:
    StockSheet(const QString& name, stock::Goods goods);

    void Form_Load() override;
    bool CampoValida(BoundBox& box) override;
    QString lookUp(BoundBox& box) override;

    /// A load reads it once, so it may change from quarters to boxes at any time.
    stock::Goods m_goods;
    FlexGrid* MSFlexGrid1;

private:
    static constexpr size_t kBoxCount = 7;
    static constexpr size_t kListingCount = 6;

    /// What stands beside a filter box.
    struct Labels {
        QLabel* caption = nullptr;
        QLabel* name = nullptr;
    };

    QLayout* filterControls();
    QLayout* listingControls();
    QLayout* commandControls();
    void showFilter(size_t box, bool shown);
    void Opttipo_Click(stock::Listing listing);

    bool carcasses() const { return m_goods == stock::Goods::Carcasses; }
    QRadioButton* Opttipo(stock::Listing listing) const { return m_listings.at(static_cast<size_t>(listing)); }
    /// Nothing when the operator has been told of a date or a number that cannot be read.
    std::optional<stock::Request> request();
    QList<QWidget*> commands() const;
    void cmCargarStock_Click();
    void cmdExcel_Click();

    stock::Listing m_listing = stock::Listing::Balances;
    /// The box that has been typed in since its last check.
    BoundBox* m_typedIn = nullptr;
    std::array<Labels, kBoxCount> m_labels;
    std::array<QRadioButton*, kListingCount> m_listings = {};
    FhOcx* m_dates = nullptr;
    QComboBox* m_year = nullptr;
    QCheckBox* m_detailed = nullptr;
    QCheckBox* m_hideEmptyBuyers = nullptr;
    QCheckBox* m_frozenOnly = nullptr;
    QWidget* m_speciesChoice = nullptr;
    QRadioButton* m_ovine = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_export = nullptr;
};
