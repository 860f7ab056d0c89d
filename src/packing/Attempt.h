#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "platform/forms/Messages.h"
#include "platform/text/Error.h"

namespace packing {

inline constexpr const char* kNotice = "Aviso";

/// Runs `work` and says whether it got through. When not, the error's own text has been shown, after the work's
/// transaction was rolled back.
template <class Work>
bool attempt(const Work& work, Icon icon = Icon::None, const QString& title = {}) {
    try {
        work();
        return true;
    } catch (const Error& error) {
        showMessage(error.description(), icon, title);
        return false;
    }
}

} // namespace packing
