#include "lookup/ListFiller.h"

#include "app/Settings.h"
#include "lookup/StatementEdits.h"
#include "platform/forms/Units.h"
#include "platform/text/Codes.h"

#include <QRegularExpression>

namespace {

// In characters.
constexpr int kNumberWidth = 12;
constexpr int kDateWidth = 13;
constexpr int kWidestColumn = 60;
constexpr int kWidening = 10;

constexpr int kTallestPicturePixels = 80;

bool isNumeric(const Field& field) {
    return field.Type == FieldType::Money || field.Type == FieldType::Numeric || field.Type == FieldType::Integer ||
           sameText(field.Name, u"idPlanillaMatanza");
}

int charactersOf(const Field& field) {
    if (isNumeric(field) || sameText(field.Name, u"idtropa"))
        return kNumberWidth;
    if (field.isDate())
        return kDateWidth;
    return field.DefinedSize > 0 ? std::min(field.DefinedSize, kWidestColumn) : kWidestColumn;
}

QString cellText(const QString& text, const ListColumn& column, bool isFirst) {
    if (column.numeric)
        return text.trimmed().rightJustified(kNumberWidth);
    return isFirst ? text.trimmed() : Utilidades::FormatoCodigo(text);
}

bool isAmong(const QString& value, const QStringList& values) {
    return std::ranges::any_of(values, [&](const QString& each) { return sameCode(each, value); });
}

void paintRow(LookupList& list, int row, const QColor& colour) {
    for (int column = 1; column < list.Cols(); ++column)
        list.setCellForeColor(row, column, colour);
}

} // namespace

ListFiller::ListFiller(const LookupRequest& request, LookupSettings settings)
    : m_request(request), m_settings(std::move(settings)), m_articles(mentions(request.Sql, "articulos")),
      m_namesPrices(mentions(request.Sql, "X_KR_ARTICULOS") || mentions(request.Sql, "STK_MA_ARTICULOS")),
      m_thumbnails(m_articles ? Thumbnails::ifEnabled() : std::nullopt) {}

void ListFiller::fill(LookupList& list, Recordset rows) {
    Leer(list, rows, Encolumnar(list, rows));
}

std::vector<int> ListFiller::Encolumnar(LookupList& list, const Recordset& rows) const {
    std::vector<ListColumn> columns;
    std::vector<int> fields;
    int position = 0;
    for (const Field& field : rows.Fields()) {
        if (!showsPictures() || !sameText(field.Name, u"RutaImagen")) {
            columns.push_back(columnFor(field));
            fields.push_back(position);
        }
        ++position;
    }
    list.setColumns(std::move(columns), m_request.Checks);
    return fields;
}

ListColumn ListFiller::columnFor(const Field& field) const {
    static const QRegularExpression price("^PRECIO[1-8]$", QRegularExpression::CaseInsensitiveOption);
    ListColumn column{field.Name, field.Name, charactersOf(field), isNumeric(field), field.isDate()};
    if (m_namesPrices && price.match(field.Name).hasMatch())
        column.heading = Cfg("NOM_PCLASE" + field.Name.right(1));
    if (!m_namesPrices && m_request.ValoresDefault == "@10")
        column.characters += kWidening;
    return column;
}

void ListFiller::Leer(LookupList& list, Recordset& rows, const std::vector<int>& fields) {
    const QStringList preTicked = m_request.ValoresDefault.split(u'|', Qt::SkipEmptyParts);
    const auto returned = m_request.Checks ? rows.findField(m_request.CampoDevuelto) : std::nullopt;
    const auto article = showsPictures() ? rows.findField("IdArticulo") : std::nullopt;
    const auto stock = m_articles && m_settings.MuestraStock ? rows.findField("Stock") : std::nullopt;
    const auto reorderPoint = rows.findField("PUNTOPEDIDO");
    int tallest = 0;
    // A date column is as wide as a day; one whose values carry an hour as well is widened to show it.
    std::vector<bool> withHours(fields.size());

    for (const Recordset& record : rows) {
        const QString articleId = article ? record[*article].toText().trimmed() : QString();
        if (article && articleId.isEmpty())
            continue;
        QStringList cells;
        cells.reserve(std::ssize(fields) + 1);
        for (size_t column = 0; column < fields.size(); ++column) {
            const ListColumn& shown = list.columns()[column];
            cells << cellText(record[fields[column]].toText(), shown, column == 0);
            if (shown.date && cells.last().size() > shown.characters)
                withHours[column] = true;
        }
        const int row = list.append(std::move(cells), returned && isAmong(record[*returned].toText(), preTicked));

        if (stock && reorderPoint)
            paintRow(list, row,
                     stockColour(m_settings, record[*stock].toCurrency(), record[*reorderPoint].toCurrency()));
        if (const QPixmap picture = article && m_thumbnails ? m_thumbnails->of(articleId) : QPixmap();
            !picture.isNull()) {
            list.setCellPicture(row, 1, picture);
            tallest = std::max(tallest, picture.height());
        }
    }
    list.setRowHeight(forms::toTwips(std::min(tallest, kTallestPicturePixels)));
    for (size_t column = 0; column < withHours.size(); ++column) {
        if (withHours[column])
            list.fitColumn(static_cast<int>(column) + 1);
    }
}
