#include "platform/text/Codes.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Error.h"
#include "platform/text/Regional.h"
#include "support/Printers.h"

#include <limits>

using namespace regional;
using namespace Utilidades;

TEST(Currency, TiesGoToTheEvenNeighbour) {
    EXPECT_EQ((1234.5_kg).toInteger(), 1234);
    EXPECT_EQ((-1235.5_kg).toInteger(), -1236);
    EXPECT_EQ((0.125_kg).rounded(2), 0.12_kg);
    EXPECT_EQ(0.0005_kg * 0.5_kg, 0.0002_kg);
    EXPECT_EQ(Currency(2) / 3, 0.6667_kg);
    EXPECT_EQ(Currency::fromString(u"0.00025"), 0.0002_kg);
    EXPECT_EQ(Currency::fromString(u"0.000250001"), 0.0003_kg);
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2), 0.3_kg);
    EXPECT_EQ((-0.05_kg).toString(), "-0.05");
}

TEST(Currency, NeverWrapsAround) {
    const auto largest = Currency::fromUnits(std::numeric_limits<qint64>::max());
    EXPECT_THROW(largest + 0.0001_kg, Error);
    EXPECT_THROW(largest * 2, Error);
    EXPECT_THROW(Currency(1) / 0, Error);
    EXPECT_THROW(Currency::fromDouble(1e15), Error);
    EXPECT_THROW(ANumero(QString(60, u'9')), Error);
    EXPECT_THROW(AEntero(u"3000000000"), Error);
    EXPECT_FALSE(parseNumber(QString(60, u'9')));
}

TEST(Regional, ReadsNumbers) {
    const struct {
        QString text;
        Currency leading;
        bool whole;
    } cases[] = {
        {" 12,5 ", 12.5_kg, true},
        {"1.234", 1.234_kg, true},
        {"-1.234,50", -1234.5_kg, true},
        {"1,234.50", 1234.5_kg, true},
        {"1.234.567", 1234567, true},
        {"1.234,567", 1234.567_kg, true},
        {",5", 0.5_kg, true},
        {"007", 7, true},
        {"12 kg", 12, false},
        {"1.2.3", 1.2_kg, false},
        {"1e5", 1, false},
        {"5/3/2024", 0, false},
        {"10:30", 0, false},
        {"-", 0, false},
        {"", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ANumero(c.text), c.leading) << c.text;
        EXPECT_EQ(parseNumber(c.text), c.whole ? std::optional(c.leading) : std::nullopt) << c.text;
    }
}

TEST(Regional, WritesNumbers) {
    EXPECT_EQ(formatNumber(-1234567.565_kg, 2, Grouping::Thousands), "-1.234.567,56");
    EXPECT_EQ(formatNumber(1235.5_kg, 0), "1236");
    EXPECT_EQ(formatNumber(-0.001_kg, 2), "0,00");
    EXPECT_EQ(formatNumber(0.5_kg, 6), "0,500000");
    EXPECT_EQ(formatNumber(12.5_kg), "12,5");
}

TEST(Regional, DatesAreDayFirst) {
    EXPECT_EQ(parseDate(u"5/3/49"), QDate(2049, 3, 5));
    EXPECT_EQ(parseDate(u"05-03-50"), QDate(1950, 3, 5));
    EXPECT_EQ(parseDateTime(u"2024-03-05T14:30:09.120"), QDateTime({2024, 3, 5}, {14, 30, 9}));
    for (const QString bad : {"31/02/2025", "3/13/2025", "5/3", "5/3/202", "5/3/2024 25:00", "5/3/2024'--", ""})
        EXPECT_FALSE(parseDate(bad)) << bad;
    EXPECT_EQ(formatDateTime({2024, 3, 5}, {0, 0}), "05/03/2024");
    EXPECT_EQ(formatDateTime({2024, 3, 5}, {7, 5}), "05/03/2024 07:05:00");
}

TEST(Codes, AreAlignedByWhatTheyHold) {
    EXPECT_EQ(FormatoCodigo("01 "), "  01");
    EXPECT_EQ(FormatoCodigo(" B"), "B   ");
    EXPECT_EQ(FormatoCodigo("123456"), "123456");
    EXPECT_EQ(AjustarTexto("-1,5", 6), "  -1,5");
    EXPECT_EQ(AjustarTexto("Factura", 1), "F");
}

TEST(Cp1252, KeepsEveryByte) {
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(cp1252::encode(cp1252::decode(all)), all);
    EXPECT_EQ(cp1252::encode(u"€ÑЖ"), "\x80\xD1?");
}
