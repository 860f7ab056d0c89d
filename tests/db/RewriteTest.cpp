#include "FakeServer.h"
#include "db/ObjectNames.h"
#include "db/OracleRewrite.h"
#include "db/RestrictedViews.h"
#include "platform/data/Sql.h"
#include "platform/tsql/Dates.h"
#include "platform/tsql/Scanner.h"

using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

struct Rewriting {
    const char* given;
    /// Null when the text must stay as it is.
    const char* expected = nullptr;
};

void check(const std::function<QString(const QString&)>& rewrite, std::initializer_list<Rewriting> cases) {
    for (const Rewriting& row : cases)
        EXPECT_EQ(rewrite(row.given), row.expected ? row.expected : row.given);
}

TEST(OracleRewrite, LimitsRowsAfterSortingAndGrouping) {
    check(rewriteForOracle,
          {{"SELECT TOP 1 * FROM T", "SELECT  * FROM T  WHERE ROWNUM <= 1  "},
           {"SELECT TOP 2 stop FROM T WHERE X = 1", "SELECT  stop FROM T WHERE X = 1  AND ROWNUM <= 2  "},
           {"SELECT TOP 10 * FROM T WHERE X = 1 ORDER BY Y",
            "SELECT * FROM (SELECT * FROM T WHERE X = 1 ORDER BY Y) WHERE ROWNUM <= 10"},
           {"SELECT TOP 1 MAX(A) FROM T", "SELECT * FROM (SELECT MAX(A) FROM T) WHERE ROWNUM <= 1"},
           {"SELECT DISTINCT TOP 3 A FROM T", "SELECT * FROM (SELECT DISTINCT A FROM T) WHERE ROWNUM <= 3"},
           {"SELECT TOP 1 A FROM T WHERE A=1 OR B=2",
            "SELECT * FROM (SELECT A FROM T WHERE A=1 OR B=2) WHERE ROWNUM <= 1"},
           {"SELECT TOP 5 A FROM T WHERE A NOT IN (SELECT TOP 20 A FROM T ORDER BY A) ORDER BY A",
            "SELECT * FROM (SELECT A FROM T WHERE A NOT IN (SELECT * FROM (SELECT A FROM T ORDER BY A) WHERE ROWNUM <= "
            "20) ORDER BY A) WHERE ROWNUM <= 5"},
           {"SELECT TOP 100 PERCENT A FROM T ORDER BY A", "SELECT A FROM T ORDER BY A"},
           {"SELECT laptop FROM T"}});
}

TEST(OracleRewrite, TranslatesDatesFunctionsAndNames) {
    check(rewriteForOracle,
          {{"len", "LENGTH"},
           {"SET A = '' WHERE A = '' AND B='' AND C >= ''", "SET A = '' WHERE A  IS NULL  AND B IS NULL  AND C >= ''"},
           {"UPDATE T SET t.A = '', B = CASE WHEN C = '' THEN 1 END",
            "UPDATE T SET t.A = '', B = CASE WHEN C  IS NULL  THEN 1 END"},
           {"SELECT SUM(CASE WHEN (a.K <> '' OR K IS NULL) THEN 1 END) FROM T a JOIN U ON U.V = ''",
            "SELECT SUM(CASE WHEN (a.K  IS NOT NULL  OR K IS NULL) THEN 1 END) FROM T a JOIN U ON U.V  IS NULL "},
           {"WHERE Charindex('a,b', ISNULL([Mi campo], 'x'), 2) > LEN (A)",
            "WHERE InStr(NVL(\"Mi campo\", 'x'),'a,b',2) > LENGTH(A)"},
           {"CONVERT(NVARCHAR, ISNULL(F, G), 103), CONVERT(INT,SUBSTRING(A, 1, 103))",
            "TO_CHAR(NVL(F, G),'DD/MM/YYYY'), TO_NUMBER(SUBSTR(A, 1, 103))"},
           {"select  getDate() as fecha", "select  SYSDATE as fecha FROM DUAL"},
           {"INSERT INTO T (A) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM T WITH (UPDLOCK, HOLDLOCK) WHERE A = 1)",
            "INSERT INTO T (A) SELECT 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM T  WHERE A = 1)"},
           {"SELECT A FROM T with(nolock) WHERE B = 1", "SELECT A FROM T  WHERE B = 1"},
           {"SET A = 'select top 1 [x] len(a) where b = '''' getDate()'"}});
    EXPECT_THROW(rewriteForOracle("SET A = 'abierto"), Error);
}

