#pragma once

#include "lookup/Lookup.h"
#include "lookup/QueryMasks.h"
#include "lookup/SubConsultaLike.h"
#include "platform/forms/Messages.h"

// The rules of `SubConsultaLike`, apart from its settings, files and windows.

struct LikeSettings {
    int rowLimit = 0;
    /// The leading digits of customers' and suppliers' codes; typed alone, they count as no text.
    QStringList titles = {};
    bool stockColumns = false;
    bool articleImages = false;
    /// Articles are too many to list without a text.
    bool articleTextRequired = false;
    /// An article's words are found anywhere, not only at its start.
    bool articleContains = false;
};

/// What to tell the operator, and then what to list. Either may be missing.
struct LikeSearch {
    std::optional<Message> warning = {};
    std::optional<LookupRequest> lookup = {};
};

/// The table whose mask gives a search its filter.
QString filterTableOf(const LikeRequest& request);

LikeSearch planLikeSearch(const LikeRequest& request, const std::vector<MascaraConsulta>& masks,
                          const LikeSettings& settings);

LikeResult likeResultOf(const LikeRequest& request, const LookupResult& chosen);
