#include "lookup/AccountSearch.h"
#include "lookup/ArticleCodes.h"
#include "lookup/Cuit.h"
#include "lookup/ExisteArticulo.h"
#include "support/PlantTest.h"
#include "support/WatchedDriver.h"

namespace {

class Resolvers : public PlantTest {
protected:
    void addAccount(const QString& code, const Value& view, const QString& optionalCode, const QString& document = {}) {
        exec("INSERT INTO MA_CUENTAS (CODIGO, CodigoOpcional, DESCRIPCION, TIPOVISTA) VALUES (?, ?, ?, ?)", code,
             optionalCode, "Cuenta " + code, view);
        exec("INSERT INTO MA_CUENTASADIC (CODIGO, NUMERO_DOCUMENTO) VALUES (?, ?)", code, document);
    }

    void addArticle(const QString& id, const char* column, const QString& code) {
        exec("INSERT INTO X_KR_ARTICULOS (IdArticulo, IdUnidad, CuentaProveedor, ?) VALUES (?, 'KG', '2101', ?)",
             sql::Raw{column}, storedArticleCode(id), code);
    }
};

TEST_F(Resolvers, FindAPartyByCodeOptionalCodeOrBranch) {
    addAccount("21010001", "PR", "PAZ");
    exec("CREATE TABLE ma_cuentassuc (CODIGO nvarchar(15), SUCURSAL int); INSERT INTO ma_cuentassuc VALUES ('7', 2)");

    EXPECT_EQ(ExisteCliPro("VT_PROVEEDORES", " 21010001 ").value().row["razon_social"].toText(), "Cuenta 21010001");
    EXPECT_EQ(ExisteCliPro("VT_PROVEEDORES", "paz").value().Codigo, "21010001");
    EXPECT_TRUE(ExisteCliPro("MA_CUENTASSUC", "21010001"));
    EXPECT_FALSE(ExisteCliPro("VT_CLIENTES", "21010001"));
    EXPECT_FALSE(ExisteCliPro("VT_PROVEEDORES", "x' OR '1'='1"));
    addAccount("21010002", "PR", "");
    EXPECT_FALSE(ExisteCliPro("VT_PROVEEDORES", " ") || ExisteCuenta(""));
    EXPECT_TRUE(ExisteCliPro("VT_CLIENTES", " 7 ", 2));
    EXPECT_FALSE(ExisteCliPro("VT_CLIENTES", "7", 3));
}

TEST_F(Resolvers, AnUnmarkedAccountUnderTheCustomersTitleBecomesACustomer) {
    addAccount("11010001", {}, "A");
    addAccount("11010002", {}, "B");
    addAccount("21010001", {}, "C");

    EXPECT_FALSE(ExisteCliPro("VT_PROVEEDORES", "11010002"));
    EXPECT_FALSE(ExisteCliPro("VT_CLIENTES", "21010001"));
    EXPECT_TRUE(ExisteCliPro("VT_CLIENTES", "11010001"));
    refuseUpdatesOf("MA_CUENTAS");
    EXPECT_FALSE(ExisteCliPro("VT_CLIENTES", "11010002"));
    EXPECT_EQ(lines("SELECT CODIGO FROM MA_CUENTAS WHERE TIPOVISTA = 'CL'"), QStringList{"11010001"});
}

TEST_F(Resolvers, FindAnAccountByDocumentHoweverItIsPunctuated) {
    addAccount("21010001", "PR", "", "");
    addAccount("21010002", "PR", "", "20123456786");
    addAccount("21010003", "PR", "", "30-71234567-1");
    addAccount("21010004", "PR", "", "12.345.6");
    const std::pair<QString, QString> cases[] = {{"20-12345678-6", "21010002"},
                                                 {"30712345671", "21010003"},
                                                 {"30/71234567/1", "21010003"},
                                                 {"123456", ""},
                                                 {"-.", ""}};
    for (const auto& [typed, code] : cases)
        EXPECT_EQ(BuscaCuentaPorDocumento(typed, Party::Supplier), code) << typed.toStdString();
    EXPECT_EQ(BuscaCuentaPorDocumento("20123456786", Party::Customer), "");
}

TEST_F(Resolvers, TheChartOfAccountsIsSearchedInTheOrderAskedFor) {
    addAccount("100", {}, "200");
    addAccount("200", {}, "X");
    EXPECT_EQ(ExisteCuenta("200").value().Codigo, "200");
    EXPECT_EQ(ExisteCuenta("200", FirstBy::OptionalCode).value().Codigo, "100");
    EXPECT_TRUE(ExisteCuenta("X").value().byOptionalCode);
    EXPECT_TRUE(ExisteCuenta("100", FirstBy::OptionalCode));
    EXPECT_FALSE(ExisteCuenta("300"));
}

TEST_F(Resolvers, TheGeneralExistenceTestTakesAValueOrACondition) {
    EXPECT_TRUE(ExisteEnTablaGlobal("TA_ESTADOS", "CODIGO", "1"));
    EXPECT_FALSE(ExisteEnTablaGlobal("TA_ESTADOS", "CODIGO", " 1"));
    EXPECT_TRUE(ExisteEnTablaGlobal("TA_ESTADOS", " where DESCRIPCION = 'Chaco'"));
    EXPECT_TRUE(ExisteEnTablaGlobal("TA_ESTADOS", "DESCRIPCION <> ' WHERE '"));
    boxes.expect("Aviso al Operador", Answer::Retry);
    boxes.expect("NO_EXISTE", Answer::Abort);
    EXPECT_FALSE(ExisteEnTablaGlobal("NO_EXISTE", "1 = 1"));
}

TEST_F(Resolvers, OnlyACuitOrCuilMustHaveItsCheckDigit) {
    exec("INSERT INTO TA_TIPODOCUMENTO VALUES ('   0', ' c.u.i.l. ')");
    EXPECT_EQ(TipoDocumentoCuit(), "1");
    for (const char* good : {"20123456786", "20-12345678-6", "20.12345678/ 6"})
        EXPECT_TRUE(ValidaCuit(good, "1")) << good;
    for (const char* bad : {"", "20123456787", "201234567860", "2012345678", "ABCDEFGHIJK", "20_12345678_6"})
        EXPECT_FALSE(ValidaCuit(bad, "0")) << bad;
    EXPECT_TRUE(ValidaCuit("", "3"));
    EXPECT_TRUE(ValidaCuit("1", "99"));
}

TEST_F(Resolvers, AnArticleIsFoundByAnyOfItsCodes) {
    addArticle("456", "CodigoBarra", storedArticleCode("7790001"));
    addArticle("7790001", "CodigoBarra", "");
    addArticle("CAJA", "CODIGOBARRA3", storedArticleCode("2000000000015"));
    addArticle("PROV", "CodigoArtProveedor", storedArticleCode("77"));
    addArticle("PUNTO", "CodigoArtProveedor", "12.345");
    exec("INSERT INTO X_KR_PRECIOS (IdLista, TipoLista, IdArticulo, IDARTICULOPROVEEDOR) VALUES ('   2', 'C', ?, ?)",
         storedArticleCode("456"), storedArticleCode("77"));
    const std::pair<ArticleRequest, QString> cases[] = {
        {{"no"}, "NO"},
        {{"7790001"}, "7790001"},
        {{"-2000000000015", true}, "CAJA"},
        {{"3*-2000000000015"}, ""},
        {{"0*456"}, ""},
        {{"12*"}, ""},
        {{"  "}, ""},
        {{"12A456"}, ""},
        {{"77"}, ""},
        {{"77", false, "2101"}, "PROV"},
        {{"77", false, "2101", "2"}, "456"},
        {{"77", false, "2101", "3"}, "PROV"},
        {{"12.345", false, "2101"}, "PUNTO"},
    };
    for (const auto& [request, id] : cases) {
        const ArticleResult article = ExisteArticulo(request);
        EXPECT_EQ(article ? article.Codigo.trimmed() : QString(), id) << request.Codigo.toStdString();
    }

    setSetting("AsignacionAutomaticaDeLoteING", "SI");
    const ArticleResult article = ExisteArticulo({"2,5*12a456"});
    EXPECT_EQ(article.Codigo, storedArticleCode("456"));
    EXPECT_EQ(article.Cantidad, Currency::fromString(u"2.5"));
    EXPECT_EQ(article.Lote, "12");
    EXPECT_EQ(article.UdBase, "KG");
    EXPECT_EQ(ExisteArticulo({"VA"}).Descripcion, "VACA");
}

TEST_F(Resolvers, AnArticleSearchThatFailsInsideATransactionThrowsForItsOwnerToTell) {
    gBase().gCnn.setDriverFactory(WatchedDriver::factory([](const QString& batch) -> std::optional<BatchResult> {
        if (!batch.contains("FROM X_KR_ARTICULOS"))
            return std::nullopt;
        return BatchResult{.results = {}, .errors = {{errors::kBadStatement, "sin lectura", "42000", 208}}};
    }));
    ASSERT_TRUE(gBase().ReintentaConectar());
    boxes.tolerateOthers();
    EXPECT_FALSE(ExisteArticulo({"VA"}));
    const size_t shown = boxes.shown().size();
    EXPECT_GT(shown, 0U);

    const Transaction transaction = gBase().transaction();
    EXPECT_THROW(ExisteArticulo({"VA"}), Error);
    EXPECT_EQ(boxes.shown().size(), shown);
}

} // namespace