// A remark or a guide number that looks like a date is stored and compared as the text it is; what the program writes
// as a date keeps its milliseconds; and an exact comparison stays binary under any NLS_COMP and NLS_SORT.
TEST(OracleRewrite, KeepsTextsDatesAndExactComparisonsAsTheProgramMeantThem) {
    check(rewriteForOracle,
          {{"UPDATE X_KQ_TROPA SET Observaciones = '5/1/24', nroguia = '2026-12-29', horaIngreso = '10:30' WHERE "
            "ID = 7 AND CONCAT(Observaciones, '.') COLLATE Latin1_General_BIN2 = '5/1/24.' COLLATE Latin1_General_BIN2 "
            "AND FechaHoraAlta = '2026-12-29T14:19:44.345'",
            "UPDATE X_KQ_TROPA SET Observaciones = '5/1/24', nroguia = '2026-12-29', horaIngreso = '10:30' WHERE "
            "ID = 7 AND (DBMS_LOB.COMPARE((TO_NCLOB(Observaciones) || TO_NCLOB('.')), TO_NCLOB('5/1/24.')) = 0 AND "
            "LENGTH((TO_NCLOB(Observaciones) || TO_NCLOB('.'))) = LENGTH(TO_NCLOB('5/1/24.'))) AND FechaHoraAlta = "
            "TO_TIMESTAMP('2026-12-29T14:19:44.345','YYYY-MM-DD\"T\"HH24:MI:SS.FF3')"},
           {"SET F = '2026-12-26T10:30:00', G = N'2026-12-26T10:30:00'",
            "SET F = TO_DATE('2026-12-26T10:30:00','YYYY-MM-DD\"T\"HH24:MI:SS'), G = N'2026-12-26T10:30:00'"},
           {"SET F = TO_DATE('2026-12-26T10:30:00','YYYY-MM-DD\"T\"HH24:MI:SS'), G = '2026-02-30T00:00:00'"},
           {"WHERE t.[Nombre] COLLATE Latin1_General_BIN = N'Ñu.' COLLATE Latin1_General_BIN2 ORDER BY a, "
            "(a + b) COLLATE Latin1_General_BIN2",
            "WHERE (DBMS_LOB.COMPARE(TO_NCLOB(t.\"Nombre\"), TO_NCLOB(N'Ñu.')) = 0 AND "
            "LENGTH(TO_NCLOB(t.\"Nombre\")) = LENGTH(TO_NCLOB(N'Ñu.'))) "
            "ORDER BY a, NLSSORT(TO_NCHAR((a + b)), 'NLS_SORT=BINARY')"},
           {"WHERE Dte COLLATE Latin1_General_BIN2 <> 'a''b ' AND Chofer COLLATE Latin1_General_BIN2 = '' AND "
            "Kg = 1e+19 AND Tara = -1.5e-07 AND Neto = 0.1 AND Bruto = 1e+19D",
            "WHERE (DBMS_LOB.COMPARE(TO_NCLOB(Dte), TO_NCLOB('a''b ')) <> 0 OR "
            "LENGTH(TO_NCLOB(Dte)) <> LENGTH(TO_NCLOB('a''b '))) AND "
            "NLSSORT(TO_NCHAR(Chofer), 'NLS_SORT=BINARY')  IS NULL  AND "
            "Kg = 1e+19D AND Tara = -1.5e-07D AND Neto = 0.1 AND Bruto = 1e+19D"}});
    // Only a whole side is compared as a text: not an operand of a sum, nor a side against a number.
    for (const char* partial :
         {"WHERE 'p' + a COLLATE Latin1_General_BIN2 = 'px'", "WHERE a COLLATE Latin1_General_BIN2 = 'p' + b",
          "WHERE b COLLATE Latin1_General_BIN2 = 5"})
        EXPECT_FALSE(rewriteForOracle(partial).contains("DBMS_LOB")) << partial;
}

