#pragma once

#include <QString>

#include <vector>

// The widths file, CONSULTASLEN.TLP, which sibling programs share: a line for each table, in twips.
//
//     "X_KQ_TROPA","1529.188|1575.081|1139.384|"

/// `widths`, in twips, with those stored for `table` in their place by position. A missing or damaged file changes
/// nothing.
std::vector<double> LeerAnchosColumnas(const QString& table, std::vector<double> widths);

/// The text that stores `widths`: each one followed by "|".
QString widthsText(const std::vector<double>& widths);

/// Replaces the line of `table` and keeps the others. Throws on failure, and the file is then as it was.
void GrabarAnchosTabla(const QString& table, const QString& widths);
