#include "app/HeadCounts.h"

#include "platform/text/Regional.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr QChar kSeparator = u',';
constexpr auto kLineEnd = "\r\n";
constexpr int kFields = 4;

/// A comma in a count would make a fifth field.
QString storedCount(const QString& typed) {
    return typed.contains(kSeparator) ? countOf(typed).toString() : typed.trimmed();
}

} // namespace

Currency HeadCount::headsReceived() const {
    return countOf(received);
}

Currency HeadCount::headsForSlaughter() const {
    return countOf(forSlaughter);
}

Currency countOf(QStringView text) {
    static const QRegularExpression number(R"(^\s*[-+]?[0-9]*\.?[0-9]*)");
    return regional::leadingNumber(number.match(text.toString()).captured());
}

HeadCount readHeadCount(const QString& line) {
    const QStringList fields = line.split(kSeparator);
    const auto field = [&](int index) { return fields.value(index).trimmed(); };
    return {field(0), field(1), field(2), field(3)};
}

HeadCounts readHeadCounts(const QString& DetalleIngreso) {
    HeadCounts counts;
    for (const QString& line : DetalleIngreso.split(kLineEnd)) {
        if (line.count(kSeparator) == kFields - 1)
            counts.push_back(readHeadCount(line));
    }
    return counts;
}

QString writeHeadCounts(const HeadCounts& counts) {
    QString text;
    for (const HeadCount& count : counts) {
        if (count.headsReceived() <= 0)
            continue;
        const QStringList fields{count.species.trimmed(), count.category.trimmed(), storedCount(count.received),
                                 storedCount(count.forSlaughter)};
        text += fields.join(kSeparator) + kLineEnd;
    }
    return text;
}