// A binary sort key holds 2000 bytes at most, and a literal 4000: a longer text is compared whole, from pieces.
TEST(OracleRewrite, ComparesALongTextExactlyWhole) {
    const QString text = QString(999, u'ñ') + "😀" + QString(1100, u'\'') + "2026-12-29T14:19:44";
    const QString oracle =
        rewriteForOracle("WHERE CONCAT(Nota, '.') COLLATE Latin1_General_BIN2 = " + sql::literal(text + '.') +
                         " COLLATE Latin1_General_BIN2");
    EXPECT_FALSE(oracle.contains("NLSSORT"));
    EXPECT_FALSE(oracle.contains("TO_DATE"));
    const QString lob = "(TO_NCLOB(Nota) || TO_NCLOB('.'))";
    const QString prefix = "WHERE (DBMS_LOB.COMPARE(" + lob + ", ";
    const QString middle = ") = 0 AND LENGTH(" + lob + ") = LENGTH(";
    ASSERT_TRUE(oracle.startsWith(prefix) && oracle.contains(middle) && oracle.endsWith("))")) << oracle.toStdString();
    // Both sides of the comparison hold the text whole, in pieces that Oracle takes.
    const QString literal = oracle.mid(prefix.size()).section(middle, 0, 0);
    EXPECT_EQ(oracle.section(middle, 1).chopped(2), literal);
    EXPECT_TRUE(literal.startsWith("(TO_NCLOB(N'ñ"));
    QString joined;
    for (const tsql::Token& token : tsql::scan(literal)) {
        if (token.kind == tsql::TokenKind::Text) {
            EXPECT_LE(token.text.toUtf8().size(), 4000);
            joined += token.text;
        }
    }
    EXPECT_EQ(joined, text + '.');
}

TEST(OracleRewrite, TranslatesWhatTheProgramsOwnStatementsUse) {
    check(rewriteForOracle,
          {{"UPDATE T SET ANIO=YEAR(F) WHERE MONTH ( G ) = 3",
            "UPDATE T SET ANIO=EXTRACT(YEAR FROM F) WHERE EXTRACT(MONTH FROM  G ) = 3"},
           {"WHERE LEFT(A,1) = 'x' AND RIGHT(LTRIM(B), 2) = 'y'",
            "WHERE SUBSTR(A, 1, 1) = 'x' AND SUBSTR(LTRIM(B), GREATEST(LENGTH(LTRIM(B)) - (2) + 1, 1)) = 'y'"},
           {"SELECT A FROM T LEFT JOIN U ON 1 = 1"},
           {"WHERE A <> '' AND B>'' AND C != '' AND D <> 'x' AND E LIKE ''",
            "WHERE A  IS NOT NULL  AND B IS NOT NULL  AND C  IS NOT NULL  AND D <> 'x' AND E  IS NULL "},
           {"SELECT CAST(a AS int) AS b FROM dbo.T AS t JOIN (SELECT 1 AS c FROM dbo.U) AS u ON t.a = u.c",
            "SELECT TRUNC(a) AS b FROM T  t JOIN (SELECT 1 AS c FROM U)  u ON t.a = u.c"},
           {"SELECT CAST(Kg * (2) AS int), CAST(F AS date), CAST(K AS decimal(18, 4)) GROUP BY CAST(F AS DATE)",
            "SELECT TRUNC(Kg * (2)), TRUNC(F), CAST(K AS decimal(18, 4)) FROM DUAL GROUP BY TRUNC(F)"},
           {"ON r.ID COLLATE Latin1_General_CI_AI = m.ID COLLATE Latin1_General_CI_AS",
            "ON NLSSORT(TO_NCHAR(r.ID), 'NLS_SORT=BINARY_AI') = NLSSORT(TO_NCHAR(m.ID), 'NLS_SORT=BINARY_CI')"},
           {"SELECT * FROM T UNION SELECT '12', 'Ajena' ORDER BY 1",
            "SELECT * FROM T UNION SELECT '12', 'Ajena' FROM DUAL ORDER BY 1"},
           {"exec pr_crosstab 'T', 'A,B', ' WHERE X = ''1'''", "{CALL pr_crosstab('T', 'A,B', ' WHERE X = ''1''')}"},
           {"EXEC pr_vacio", "{CALL pr_vacio()}"},
           {"UPDATE T SET I = 0x666f746f, J = 0x WHERE K = 1",
            "UPDATE T SET I = HEXTORAW('666f746f'), J = HEXTORAW('') WHERE K = 1"},
           {"ALTER TABLE dbo.T ADD C int Not Null  CONSTRAINT DF_T_C DEFAULT (0)",
            "ALTER TABLE T ADD C int DEFAULT (0) Not Null"},
           {"ALTER TABLE T ADD C int CONSTRAINT DF_T_C DEFAULT (0)", "ALTER TABLE T ADD C int DEFAULT (0)"},
           {"ALTER TABLE T ADD C int Null "}});
    EXPECT_NO_THROW(rewriteForOracle("UPDATE T SET I = 0x" + QString(4000, u'a')));
    EXPECT_THROW(rewriteForOracle("UPDATE T SET I = 0x" + QString(4002, u'a')), Error);
}

