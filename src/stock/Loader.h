#pragma once

#include "stock/Request.h"

class FlexGrid;
class LongWork;

namespace stock {

/// Replaces the grid's contents with the listing asked for, under the progress banner. A load that the operator
/// cancels, or whose failure has been shown already, ends with `WorkStopped`.
void CargarStock(FlexGrid& grid, const Request& request, LongWork& work);

} // namespace stock
