#include "platform/reports/BarCode.h"

#include "platform/os/SharedLibrary.h"
#include "platform/reports/ReportError.h"
#include "platform/text/Error.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace reports {
namespace {

constexpr int kQuietModules = 10;
// Label printers have 8 dots to the millimetre; bars of whole dots keep their proportions.
constexpr double kDot = 0.125;
constexpr double kMinModule = 2 * kDot;
constexpr double kMaxModule = 4 * kDot;

/// The library's functions, read from it when the first label is drawn.
struct Zint {
    decltype(&ZBarcode_Create) create;
    decltype(&ZBarcode_Encode) encode;
    decltype(&ZBarcode_Delete) destroy;
};

const Zint& zint() {
    static const Zint calls = [] {
        const os::SharedLibrary library(FAENA_ZINT_LIBRARY);
        return Zint{library.function<decltype(&ZBarcode_Create)>("ZBarcode_Create"),
                    library.function<decltype(&ZBarcode_Encode)>("ZBarcode_Encode"),
                    library.function<decltype(&ZBarcode_Delete)>("ZBarcode_Delete")};
    }();
    return calls;
}

std::vector<bool> encode(const QString& text) {
    const Zint& calls = zint();
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(calls.create(), calls.destroy);
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = text.toUtf8();
    if (calls.encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                     static_cast<int>(bytes.size())) >= ZINT_ERROR)
        throw Error(kBadBarCode, "No se puede formar un código de barras con " + text);

    std::vector<bool> modules;
    modules.reserve(static_cast<size_t>(symbol->width));
    for (int i = 0; i < symbol->width; ++i)
        modules.push_back((symbol->encoded_data[0][i / 8] >> (i % 8)) & 1);
    return modules;
}

} // namespace

Drawing drawCode128(const QString& text, QSizeF size) {
    const std::vector<bool> modules = encode(text);
    const auto count = static_cast<double>(modules.size());
    const double widest = size.width() / (count + 2 * kQuietModules);
    const double module = std::min(kMaxModule, std::floor(widest / kDot) * kDot);
    if (module < kMinModule)
        throw Error(kBadBarCode, "El código de barras " + text + " no entra en su lugar");

    Drawing bars;
    bars.height = size.height();
    double left = (size.width() - count * module) / 2;
    bool inBar = false;
    for (const bool black : modules) {
        if (black && inBar)
            bars.fills.back().area.setRight(left + module);
        else if (black)
            bars.fills.push_back({{left, 0, module, size.height()}, Qt::black});
        inBar = black;
        left += module;
    }
    return bars;
}

} // namespace reports
