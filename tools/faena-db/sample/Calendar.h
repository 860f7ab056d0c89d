#pragma once

#include <QDate>

#include <vector>

namespace sample {

/// The days on which the plant slaughters, numbered from 0: Monday to Saturday, and the last one whatever it is.
class Calendar {
public:
    /// At most `days` of them, and no more than five years hold.
    Calendar(QDate today, int days) {
        const QDate earliest = today.addYears(-5);
        for (QDate day = today; day > earliest && size() < days; day = day.addDays(-1)) {
            if (day == today || day.dayOfWeek() != Qt::Sunday)
                m_backwards.push_back(day);
        }
    }

    int size() const { return static_cast<int>(m_backwards.size()); }
    QDate today() const { return m_backwards.front(); }
    int daysAgo(int day) const { return size() - 1 - day; }
    bool hasCome(int day) const { return day < size(); }
    /// Invalid for a day that has not come.
    QDate date(int day) const { return hasCome(day) ? m_backwards[static_cast<size_t>(daysAgo(day))] : QDate(); }

private:
    std::vector<QDate> m_backwards;
};

} // namespace sample
