#pragma once

#include <QByteArray>
#include <QString>

/// Windows-1252, the encoding of the files shared with sibling programs. Every byte survives a round trip.
namespace cp1252 {

QString decode(QByteArrayView bytes);
/// A character that the encoding lacks becomes "?".
QByteArray encode(QStringView text);
bool canEncode(QStringView text);

} // namespace cp1252
