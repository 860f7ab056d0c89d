#include "support/WorkbookReader.h"

#include <QProcess>
#include <QXmlStreamReader>

#include <algorithm>
#include <stdexcept>

namespace {

using Cell = WorkbookReader::Cell;

/// Empty when the archive has no such member.
QByteArray member(const QString& path, const QString& name) {
    QProcess unzip;
    unzip.start("unzip", {"-p", path, name});
    unzip.waitForFinished(-1);
    return unzip.readAllStandardOutput();
}

/// Calls `visit` at every opening tag of a part, which must be well formed.
template <class Visit>
void walk(const QByteArray& part, Visit visit) {
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            visit(xml, xml.name().toString());
    }
    if (xml.hasError())
        throw std::runtime_error("not a workbook: " + xml.errorString().toStdString());
}

QString attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toString();
}

/// The look of each cell style, by its index.
QList<Cell> readStyles(const QByteArray& part) {
    QMap<int, QString> formats{{2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {49, "@"}};
    QList<Cell> fonts;
    QStringList fills;
    QList<bool> borders;
    QList<Cell> styles;
    QString section;
    walk(part, [&](QXmlStreamReader& xml, const QString& tag) {
        if (tag == "fonts" || tag == "fills" || tag == "borders" || tag.endsWith("Xfs"))
            section = tag;
        else if (tag == "numFmt")
            formats[attribute(xml, "numFmtId").toInt()] = attribute(xml, "formatCode");
        else if (tag == "font")
            fonts.append(Cell{});
        else if (tag == "b")
            fonts.last().bold = true;
        else if (tag == "color" && section == "fonts")
            fonts.last().colour = attribute(xml, "rgb").right(6);
        else if (tag == "fill")
            fills.append(QString());
        else if (tag == "fgColor")
            fills.last() = attribute(xml, "rgb").right(6);
        else if (tag == "left")
            borders.append(!attribute(xml, "style").isEmpty());
        else if (tag == "xf" && section == "cellXfs") {
            Cell style = fonts.value(attribute(xml, "fontId").toInt());
            style.format = formats.value(attribute(xml, "numFmtId").toInt());
            style.fill = fills.value(attribute(xml, "fillId").toInt());
            style.border = borders.value(attribute(xml, "borderId").toInt());
            styles.append(style);
        } else if (tag == "alignment" && section == "cellXfs" && !styles.isEmpty())
            styles.last().wraps = attribute(xml, "wrapText") == "1";
    });
    return styles;
}

QStringList readSharedStrings(const QByteArray& part) {
    QStringList strings;
    if (!part.isEmpty()) {
        walk(part, [&](QXmlStreamReader& xml, const QString& tag) {
            if (tag == "si")
                strings.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        });
    }
    return strings;
}

void readContent(QXmlStreamReader& xml, const QStringList& sharedStrings, Cell& cell) {
    using Kind = WorkbookReader::Kind;
    const bool shared = attribute(xml, "t") == "s";
    while (xml.readNextStartElement()) {
        const QString tag = xml.name().toString();
        const QString content = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (tag == "f") {
            cell.kind = Kind::Formula;
            cell.text = content;
        } else if (tag == "is" || shared) {
            cell.kind = Kind::Text;
            cell.text = shared ? sharedStrings.value(content.toInt()) : content;
        } else {
            cell.kind = cell.kind == Kind::Formula ? Kind::Formula : Kind::Number;
            cell.number = content.toDouble();
        }
    }
}

int columnOf(const QString& reference) {
    int column = 0;
    for (const QChar c : reference) {
        if (c.isLetter())
            column = column * 26 + c.unicode() - 'A' + 1;
    }
    return column;
}

QString lettersOf(int column) {
    return column == 0 ? QString() : lettersOf((column - 1) / 26) + QChar('A' + (column - 1) % 26);
}

} // namespace

QDateTime WorkbookReader::Cell::dateTime() const {
    const qint64 seconds = qRound64(number * 86400);
    return {QDate(1899, 12, 30).addDays(seconds / 86400), QTime(0, 0).addSecs(int(seconds % 86400))};
}

WorkbookReader::WorkbookReader(const QString& path) {
    walk(member(path, "xl/workbook.xml"),
         [this](QXmlStreamReader&, const QString& tag) { m_sheetCount += tag == "sheet" ? 1 : 0; });
    const QList<Cell> styles = readStyles(member(path, "xl/styles.xml"));
    const QStringList sharedStrings = readSharedStrings(member(path, "xl/sharedStrings.xml"));

    walk(member(path, "xl/worksheets/sheet1.xml"), [&](QXmlStreamReader& xml, const QString& tag) {
        if (tag == "col") {
            constexpr double kPadding = 5.0 / 7; // a stored width includes five pixels of margin
            for (int c = attribute(xml, "min").toInt(); c <= attribute(xml, "max").toInt(); ++c) {
                if (attribute(xml, "customWidth") == "1")
                    m_widths[c] = attribute(xml, "width").toDouble() - kPadding;
            }
        } else if (tag == "row") {
            m_lastRow = attribute(xml, "r").toInt();
        } else if (tag == "c") {
            const QString reference = attribute(xml, "r");
            Cell cell = styles.value(attribute(xml, "s").toInt());
            readContent(xml, sharedStrings, cell);
            m_cells[reference] = cell;
            m_lastColumn = std::max(m_lastColumn, columnOf(reference));
        }
    });
}

QString WorkbookReader::row(int number) const {
    QStringList shown;
    for (int column = 1; column <= m_lastColumn; ++column) {
        const Cell c = cell(lettersOf(column) + QString::number(number));
        shown << (c.kind == Kind::Text      ? "'" + c.text + "'"
                  : c.kind == Kind::Number  ? QString::number(c.number, 'g', 15)
                  : c.kind == Kind::Formula ? "=" + c.text
                                            : QString());
    }
    return shown.join('|');
}
