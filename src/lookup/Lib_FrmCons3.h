#pragma once

#include "lookup/ListFiller.h"
#include "platform/forms/Form.h"

class SearchBoxes;
class SimilarArticles;

/// The modal list in which the operator picks a row, or ticks several. One form serves one lookup.
class Lib_FrmCons3 : public Form {
public:
    struct Option {
        QString text;
        bool ticked = false;
    };

    /// Lists the rows of `request.Sql`, which is a finished statement.
    Lib_FrmCons3(LookupRequest request, LookupSettings settings);
    /// Lists texts instead, in their order.
    Lib_FrmCons3(const QString& title, const std::vector<Option>& options, bool checkBoxes);

    /// Closing the form stores its column widths for its table.
    bool GrabarCfg = false;

    /// Empty unless the operator accepted.
    const LookupResult& result() const { return m_result; }
    void untickAll();

protected:
    void Form_Load() override;
    bool Form_KeyDown(const QKeyEvent& key) override;
    void Form_Unload() override;

private:
    void buildControls();
    void connectList();
    bool hasStatement() const { return !m_statement.isEmpty(); }

    void reload(const QString& statement);
    void CalcularAncho();

    bool searchBoxKey(const QKeyEvent& key);
    bool ListView1_KeyDown(const QKeyEvent& key);
    void listClicked(int row, int column);
    void offerSimilars();
    void sortBy(int column);
    void OrdenarPorFecha(const QString& field);
    void searchDatabase();
    void searchAnew();
    void invertTicks();
    void reportShortage();
    void accept();
    void acceptSimilar();

    LookupRequest m_request;
    bool m_containsSearch;
    ListFiller m_filler;
    /// The request's statement with the conditions that F5 has added.
    QString m_statement;
    /// Keys the stored widths, and chooses the programs of "Nuevo" and "Configurar".
    QString m_table;
    /// Each load sorts the list by its first column, since the statement has no order.
    bool m_sortsOnLoad;
    /// 0 while the rows keep the statement's order.
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    LookupResult m_result;

    LookupList* m_list = nullptr;
    SearchBoxes* m_boxes = nullptr;
    SimilarArticles* m_similars = nullptr;
    /// The key that a search box has passed on to the list is still down.
    bool m_enteredFromBox = false;
};
