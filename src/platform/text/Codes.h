#pragma once

#include "platform/text/Currency.h"

#include <QStringList>

/// Whether two texts are equal but for letter case.
bool sameText(QStringView a, QStringView b);
/// Whether two codes are equal but for letter case and the blanks that pad them.
bool sameCode(QStringView a, QStringView b);
/// Whether a text is empty or only blanks.
bool isBlank(QStringView text);

/// The text and number half of the general utilities; platform/forms/Utilidades.h brings in all of them.
namespace Utilidades {

inline constexpr int kDefaultCodeWidth = 4;

/// The stored form of a code: digits to the right, leading zeros kept; anything else to the left. Never cuts.
QString FormatoCodigo(const QString& code, int width = kDefaultCodeWidth);
/// Exactly `width` characters: a number to the right, any other text to the left.
QString AjustarTexto(const QString& text, int width);
/// At most `width` characters.
QString CortarTexto(const QString& text, int width);
/// `text` without any of `characters`.
QString QuitarCaracteres(QString text, QStringView characters);
/// Replaces every occurrence, compared as written.
QString Reemplazar(QString text, const QString& sought, const QString& replacement);
/// The field of a fixed-length record without its trailing fill of blanks and zero bytes.
/// Kept without a caller, on purpose (ARCHITECTURE.md).
QString LimpiarTexto(QString text);
int ContarPalabras(const QString& text);
/// Whether `value` is one of `values`, letter case aside.
bool EstaEnLista(const QString& value, const QStringList& values);
/// The folder's path ending in one "/".
QString RutaConBarra(const QString& folder);

/// The number that the text begins with, else 0; a date or a time gives 0 too. Throws when it is too large.
Currency ANumero(QStringView text);
/// `ANumero` rounded to a whole number. Throws when it needs more than 32 bits.
int AEntero(QStringView text);
double ADoble(QStringView text);

} // namespace Utilidades
