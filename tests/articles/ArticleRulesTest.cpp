#include "articles/CodeTables.h"
#include "articles/Numbering.h"
#include "articles/Prices.h"
#include "lookup/ArticleCodes.h"
#include "support/PlantTest.h"

namespace {

using namespace articles;

class ArticleRules : public PlantTest {};

Currency amount(const char* text) {
    return Currency::fromString(QString(text)).value();
}

TEST_F(ArticleRules, PriceAndUtilityFollowFromEachOther) {
    setSetting("CantidadDecimales", "2");
    EXPECT_EQ(priceOf(10, 21, Currency(21)), amount("14.641"));
    EXPECT_EQ(priceOf(10, 21, std::nullopt), amount("12.1"));
    EXPECT_EQ(priceOf(0, 21, Currency(21)), 0);
    EXPECT_EQ(utilityOf(10, amount("14.64"), Currency(21)), amount("20.99"));
    EXPECT_EQ(utilityOf(80, 121, Currency(21)), 25);
    EXPECT_EQ(utilityOf(110, 121, Currency(21)), 0);
    EXPECT_EQ(utilityOf(0, 121, std::nullopt), 0);
}

TEST_F(ArticleRules, ANewArticleTakesTheNextNumericCode) {
    const std::pair<QStringList, const char*> cases[] = {
        {{}, "1"},
        {{"99", "7"}, "100"},
        {{"00099"}, "00100"},
        {{"5", "1e9"}, "6"},
        {{"2", "3", "5", "9999999"}, "4"},
        {{"2", "3", "7790000000001"}, "4"},
    };
    for (const auto& [codes, next] : cases) {
        exec("DELETE FROM X_KR_ARTICULOS WHERE LEFT(IdArticulo, 1) = ' '");
        for (const QString& code : codes)
            exec("INSERT INTO X_KR_ARTICULOS (IdArticulo) VALUES (?)", code.rightJustified(25));
        EXPECT_EQ(nextArticleCode(), storedArticleCode(next)) << codes.join(' ').toStdString();
    }
    // Stored without padding, these are no part of the maximum and yet take the number.
    exec("DELETE FROM X_KR_ARTICULOS; INSERT INTO X_KR_ARTICULOS (IdArticulo) VALUES ('1'), ('2')");
    EXPECT_EQ(nextArticleCode(), storedArticleCode("3"));
}

TEST_F(ArticleRules, ANewDescriptionTakesTheNextFreeCodeOfItsTable) {
    const std::pair<QStringList, const char*> cases[] = {
        {{}, "1000"},
        {{"1000", "B   "}, "1001"},
        {{"1999"}, "2000"},
        {{"  12", "1000"}, " 013"},
        {{" 999", " AB ", "1A2B", "1004"}, "1005"},
        {{"12", "1003", "1004"}, "1005"},
        {{"1999", "2999", "3999", "4999", "5999", "6999", "7999", "8999", "9999", "A999"}, "B001"},
    };
    for (const auto& [codes, next] : cases) {
        exec("DELETE FROM X_KS_TIPOARTICULO");
        for (const QString& code : codes)
            exec("INSERT INTO X_KS_TIPOARTICULO (IdTipo, Descripcion) VALUES (?, 'OTRO')", code);
        const CodeEntry expected{next, "PAN DE CAMPO GRANDE"};
        EXPECT_EQ(ElCodigo("X_KS_TipoArticulo", "PAN 'DE' CAMPO, \"GRANDE\""), expected) << next;
        EXPECT_EQ(ElCodigo("X_KS_TipoArticulo", "pan de campo grande").code, next);
        EXPECT_EQ(rows("X_KS_TIPOARTICULO"), codes.size() + 1);
    }
}

TEST_F(ArticleRules, AnEntryThatCannotBeAddedHasNoCode) {
    for (const QChar lead : QString("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        exec("INSERT INTO X_KS_UNIDAD (IdUnidad) VALUES (?)", QString(lead + QString("999")));
    const int units = rows("X_KS_UNIDAD");
    boxes.expect("No quedan codigos libres");
    EXPECT_EQ(ElCodigo("x_ks_unidad", "CAJA").code, "");
    EXPECT_EQ(rows("X_KS_UNIDAD"), units);

    exec("DELETE FROM X_KS_FAMILIAS");
    refuseInsertsInto("X_KS_FAMILIAS");
    boxes.expect("");
    EXPECT_EQ(ElCodigo("x_ks_familias", "CARNESÿVACUNO").code, "");
}

TEST_F(ArticleRules, FamiliesNestByPrefixAndListsCountOn) {
    exec("DELETE FROM X_KS_FAMILIAS; INSERT INTO X_KS_FAMILIAS VALUES ('  01', 'CARNES')");
    const std::tuple<const char*, const char*, QString> calls[] = {
        {"x_ks_familias", "CARNES ÿ VACUNO", "0101"},
        {"x_ks_familias", "CARNES ÿ OVINO", "0102"},
        {"x_ks_familias", "VACUNO", "02"},
        {"x_ks_familias", "AVES ÿ POLLO ÿ", "0301"},
        {"x_ks_familias", "ÿ VACUNO", "0101"},
        {"Color", "ROJO", storedArticleCode("1")},
        {"color", " AZUL ", storedArticleCode("2")},
        {"Color", "ROJO", storedArticleCode("1")},
        {"Talle", "XL", storedArticleCode("1")},
        {"Talle", " ", ""},
        {"Sexo", "masculino", "M"},
        {"Sexo", "", "F"},
        {"Sexo", "Derecha", "D"},
        {"Sexo", "X", "U"},
        {"TA_USUARIOS", "admin", ""},
    };
    for (const auto& [table, description, code] : calls)
        EXPECT_EQ(ElCodigo(table, description).code, code) << table << ' ' << description;
    EXPECT_EQ(lines("SELECT VALOR, Descripcion FROM TA_CONFIGURACION WHERE CLAVE = 'COLOR_ART_AZUL'"),
              QStringList{"AZUL|2"});
}

} // namespace
