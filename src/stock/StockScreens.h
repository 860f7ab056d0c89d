#pragma once

// The three stock sheets, for the launch modes and the menus. Each gives its screen set up but not yet shown.

class Form;

namespace stock {

Form& carcassSheet();
/// These two are one window: asking for the other changes the open one in place.
Form& quarterSheet();
Form& boxSheet();

} // namespace stock
