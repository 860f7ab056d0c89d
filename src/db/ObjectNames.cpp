#include "db/ObjectNames.h"

#include "platform/text/Error.h"

namespace {

QString part(const QString& name, qsizetype from, qsizetype length) {
    if (length < 0)
        throw Error(errors::kInvalidArgument, "El nombre " + name + " no es válido.");
    return name.mid(from, length);
}

} // namespace

QString stSTF(const QString& rsName, int rnPart) {
    return rsName.count(u'.') == 1 && rnPart == 0 ? rsName.section(u'.', 0, 0) : StripOwner(rsName);
}

QString AddBrackets(const QString& rObjName) {
    return rObjName.contains(u' ') && !rObjName.startsWith(u'[') ? u'[' + rObjName + u']' : rObjName;
}

QString StripConnect(const QString& rsTblName) {
    const qsizetype arrow = rsTblName.indexOf("->");
    return arrow < 0 ? rsTblName : part(rsTblName, 0, arrow - 1);
}

QString StripBrackets(const QString& rsObjName) {
    return rsObjName.startsWith(u'[') ? part(rsObjName, 1, rsObjName.size() - 2) : rsObjName;
}

QString StripOwner(const QString& rsTblName) {
    return rsTblName.mid(rsTblName.indexOf(u'.') + 1);
}

QString StripFileName(const QString& rsFileName) {
    const qsizetype separator = std::max(rsFileName.lastIndexOf(u'\\'), rsFileName.lastIndexOf(u'/'));
    return separator < 0 ? QString() : rsFileName.first(separator);
}
