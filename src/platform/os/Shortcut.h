#pragma once

// Shortcuts on the user's desktop.

#include <QString>

namespace os {

/// The file of the shortcut called `name`, whether or not it exists.
QString shortcutPath(const QString& name);

/// Writes the shortcut that starts `program` with exactly one argument. Throws Error.
void createShortcut(const QString& name, const QString& program, const QString& argument);

} // namespace os
