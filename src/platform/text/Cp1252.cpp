#include "platform/text/Cp1252.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace cp1252 {
namespace {

// Only the bytes 0x80 to 0x9F differ from Latin-1.
constexpr char16_t kFirstSpecial = 0x80;
constexpr std::u16string_view kSpecials = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(kSpecials.size() == 32);

bool isSpecial(char16_t code) {
    return code >= kFirstSpecial && code < kFirstSpecial + kSpecials.size();
}

std::optional<char> byteOf(QChar c) {
    if (c.unicode() <= 0xFF && !isSpecial(c.unicode()))
        return static_cast<char>(c.unicode());
    const size_t index = kSpecials.find(c.unicode());
    return index == std::u16string_view::npos ? std::nullopt : std::optional(static_cast<char>(kFirstSpecial + index));
}

} // namespace

QString decode(QByteArrayView bytes) {
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text)
        if (isSpecial(c.unicode()))
            c = kSpecials[c.unicode() - kFirstSpecial];
    return text;
}

QByteArray encode(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes += byteOf(c).value_or('?');
    return bytes;
}

bool canEncode(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return byteOf(c).has_value(); });
}

} // namespace cp1252
