#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// Production orders. A number may carry pieces and boxes before its header row exists. Failures throw.

#include <QDateTime>

#include <optional>

namespace packing {

struct OrderHeader {
    /// Invalid while the order is open.
    QDateTime finished;
    /// Empty until the order's labels are printed.
    QString cutCode;
};

/// The order number that a text is: a whole number above 0.
std::optional<int> parseOrder(const QString& text);

std::optional<OrderHeader> findOrder(int order);
/// 0 when there is none.
int largestOrder();
/// Whether the order has taken a piece or is finished, so that a new one needs the next number.
bool isUsed(int order);
/// The order that the screen opens with: the highest open one, or for secondary packing the one finished last;
/// failing that, the next number.
int UltimoIngresoAbierto(bool secondary);

/// Writes the header row.
void Nuevo(int order);
/// The order that a new one starts as: the highest, while it is unused; else the next number, whose header it writes.
int openOrder();
/// Stamps the order as finished, writing its header first when that is missing.
void finishOrder(int order, const std::optional<QString>& cutCode = {});

/// Lets the operator pick an order; empty after a cancel.
QString pickOrder();
/// Asks for the species of a new order; no choice means bovine.
bool askIfOvine();

} // namespace packing
