#pragma once

#include "platform/forms/Events.h"

class QMenuBar;

namespace lots {

/// The lot screen's menu bar: the way to every other screen and to the sibling programs. The two handlers are the
/// items that act on the lot being entered.
QMenuBar* operationsMenu(const forms::Handler& sellerByCuit, const forms::Handler& carrierByCuit);

} // namespace lots
