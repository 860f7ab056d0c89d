#include "packing/ScaleProtocol.h"

#include <QRegularExpression>

namespace packing {

qsizetype LargoTrama(const QByteArray& received) {
    constexpr qsizetype kLength = 9;
    return received.indexOf('-', 1) < 0 ? kLength : kLength + 1;
}

std::optional<Currency> weightOf(const QByteArray& reply) {
    // Control characters and a short status before the number; its unit and the line's end after it.
    static const QRegularExpression form(R"(^[\x01-\x20]*[A-Z=:,]{0,3} *([-+]?) *([0-9]{1,9})(?:[.,]([0-9]))?)"
                                         R"( *(-?)(?:KG?)?[\x01-\x20]*$)",
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch parts = form.match(QString::fromLatin1(reply));
    if (!parts.hasMatch())
        return std::nullopt;
    const Currency kilos = Currency((parts.captured(2) + parts.captured(3)).toLongLong()) / 10;
    return reply.contains('-') ? -kilos : kilos;
}

} // namespace packing