TEST(OracleRewrite, JoinsTextsAndNamesTypesAsOracleDoes) {
    check(
        rewriteForOracle,
        {{"SELECT Nombre, CONCAT(Cliente, Codigo, Sucursal) AS Id FROM D",
          "SELECT Nombre, (Cliente || Codigo || Sucursal) AS Id FROM D"},
         {"SELECT CONCAT(a, CONCAT(b, c, d)), CONCAT(e, f) FROM T",
          "SELECT CONCAT(a, (b || c || d)), CONCAT(e, f) FROM T"},
         {"WHERE s.C = CAST(t.IdTropa AS nvarchar(10)) OR D = CAST(E AS VARCHAR)",
          "WHERE s.C = CAST(t.IdTropa AS NVARCHAR2(10)) OR D = CAST(E AS VARCHAR2(30))"},
         {"SELECT *,IDUNIDAD AS UDBASE, ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM X_KR_ARTICULOS WHERE A = 1",
          "SELECT X_KR_ARTICULOS.*,IDUNIDAD AS UDBASE, NVL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM X_KR_ARTICULOS WHERE A = 1"},
         {"SELECT DISTINCT *, 1 FROM [Mi T] t ORDER BY 2", "SELECT DISTINCT t.*, 1 FROM \"Mi T\" t ORDER BY 2"},
         {"SELECT *, b.x FROM T a JOIN U b ON a.k = b.k"},
         {"SELECT a.*, 1 FROM T a"}});
}

/// What Oracle's TO_CHAR writes for `moment` with `pattern`, in the format elements that the rewrite uses.
QString oracleText(const QDateTime& moment, QString pattern) {
    constexpr std::pair<const char*, const char*> kElements[] = {
        {"YYYY", "yyyy"}, {"YY", "yy"}, {"MM", "MM"}, {"DD", "dd"}, {"HH24", "HH"}, {"MI", "mm"}, {"SS", "ss"}};
    QString text;
    while (!pattern.isEmpty()) {
        const auto* element =
            std::ranges::find_if(kElements, [&](const auto& each) { return pattern.startsWith(each.first); });
        if (pattern.startsWith(u'"')) {
            const qsizetype closing = pattern.indexOf(u'"', 1);
            text += pattern.mid(1, closing - 1);
            pattern.remove(0, closing + 1);
        } else if (element != std::end(kElements)) {
            text += QLocale::c().toString(moment, QString(element->second));
            pattern.remove(0, qsizetype(qstrlen(element->first)));
        } else {
            text += pattern.front();
            pattern.remove(0, 1);
        }
    }
    return text;
}

