#pragma once

#include "platform/text/Regional.h"

/// With `PorDefecto`, anything but "", FALSE, FALSO, 0, NO and N is true; without it, only TRUE, VERDADERO, -1, 1, SI
/// and S are. The text is not trimmed.
bool ValorLogico(const QString& Texto, bool PorDefecto = true);

/// dd/mm/yy
QString FmtFecha(QDate day);
/// hh:mm
QString FmtHora(QTime time);
/// dd/mm/yy hh:mm
/// Kept without a caller, on purpose (ARCHITECTURE.md).
QString FmtFechaHora(const QDateTime& moment);

/// What `FmtMoneda` takes beside a plain count of decimals.
namespace decimals {
inline constexpr int kRegional = 0;
/// Those of the setting "CantidadDecimales".
inline constexpr int kConfigured = -1;
inline constexpr int kNone = -2;
inline constexpr int kUnformatted = -3;
} // namespace decimals

/// An amount as it is shown, ties rounded to even. A `Largo` above 0 fits it to that width, at most 25.
QString FmtMoneda(Currency Importe, int CantidadDecimales = decimals::kConfigured,
                  regional::Grouping ConMiles = regional::Grouping::None, int Largo = 0);
/// The same for the number that a text begins with.
QString FmtMoneda(const QString& Importe, int CantidadDecimales = decimals::kConfigured,
                  regional::Grouping ConMiles = regional::Grouping::None, int Largo = 0);
