#include "platform/text/Codes.h"

#include "platform/text/Error.h"
#include "platform/text/Regional.h"

#include <utility>

bool sameText(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sameCode(QStringView a, QStringView b) {
    return sameText(a.trimmed(), b.trimmed());
}

bool isBlank(QStringView text) {
    return text.trimmed().isEmpty();
}

namespace Utilidades {

QString FormatoCodigo(const QString& code, int width) {
    const QString bare = code.trimmed();
    return regional::isDigits(bare) ? bare.rightJustified(width) : bare.leftJustified(width);
}

QString AjustarTexto(const QString& text, int width) {
    if (regional::parseNumber(text))
        return text.trimmed().rightJustified(width, u' ', true);
    return text.leftJustified(width, u' ', true);
}

QString CortarTexto(const QString& text, int width) {
    return text.left(width);
}

QString QuitarCaracteres(QString text, QStringView characters) {
    text.removeIf([characters](QChar c) { return characters.contains(c); });
    return text;
}

QString Reemplazar(QString text, const QString& sought, const QString& replacement) {
    if (!sought.isEmpty())
        text.replace(sought, replacement);
    return text;
}

QString LimpiarTexto(QString text) {
    while (text.endsWith(u' ') || text.endsWith(QChar::Null))
        text.chop(1);
    return text;
}

int ContarPalabras(const QString& text) {
    return static_cast<int>(text.simplified().split(u' ', Qt::SkipEmptyParts).size());
}

bool EstaEnLista(const QString& value, const QStringList& values) {
    return values.contains(value, Qt::CaseInsensitive);
}

QString RutaConBarra(const QString& folder) {
    QString path = folder.trimmed();
    while (path.endsWith(u'/') || path.endsWith(u'\\'))
        path.chop(1);
    return path + u'/';
}

Currency ANumero(QStringView text) {
    return regional::leadingNumber(text);
}

int AEntero(QStringView text) {
    const qint64 whole = ANumero(text).toInteger();
    if (!std::in_range<int>(whole))
        throw overflowError();
    return static_cast<int>(whole);
}

double ADoble(QStringView text) {
    return ANumero(text).toDouble();
}

} // namespace Utilidades