TEST(OracleRewrite, WritesEveryDateStyleAsSqlServerDoesOrRefusesIt) {
    const QDateTime moment(QDate(2024, 1, 5), QTime(9, 7, 3));
    int translated = 0;
    for (int style = 1; style <= 131; ++style) {
        const QString call = QString("CONVERT(VARCHAR, F, %1)").arg(style);
        QString server;
        try {
            server = tsql::formatDate(tsql::dateValue(moment.date(), moment.time()), style);
        } catch (const std::exception&) {
        }
        try {
            const QString oracle = rewriteForOracle(call);
            ASSERT_TRUE(oracle.startsWith("TO_CHAR(F,'") && oracle.endsWith("')")) << oracle.toStdString();
            EXPECT_EQ(oracleText(moment, oracle.mid(11).chopped(2)), server) << style;
            ++translated;
        } catch (const Error& refused) {
            EXPECT_THAT(server.toStdString(), AnyOf("", HasSubstr("Jan"), HasSubstr("."))) << style << " is refused";
        }
    }
    EXPECT_EQ(translated, 15);
    check(rewriteForOracle, {{"CONVERT(NVARCHAR,[ID]) LIKE '%1%'", "TO_CHAR(\"ID\") LIKE '%1%'"},
                             {"CONVERT(CHAR, F, 112) + CONVERT(NVARCHAR(5), F, 103)",
                              "TO_CHAR(F,'YYYYMMDD') + CONVERT(NVARCHAR(5), F, 103)"}});
}

TEST(RestrictedViews, ReplaceWholeNamesOutsideLiterals) {
    check([](const QString& sql) { return withRestrictedViews(sql, false, "faena"); },
          {{"FROM ma_cuentas", "FROM SS_MA_CUENTAS"},
           {"FROM\r\nX_KS_CAJAS,dbo.X_KS_DEPOSITO\t(X_KS_FAMILIAS)",
            "FROM\r\nSS_X_KS_CAJAS,dbo.SS_X_KS_DEPOSITO\t(SS_X_KS_FAMILIAS)"},
           {"AC_CUENTASDIARIO.a, AC_CUENTASDIARIO_CCOSTO.b", "SS_AC_CUENTASDIARIO.a, SS_AC_CUENTAS_DIARIO_CCOSTO.b"},
           {"{MA_CUENTAS.Codigo}", "{SS_MA_CUENTAS.Codigo}"},
           {"FROM MA_CUENTASADIC WHERE A = ' MA_CUENTAS '"},
           {"FROM @admin_X_KS_CAJAS, X_KS_DEPOSITO, MA_CUENTAS", "FROM X_KS_CAJAS, SS_X_KS_DEPOSITO, MA_CUENTAS"},
           {"FROM MV_ASIENTOS_2, X_KS_CAJAS"},
           {"FROM MA_CUENTAS WHERE A = '@Admin_ MV_ASIENTOS'", "FROM SS_MA_CUENTAS WHERE A = '@Admin_ MV_ASIENTOS'"}});
    EXPECT_EQ(withRestrictedViews("FROM MV_ASIENTOS, X_KS_DEPOSITO, X_KS_FAMILIAS", true, "Prudavin"),
              "FROM SS_MV_ASIENTOS, X_KS_DEPOSITO, SS_X_KS_FAMILIAS");
}

TEST(Literals, AreEscapedAndIndependentOfTheRegion) {
    EXPECT_EQ(DB_Dll::SQLValue("D'Agua"), "'D''Agua'");
    EXPECT_EQ(DB_Dll::SQLValue(7), "'7'");
    EXPECT_EQ(DB_Dll::SQLValue(QDate(2025, 3, 5)), "'2025-03-05T00:00:00'");
    EXPECT_EQ(DB_Dll::SQLValue({}), "NULL");
    EXPECT_EQ(DB_Dll::SQLValue({}, SqlKind::Number), "0");
    EXPECT_EQ(DB_Dll::SQLValue("-1.234,5; DROP TABLE T", SqlKind::Number), "-1234.5");
    EXPECT_EQ(DB_Dll::SQLValue("getDate()", SqlKind::Bare), "getDate()");
}

