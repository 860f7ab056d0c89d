// Any text must be read without a crash, a hang or an exception, into values that can be used.

#include "articles/json/JSON.h"
#include "platform/text/Error.h"

#include <cstdlib>

namespace {

void use(const JsonValue& value) {
    if (value.kind() == JsonValue::Kind::Number) {
        const QString written = value.number().toString(u'.');
        if (Decimal::parse(written).toString(u'.') != written)
            std::abort();
        try {
            value.number().toCurrency();
        } catch (const Error&) {
            return; // too large for an amount
        }
    }
    for (const QString& key : value.keys())
        value[key].toText();
    for (const JsonValue& item : value.items())
        use(item);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const ParsedJson parsed = ParseJsonText(QString::fromUtf8(data, static_cast<qsizetype>(size)));
    if (parsed.root)
        use(*parsed.root);
    else if (parsed.JsonParserErrors.isEmpty())
        std::abort();
    return 0;
}
