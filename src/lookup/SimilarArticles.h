#pragma once

#include "platform/forms/FlexGrid.h"

class LookupList;

/// The small grid that opens over an article list, beside the selected row, with that article's equivalents.
class SimilarArticles : public FlexGrid {
public:
    explicit SimilarArticles(LookupList& list);

    /// Shows the equivalents of the list's selected article, or hides when it has none.
    void TieneSimilares();
    /// The current row's article; empty on the closing hint.
    QString currentArticle() const;

private:
    void CargaArticulosSimilares(const QString& storedId);
    void placeBesideRow();

    LookupList& m_list;
};
