#include "lookup/ConsultaTabla.h"
#include "lookup/LikeSearch.h"
#include "lookup/LookupStatement.h"
#include "lookup/StatementEdits.h"
#include "support/PlantTest.h"

namespace {

const std::vector<MascaraConsulta> kMasks{
    {"", "X_KR_ARTICULOS", "|DESCRIPCION|PRECIO1|"}, {"", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|"},
    {"", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"}, {"", "MA_CONTACTOS", "|Nombre|Telefono|"},
    {"", "FILTRADA", "|a|b|", "a = 1 OR b = 2"},     {"", "UNA", "|a|"},
};

TEST(StatementEdits, AConditionJoinsTheStatementsOwn) {
    const std::pair<QString, QString> cases[] = {
        {"SELECT a FROM t ORDER BY a", "SELECT a FROM t WHERE x = 1 ORDER BY a"},
        {"SELECT a FROM t WHERE a = 1 or a = 2", "SELECT a FROM t WHERE (a = 1 or a = 2) AND x = 1"},
        {"SELECT a FROM t GROUP BY a ORDER BY a", "SELECT a FROM t WHERE x = 1 GROUP BY a ORDER BY a"},
        {"SELECT 'where', (SELECT 1 WHERE 1=1) FROM t", "SELECT 'where', (SELECT 1 WHERE 1=1) FROM t WHERE x = 1"},
        {"SELECT x FROM t UNION SELECT x FROM u ORDER BY x",
         "SELECT * FROM (SELECT x FROM t UNION SELECT x FROM u ) consulta WHERE x = 1 ORDER BY x"},
    };
    for (const auto& [statement, expected] : cases)
        EXPECT_EQ(narrowed(statement, "x = 1").simplified(), expected);

    EXPECT_TRUE(mentions("SELECT 1 FROM VT_MA_Articulos", "articulos"));
    EXPECT_FALSE(mentions("SELECT 1 FROM t WHERE a LIKE '%articulos%'", "articulos"));
    EXPECT_EQ(tableOf("SELECT fromage FROM X_KQ_TROPA with(nolock)"), "X_KQ_TROPA");
}

using LookupStatements = PlantTest;

TEST_F(LookupStatements, ComeFromTheRequestTheMaskOrTheTable) {
    exec("CREATE TABLE OTRA (ID int, CODIGO int, DESCRIPCION nvarchar(9), [order] int, FECHAHORA_GRABACION datetime)");
    exec("CREATE TABLE x_kq_mutuales (ID int, DESCRIPCION nvarchar(9), FECHAHORA_GRABACION datetime)");
    const QString suppliers = "SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES with(nolock) WHERE ";
    const std::pair<LookupRequest, QString> cases[] = {
        {{.Sql = "select x_kr_articulos.a FROM X_KR_ARTICULOS", .Where = " b = 'X_KR_ARTICULOS'"},
         "SELECT VT_MA_ARTICULOS.a FROM VT_MA_ARTICULOS WHERE b = 'X_KR_ARTICULOS'"},
        {{.Sql = "X_KR_ARTICULOS"},
         "SELECT TOP 1000 DESCRIPCION,PRECIO1 FROM VT_MA_ARTICULOS with(nolock) WHERE SUSPENDIDO = 0 "
         "ORDER BY DESCRIPCION"},
        {{.Sql = "vt_proveedores", .SentenciaOpcional = "select 1"},
         suppliers + "Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL"},
        {{.Sql = "VT_PROVEEDORES", .CampoBusqueda = "CODIGO", .Where = "where c = 1"},
         suppliers + "c = 1 ORDER BY CODIGO"},
        {{.Sql = "FILTRADA", .Where = "c = 1"},
         "SELECT TOP 1000 a,b FROM FILTRADA with(nolock) WHERE a = 1 OR b = 2 ORDER BY a"},
        {{.Sql = "UNA"}, "none"},
        {{.Sql = "UNA", .CampoBusqueda = "a"}, "SELECT TOP 1000 a FROM UNA with(nolock) ORDER BY a"},
        {{.Sql = "OTRA", .SentenciaOpcional = "select 1"}, "select 1"},
        {{.Sql = "x_ks_unidad"}, "SELECT TOP 1000 Descripcion,IdUnidad FROM x_ks_unidad ORDER BY IdUnidad"},
        {{.Sql = "OTRA", .Where = "c = 1"},
         "SELECT TOP 1000 [order],DESCRIPCION,CODIGO FROM OTRA WHERE c = 1 ORDER BY DESCRIPCION"},
        {{.Sql = "x_kq_mutuales"},
         "SELECT TOP 1000 FECHAHORA_GRABACION,DESCRIPCION,ID FROM x_kq_mutuales ORDER BY FECHAHORA_GRABACION"},
    };
    for (const auto& [request, expected] : cases)
        EXPECT_EQ(lookupStatement(request, kMasks).value_or("none").simplified(), expected);

    for (const auto& [setting, limit] : {std::pair{"250", 250}, {"0", 1000}, {"muchos", 1000}, {"2,5", 2}}) {
        setSetting("TopConsArt", setting);
        EXPECT_EQ(lookupRowLimit(), limit) << setting;
    }
}

TEST(LikeSearches, EachKindHasItsStatementAndKey) {
    const LikeSettings plain{.rowLimit = 9, .titles = {"1101", "2101"}};
    const LikeSettings rich{.rowLimit = 9, .stockColumns = true, .articleImages = true, .articleContains = true};
    const struct {
        LikeRequest request;
        const LikeSettings& settings;
        QString key;
        QString statement;
    } cases[] = {
        {{"VT_CLIENTESvs", " o'n ", false, "z = 1 OR z = 2"},
         plain,
         "CODIGO",
         "RAZON_SOCIAL,CODIGO FROM VT_CLIENTESvs with(nolock) WHERE (RAZON_SOCIAL LIKE '%o''n%' OR NUMERO_DOCUMENTO "
         "LIKE '%o''n%') AND (z = 1 OR z = 2) AND Dada_De_Baja = 0"},
        {{"VT_PROVEEDORES", "2101"},
         plain,
         "CODIGO",
         "RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES with(nolock) WHERE Dada_De_Baja = 0"},
        {{"VT_PROVEEDORES", "", false, "z = 1"},
         plain,
         "CODIGO",
         "RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES with(nolock) WHERE z = 1"},
        {{"MA_CONTACTOS"}, plain, "idContacto", "Nombre,Telefono,idContacto FROM MA_CONTACTOS with(nolock)"},
        {{"MAPINFO_LOCALIDADES", "x"},
         plain,
         "LOCALIDAD",
         "LOCALIDAD,PARTIDO,Cod_postal FROM MAPINFO_LOCALIDADES with(nolock) WHERE LOCALIDAD LIKE '%x%'"},
        {{"FILTRADA", " ", false, "z = 1"},
         plain,
         "a",
         "a,b FROM FILTRADA with(nolock) WHERE a LIKE '%%' AND (a = 1 OR b = 2) AND z = 1"},
        {{"X_KR_Articulos", "media res"},
         plain,
         "IDARTICULO",
         "X_KR_ARTICULOS.DESCRIPCION,X_KR_ARTICULOS.PRECIO1 FROM X_KR_Articulos with(nolock) "
         "WHERE X_KR_ARTICULOS.DESCRIPCION LIKE 'media res%'"},
        {{"STK_MA_ARTICULOS", "media res", false, "idlista = '1'"},
         rich,
         "IDARTICULO",
         "STK_MA_ARTICULOS.DESCRIPCION,X_KR_PRECIOS.PRECIO1,Deposito,Stock,PuntoPedido,STK_MA_ARTICULOS.RutaImagen "
         "FROM STK_MA_ARTICULOS with(nolock) LEFT OUTER JOIN X_KR_Precios ON STK_MA_ARTICULOS.IdArticulo = "
         "X_KR_Precios.IdArticulo WHERE STK_MA_ARTICULOS.DESCRIPCION LIKE '%media%res%' AND idlista = '1'"},
        {{"X_KR_ARTICULOS", "a b", true, "z = 1"},
         rich,
         "IDARTICULO",
         "X_KR_ARTICULOS.DESCRIPCION,X_KR_ARTICULOS.PRECIO1,RutaImagen FROM X_KR_ARTICULOS with(nolock) "
         "WHERE X_KR_ARTICULOS.IdArticulo LIKE '%a b%' AND SUSPENDIDO = 0"},
    };
    for (const auto& each : cases) {
        const LikeSearch search = planLikeSearch(each.request, kMasks, each.settings);
        EXPECT_FALSE(search.warning);
        EXPECT_EQ(search.lookup.value().Sql.simplified(), "SELECT TOP 9 " + each.statement);
        EXPECT_EQ(search.lookup.value().CampoDevuelto, each.key);
    }
    EXPECT_EQ(planLikeSearch({"X_KR_ARTICULOS", "x"}, {}, plain).lookup.value().Sql.simplified(),
              "SELECT TOP 9 * FROM X_KR_ARTICULOS with(nolock) WHERE DESCRIPCION LIKE 'x%'");
}

TEST(LikeSearches, ARecipientsIdentifierIsTakenApart) {
    const LikeResult result = likeResultOf({"ma_destinatarios"}, {"C001DEST-7          SUC 12"});
    EXPECT_EQ((QStringList{result.Extra3, result.Resultado, result.Extra1}), (QStringList{"C001", "DEST-7", "SUC 12"}));
}

TEST(DefaultLookups, KnowTheirTablesColumns) {
    const std::pair<QString, QString> cases[] = {
        {"X_KS_RUBROS", "X_KS_RUBROS|DESCRIPCION|IDRUBRO|"},
        {"X_KS_Cajas", "X_KS_Cajas|DESCRIPCION|IDCajas|"},
        {"x_ks_tecnicos", "x_ks_tecnicos|NOMBRE|IDtecnico|"},
        {"P_MA_Empresas", "P_MA_Empresas|NombreEmpresa|IDEmpresa|"},
        {"TA_Deposito", "TA_Deposito|DESCRIPCION|IDDeposito|"},
        {"ta_comprobantes", "VT_TA_Cpte|Descripcion|Codigo|"},
        {"TA_CONDIVA", "TA_CONDIVA|DESCRIPCION|CODIGO|DESCRIPCION"},
        {"MA_CLIENTES", "MA_CLIENTES|Razon_Social|Codigo|Codigo_sucursal"},
        {"MA_CUENTAS", "MA_CUENTAS|Descripcion|Codigo|Descripcion"},
        {"X_KS_FAMILIAS", "X_KS_FAMILIAS|mine|own|"},
    };
    for (const auto& [table, expected] : cases) {
        const TableLookup lookup = defaultLookupOf({table, "mine", "own"});
        EXPECT_EQ((QStringList{lookup.table, lookup.shown, lookup.key, lookup.extra}.join(u'|')), expected);
    }
}

} // namespace