TEST(ObjectNames, AreCutAndBracketed) {
    check([](const QString& name) { return stSTF(name, 0); }, {{"T"}, {"dbo.T", "dbo"}, {"base.dbo.T", "dbo.T"}});
    EXPECT_EQ(stSTF("dbo.T", 1), "T");
    check(AddBrackets, {{"Mi Tabla", "[Mi Tabla]"}, {"[Mi Tabla]"}, {"Tabla"}});
    check(StripBrackets, {{"[Mi Tabla]", "Mi Tabla"}, {"Tabla"}});
    check(StripConnect, {{"Base -> Tabla", "Base"}, {"Tabla"}});
    check(StripFileName, {{"C:\\Datos\\Base.mdb", "C:\\Datos"}, {"datos/base.mdb", "datos"}, {"Base.mdb", ""}});
    EXPECT_THROW(StripConnect("->Tabla"), Error);
    EXPECT_THROW(StripBrackets("["), Error);
}

using Statements = OnFakeServer;

TEST_F(Statements, ReadsAreRestrictedButOrdinaryWritesAreNot) {
    ASSERT_TRUE(open());
    gBase().AbrirRecordset("SELECT * FROM X_KS_CAJAS");
    gBase().execute("UPDATE X_KS_CAJAS SET A = 'CREATE DROP' FROM @Admin_MA_CUENTAS");
    gBase().execute("DROP VIEW V CREATE VIEW V AS SELECT * FROM X_KS_CAJAS");
    gBase().ExisteEnTablaST("X_KS_CAJAS", " 1");
    gBase().gEsAdmin = true;
    gBase().query("SELECT * FROM X_KS_CAJAS, @Admin_MA_CUENTAS");
    EXPECT_THAT(server.statements,
                ElementsAre("SELECT * FROM SS_X_KS_CAJAS", "UPDATE X_KS_CAJAS SET A = 'CREATE DROP' FROM MA_CUENTAS",
                            "DROP VIEW V CREATE VIEW V AS SELECT * FROM SS_X_KS_CAJAS",
                            "SELECT * FROM X_KS_CAJAS with(nolock)  WHERE Codigo =' 1'",
                            "SELECT * FROM X_KS_CAJAS, MA_CUENTAS"));
}

TEST_F(Statements, OracleGetsAScriptOneStatementAtATime) {
    ASSERT_TRUE(open("#planta"));
    const qint64 written =
        gBase().execute("SET NOCOUNT ON BEGIN TRANSACTION \rINSERT INTO [T] VALUES ('a\r\nUPDATE b')\r\nGO\r\n"
                        "if not exists(select a from T) \r\n insert into T values (1) "
                        "if not exists(select nothing from T) insert into T values (2);"
                        "if exists(select nothing from T) update T set a = 3 "
                        "if exists(select a from T) update T set a = getDate()\rCOMMIT TRANSACTION");
    EXPECT_THAT(server.statements,
                ElementsAre("BEGIN TRANSACTION", "INSERT INTO \"T\" VALUES ('a\r\nUPDATE b')", "select a from T",
                            "select nothing from T", "insert into T values (2)", "select nothing from T",
                            "select a from T", "update T set a = SYSDATE", "COMMIT TRANSACTION"));
    EXPECT_EQ(written, 3);

    server.statements.clear();
    EXPECT_TRUE(gBase().EjecutaConsultaSQL("SELECT a FROM T"));
    EXPECT_FALSE(gBase().EjecutaConsultaSQL("UPDATE T SET a = 'abierto"));
    EXPECT_EQ(gBase().gCnn.Errors().size(), 1);
    EXPECT_THAT(server.statements, ElementsAre());
}

TEST_F(Statements, EveryReadIsRewrittenForOracle) {
    ASSERT_TRUE(open("#planta"));
    gBase().ExisteEnTabla("T", 1);
    gBase().ExisteEnTablaST("T", 1);
    gBase().DatosTabla("T", 1, "valor");
    gBase().BuscaMaximo("T", "[a]");
    gBase().BuscaMinimo("T", "a");
    gBase().BuscaUltimoCodigo("T", "[a]");
    EXPECT_EQ(server.statements.size(), 6);
    EXPECT_THAT(server.statements, Each(Not(AnyOf(HasText("TOP"), HasText("nolock"), HasText("[")))));
}

