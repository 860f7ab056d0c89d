#include "app/Formats.h"

#include "app/ProgramState.h"
#include "platform/text/Codes.h"

namespace {

constexpr int kMaxAmountWidth = 25;
/// Keeps a mistyped setting from making every amount enormous.
constexpr int kMaxDecimals = 20;

int decimalPlaces(int asked) {
    const int places = asked == decimals::kConfigured ? gSettings().gCantidadDecimales : asked;
    return places == decimals::kRegional ? regional::kCurrencyDigits : std::clamp(places, 0, kMaxDecimals);
}

} // namespace

bool ValorLogico(const QString& Texto, bool PorDefecto) {
    if (PorDefecto)
        return !Utilidades::EstaEnLista(Texto, {"", "FALSE", "FALSO", "0", "NO", "N"});
    return Utilidades::EstaEnLista(Texto, {"TRUE", "VERDADERO", "-1", "1", "SI", "S"});
}

QString FmtFecha(QDate day) {
    return day.toString(u"dd/MM/yy");
}

QString FmtHora(QTime time) {
    return time.toString(u"hh:mm");
}

QString FmtFechaHora(const QDateTime& moment) {
    return FmtFecha(moment.date()) + ' ' + FmtHora(moment.time());
}

QString FmtMoneda(Currency Importe, int CantidadDecimales, regional::Grouping ConMiles, int Largo) {
    if (CantidadDecimales == decimals::kUnformatted)
        return regional::formatNumber(Importe);
    QString text = regional::formatNumber(Importe, decimalPlaces(CantidadDecimales), ConMiles);
    return Largo > 0 ? Utilidades::AjustarTexto(text, std::min(Largo, kMaxAmountWidth)) : text;
}

QString FmtMoneda(const QString& Importe, int CantidadDecimales, regional::Grouping ConMiles, int Largo) {
    if (CantidadDecimales == decimals::kUnformatted)
        return Importe;
    return FmtMoneda(Utilidades::ANumero(Importe), CantidadDecimales, ConMiles, Largo);
}
