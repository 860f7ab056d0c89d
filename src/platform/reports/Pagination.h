#pragma once

#include "platform/reports/Document.h"

#include <memory>
#include <span>

namespace reports {

struct Data;
struct Template;

/// A drawn band that is waiting for its page. It is never split.
struct Block {
    Drawing drawing;
    /// None or one: the row whose fields the page's header shows when this block opens the page.
    std::span<const int> firstRow = {};
    /// Repeated above the block when it opens a page.
    std::shared_ptr<const Drawing> heading = {};
    bool newPage = false;
    /// Honoured unless the blocks that stay together would not fit on any page.
    bool keepWithNext = false;
};

/// Deals the blocks onto pages, between the template's page header and footer. Throws Error when one is taller than
/// the page, rather than lose its end.
std::vector<Drawing> paginate(const std::vector<Block>& blocks, const Template& layout, const Data& data);

} // namespace reports
