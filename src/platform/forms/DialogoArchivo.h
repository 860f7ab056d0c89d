#pragma once

#include <QString>

#include <functional>
#include <optional>

/// Asks for an existing file; nothing when cancelled. `filter` is pairs of "Description|*.a;*.b" joined by "|".
std::optional<QString> DialogoArchivo(const QString& title, const QString& filter);

/// Stands in for the operator: while one exists, `DialogoArchivo` asks it instead.
class FileDialogSeam {
public:
    using Chooser = std::function<std::optional<QString>(const QString& title, const QString& filter)>;

    explicit FileDialogSeam(Chooser chooser);
    ~FileDialogSeam();
    Q_DISABLE_COPY_MOVE(FileDialogSeam)

private:
    Chooser m_outer;
};
