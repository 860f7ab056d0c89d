#pragma once

// A library that only some commands need, opened when one of them first runs, so that the program starts without
// loading it and everything that it depends on.

#include <QFunctionPointer>
#include <QString>

namespace os {

/// Opens the library of that file name (its soname, or a path), and keeps it open while the program runs. Throws
/// Error when it cannot be opened, naming it, so that the command that needed it fails and the others go on.
class SharedLibrary {
public:
    explicit SharedLibrary(const QString& fileName);

    /// The function of that name, as the type `Function`, which is that of its declaration. Throws Error when the
    /// library has none.
    template <class Function>
    Function function(const char* name) const {
        return reinterpret_cast<Function>(address(name));
    }

private:
    QFunctionPointer address(const char* name) const;

    QString m_fileName;
    void* m_handle;
};

/// A module of this program's own, which stands beside its executable.
QString programModule(const QString& name);

} // namespace os
