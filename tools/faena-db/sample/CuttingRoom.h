#pragma once

#include "faena-db/sample/Lot.h"

#include <span>

namespace sample {

class Calendar;
class SalesDesk;
class Tables;

/// Turns a lot's first carcasses into quarters and boxes, under one production order. Work that falls after today
/// has not happened, and today's order is still open.
class CuttingRoom {
public:
    /// Working days from the slaughter to the production order.
    static constexpr int kDaysToPacking = 2;

    CuttingRoom(Tables& tables, const Calendar& calendar, SalesDesk& sales)
        : m_tables(tables), m_calendar(calendar), m_sales(sales) {}

    /// Bovine halves are quartered: the forequarters are frozen and sold whole, the hindquarters deboned and packed.
    /// Ovine halves are packed in six cuts.
    void cutUp(Lot& lot, int slaughterDay);

private:
    struct Box {
        const char* article;
        Currency kilos;
        int pieces;
    };

    void quarter(const Lot& lot, std::span<Half> halves, int slaughterDay);
    void packOvine(const Lot& lot, std::span<Half> halves, int slaughterDay);
    Exit writeOrder(const Lot& lot, const std::vector<Box>& boxes, int slaughterDay);
    bool isFinished(int slaughterDay) const;

    Tables& m_tables;
    const Calendar& m_calendar;
    SalesDesk& m_sales;
    int m_orders = 0;
};

} // namespace sample
