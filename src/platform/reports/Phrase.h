#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

#include <functional>
#include <span>
#include <vector>

class Value;

namespace reports {

/// All that one run of a report shows.
struct Data {
    /// Throws for a field that the report's rows lack. Without a row it gives Null.
    std::function<Value(std::optional<int> row, const QString& field)> cell;
    QMap<QString, QString> formulas;
    /// 0, 1, 2...: every row.
    std::vector<int> rows;
    QDateTime printedAt;
};

/// What a band is printed for.
struct Scope {
    const Data* data = nullptr;
    /// Totals run over these rows, and a bare field is that of the first.
    std::span<const int> rows = {};
    /// The detail's place in its group, from 1.
    int rowNumber = 0;
    int page = 0;
    int pages = 0;
};

/// A template's text with values in it: "Total {sum(kgD + kgI):2} kg".
class Phrase {
public:
    Phrase() = default;
    /// Throws Error when what stands between braces is malformed.
    explicit Phrase(const QString& text);

    bool isEmpty() const { return m_pieces.empty(); }
    QString render(const Scope& scope) const;

private:
    std::vector<std::function<QString(const Scope&)>> m_pieces;
};

} // namespace reports
