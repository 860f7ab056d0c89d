#pragma once

// Putting a document on paper or into a PDF. Failures throw Error.

#include <QString>

#include <optional>

class QWidget;

namespace reports {

struct Document;

/// Prints on the default printer, or, given `askOver`, on the one that the operator chooses in
/// a dialog over that window, on the document's own paper whatever the dialog shows. Only a job that the printer took
/// is printed: one that it refused, or a printer that is gone, throws and names the printer and the reason. Where no
/// printer is installed it writes a new PDF into the folder "impresos" of the program folder and returns its path,
/// which the operator must be told.
std::optional<QString> print(const Document& document, int copies, QWidget* askOver = nullptr);

void writePdf(const Document& document, const QString& path, int copies = 1);

} // namespace reports
