#pragma once

#include "lots/Lot.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lots {

/// What a stored lot has come to: its sheet, its kilos, its value and its remnant. The live weight and the value can
/// each be written by itself, which is how a lot that its sheet has locked gets them.
class SlaughterPanel : public QWidget {
public:
    struct Amounts {
        Currency liveWeight;
        Currency value;
    };

    SlaughterPanel();

    void clear();
    /// Also proposes, and stores at once, the live weight of a lot on a sheet that has none.
    void showLot(const Lot& lot);
    /// The shown lot becomes the source of a new one, which inherits its amounts and is not stored yet.
    void showAsRemnantOf(const Lot& source);

    /// How the panel stores an amount by itself, the proposed live weight (`quietly`) and the two buttons': whether it
    /// was stored, or else the operator has been told why unless `quietly`.
    using Store = std::function<bool(qint64 id, const QString& column, Currency amount, bool quietly)>;
    void storeWith(Store store) { m_store = std::move(store); }

    /// As typed; nothing when one of them is no number or not the one that was meant, which the operator has then been
    /// told.
    std::optional<Amounts> amounts();
    /// The same, asking nothing and telling nothing: what a save takes from the boxes as they are.
    std::optional<Amounts> shownAmounts() const;

private:
    struct Amount {
        const char* column;
        const char* notSavedYet;
        QLineEdit* box;
        QPushButton* button;
    };

    void showRemnant(const QString& text, qint64 sheet);
    void showLeftOver(const Lot& lot);
    void showSheet(const Lot& lot);
    void showKilos(const Lot& lot);
    void enableAmounts(bool enabled);
    void store(const Amount& amount);

    Store m_store;
    /// The row that the two buttons write; 0 while the screen shows no stored lot.
    qint64 m_lotId = 0;
    Amount m_liveWeight;
    Amount m_value;
    QLabel* m_kilos;
    QLabel* m_sheetNumber;
    QLabel* m_sheetDate;
    QLabel* m_sheetUser;
    QLabel* m_remnant;
    QLabel* m_remnantSheet;
    QWidget* m_sheetPanel = nullptr;
    QWidget* m_remnantPanel = nullptr;
};

} // namespace lots
