#include "lots/Remnant.h"

#include <algorithm>

namespace lots {

QString categoryKey(const QString& category) {
    return category.trimmed().toUpper();
}

HeadCounts leftOver(const HeadCounts& lot, const WeighedByCategory& weighed) {
    WeighedByCategory pending = weighed;
    HeadCounts left;
    for (auto line = lot.begin(); line != lot.end(); ++line) {
        const QString category = categoryKey(line->category);
        const bool isLast = std::none_of(
            line + 1, lot.end(), [&](const HeadCount& later) { return categoryKey(later.category) == category; });
        Currency& carcasses = pending[category];
        const Currency taken = isLast ? carcasses : std::clamp(line->headsReceived(), Currency(), carcasses);
        carcasses -= taken;
        const QString heads = (line->headsReceived() - taken).toString();
        left.push_back({line->species, line->category, heads, heads});
    }
    return left;
}

} // namespace lots
