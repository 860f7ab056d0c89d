#include "platform/os/SharedLibrary.h"

#include "platform/text/Error.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace os {
namespace {

Error unusable(const QString& fileName, const char* reason) {
    return {errors::kFileNotFound,
            QString("No se puede usar la biblioteca %1: %2").arg(fileName, QString::fromLocal8Bit(reason))};
}

} // namespace

SharedLibrary::SharedLibrary(const QString& fileName)
    : m_fileName(fileName), m_handle(dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_LOCAL)) {
    if (!m_handle)
        throw unusable(m_fileName, dlerror());
    // Never closed: what it gave out, its functions and the objects that they made, may be held anywhere.
}

QFunctionPointer SharedLibrary::address(const char* name) const {
    dlerror();
    void* found = dlsym(m_handle, name);
    if (!found)
        throw unusable(m_fileName, dlerror());
    return reinterpret_cast<QFunctionPointer>(found);
}

QString programModule(const QString& name) {
    return QCoreApplication::applicationDirPath() + "/lib" + name + ".so";
}

} // namespace os