TEST_F(Statements, OnOracleANumberTakenForASaveLocksItsTableFirst) {
    ASSERT_TRUE(open("#planta"));
    const Transaction saving = gBase().transaction();
    std::ignore = gBase().highestForUpdate("X_KQ_TROPA_PLANILLA", "IDPLANILLAMATANZA");
    std::ignore = gBase().query("SELECT TOP 1 a FROM dbo.T" + QString(DB_Dll::kHeldForUpdate) + "WHERE b = 1");
    std::ignore =
        gBase().AbrirRecordset("SELECT MAX(a) FROM T t JOIN [Mi U]" + QString(DB_Dll::kHeldForUpdate) + "ON 1 = 1");
    std::ignore = gBase().query("SELECT MAX(a) FROM T with(nolock)");
    EXPECT_THAT(server.statements,
                ElementsAre("BEGIN TRANSACTION", "LOCK TABLE X_KQ_TROPA_PLANILLA IN EXCLUSIVE MODE",
                            HasText("SELECT MAX(IDPLANILLAMATANZA) AS MAYOR FROM X_KQ_TROPA_PLANILLA"),
                            "LOCK TABLE T IN EXCLUSIVE MODE", HasText("ROWNUM"),
                            "LOCK TABLE \"Mi U\" IN EXCLUSIVE MODE", HasText("JOIN \"Mi U\""),
                            "SELECT MAX(a) FROM T "));
}

TEST_F(Statements, OnOracleAWriteThatTestsForATwinLocksItsTableFirstInATransaction) {
    ASSERT_TRUE(open("#planta"));
    const QString unlessThere = "INSERT INTO X_KQ_TROPA_STOCK (lado) SELECT 'D' WHERE NOT EXISTS (SELECT 1 FROM "
                                "dbo.X_KQ_TROPA_STOCK" +
                                QString(DB_Dll::kHeldForUpdate) + "WHERE lado = 'D')";
    const auto sentAs = "INSERT INTO X_KQ_TROPA_STOCK (lado) SELECT 'D' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
                        "X_KQ_TROPA_STOCK  WHERE lado = 'D')";
    const auto locked = "LOCK TABLE X_KQ_TROPA_STOCK IN EXCLUSIVE MODE";
    EXPECT_EQ(gBase().execute(unlessThere), 1);
    EXPECT_THAT(server.statements, ElementsAre("BEGIN TRANSACTION", locked, sentAs, "COMMIT TRANSACTION"));

    server.statements.clear();
    gBase().execute("BEGIN TRANSACTION\r" + unlessThere + "\rUPDATE T SET a = 1\rCOMMIT TRANSACTION");
    EXPECT_THAT(server.statements,
                ElementsAre("BEGIN TRANSACTION", locked, sentAs, "UPDATE T SET a = 1", "COMMIT TRANSACTION"));
}

TEST_F(Statements, OracleGetsBytesAndANewColumnsDefaultInItsOwnForm) {
    ASSERT_TRUE(open("#planta"));
    gBase().AddField("Clientes", "Zona", {.Tipo = "varchar(10)", .PermiteNulos = true, .ValorDefault = "'N'"});
    gBase().execute(sql::format("UPDATE X_KR_ARTICULOS SET Imagen = ? WHERE IdArticulo = 'A1'", QByteArray("foto")));
    EXPECT_THAT(server.statements, ElementsAre("ALTER TABLE Clientes ADD Zona varchar(10) DEFAULT ('N') Null",
                                               "UPDATE X_KR_ARTICULOS SET Imagen = HEXTORAW('666f746f') WHERE "
                                               "IdArticulo = 'A1'"));
    EXPECT_TRUE(gBase().gCnn.Errors().empty());
}

