#pragma once

#include "lookup/ArticleLook.h"
#include "lookup/LookupList.h"
#include "platform/data/Recordset.h"

/// Turns a statement's result into the columns and rows of a lookup list.
class ListFiller {
public:
    /// `request.Sql` is the finished statement.
    ListFiller(const LookupRequest& request, LookupSettings settings);

    /// Whether the rows are articles, which have pictures, stock colours, similar articles and shortages.
    bool listsArticles() const { return m_articles; }
    bool showsPictures() const { return m_thumbnails.has_value(); }

    void fill(LookupList& list, Recordset rows);

private:
    /// Gives the position in the result of each column's field.
    std::vector<int> Encolumnar(LookupList& list, const Recordset& rows) const;
    ListColumn columnFor(const Field& field) const;
    void Leer(LookupList& list, Recordset& rows, const std::vector<int>& fields);

    LookupRequest m_request;
    LookupSettings m_settings;
    bool m_articles;
    bool m_namesPrices;
    std::optional<Thumbnails> m_thumbnails;
};