TEST_F(Statements, OnOracleTheCrosstabIsPivotedFromAPlainQueryOfItsCells) {
    ASSERT_TRUE(open("#planta"));
    server.rowsFor = [](const QString& batch) -> std::optional<ResultSet> {
        if (!batch.contains("DENSE_RANK"))
            return std::nullopt;
        // By category and buyer: the two ranks, the buyer, the kilos, then the category and its description.
        ResultSet cells({{"r"}, {"p"}, {"b"}, {"k", FieldType::Numeric}, {"CATEGORIA"}, {"DESCRIPCION"}});
        for (const auto& [row, buyer, code, category] :
             {std::tuple(1, 1, "A1", "NO"), std::tuple(1, 2, "B2", "NO"), std::tuple(2, 2, "B2", "VQ")}) {
            for (const Value& cell : {Value(row), Value(buyer), Value(code), Value(Currency(buyer * 100)),
                                      Value(category), Value(QString(category) + " desc")})
                cells.append(cell);
        }
        return cells;
    };
    Recordset rows = gBase().procedureRows(
        "exec pr_crosstab 'VT_TROPA_STOCK', 'LTRIM(COMPRADOR)', 'CATEGORIA,DESCRIPCION', 'KG', 'SUM', ' Fecha >= "
        "''2025-03-05T00:00:00'' AND LTRIM(Comprador) <> ''O''''Brien'' ', ' ORDER BY CATEGORIA'");
    EXPECT_THAT(
        server.statements,
        ElementsAre(
            "SELECT DENSE_RANK() OVER (ORDER BY CATEGORIA, NLSSORT(TO_NCHAR(CATEGORIA), 'NLS_SORT=BINARY'), "
            "DESCRIPCION, NLSSORT(TO_NCHAR(DESCRIPCION), 'NLS_SORT=BINARY')), DENSE_RANK() OVER (ORDER BY "
            "LTRIM(COMPRADOR), NLSSORT(TO_NCHAR(LTRIM(COMPRADOR)), 'NLS_SORT=BINARY')), RTRIM(LTRIM(COMPRADOR)), "
            "SUM(KG), CATEGORIA,DESCRIPCION FROM VT_TROPA_STOCK WHERE  Fecha >= "
            "TO_DATE('2025-03-05T00:00:00','YYYY-MM-DD\"T\"HH24:MI:SS') AND LTRIM(Comprador) <> 'O''Brien' "
            "\nGROUP BY CATEGORIA, NLSSORT(TO_NCHAR(CATEGORIA), 'NLS_SORT=BINARY'), DESCRIPCION, "
            "NLSSORT(TO_NCHAR(DESCRIPCION), 'NLS_SORT=BINARY'), LTRIM(COMPRADOR), "
            "NLSSORT(TO_NCHAR(LTRIM(COMPRADOR)), 'NLS_SORT=BINARY')  ORDER BY CATEGORIA"));
    QStringList names;
    for (const Field& field : rows.Fields())
        names << field.Name;
    EXPECT_THAT(names, ElementsAre("CATEGORIA", "DESCRIPCION", "SUM_A1", "SUM_B2"));
    ASSERT_EQ(rows.RecordCount(), 2);
    EXPECT_EQ(rows.at(0, 2).toCurrency(), Currency(100));
    EXPECT_EQ(rows.at(1, 0).toText(), "VQ");
    EXPECT_TRUE(rows.at(1, 2).isNull());
    EXPECT_EQ(rows.at(1, 3).toCurrency(), Currency(200));

    EXPECT_THROW(gBase().procedureRows("exec pr_crosstab 'VT_TROPA_STOCK'"), Error);
}

TEST_F(Statements, OnlyAnUnusualFailureOfTheUnrecoveredRunnerGetsABox) {
    ASSERT_TRUE(open());
    server.failure = {errors::kIntegrityViolation, "Clave repetida", "23000", native::kDuplicateKey};
    EXPECT_EQ(gBase().EjecutaConsultaRSQL("DELETE T").nativeError(), native::kDuplicateKey);
    server.failure = {errors::kTimedOut, "Tiempo agotado", "HYT00", 0};
    EXPECT_FALSE(gBase().EjecutaConsultaRSQL("COMMIT TRAN"));
    boxes.expect("Tiempo agotado");
    EXPECT_FALSE(gBase().EjecutaConsultaRSQL("DELETE transportista"));
}

} // namespace
