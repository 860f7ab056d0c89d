#include "app/AccountPlan.h"
#include "app/Connections.h"
#include "app/Formats.h"
#include "app/ProgramState.h"
#include "db/LaunchString.h"
#include "support/Printers.h"

using regional::Grouping;

TEST(LaunchStrings, AreReadWhateverTheirLayout) {
    const std::pair<const char*, LaunchString> cases[] = {
        {"", {}},
        {"@server=srv; @DBNAME = planta ;@usuario=ana;",
         {.server = "srv", .database = "planta", .user = "ana", .loggedUser = "ana"}},
        {"@Usuario=ana;@UsuarioLogeado = eva;@Caja=;", {.user = "ana", .loggedUser = "eva", .cashDesk = ""}},
        {"@Password==a=b=;@Caja=12", {.password = "=a=b=", .cashDesk = "12"}},
        {"@ParametroAdicional= un modo de mas de diecinueve letras", {.mode = "un modo de mas de diecinueve letras"}},
        {"@Server=uno;@Server=dos;", {.server = "uno"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(LaunchString::parse(text), expected) << text;
    EXPECT_EQ(LaunchString::parse(QString(40'000, ' ') + "@Caja=3;").cashDesk, "3");
}

TEST(LaunchStrings, LoseOnlyThePassword) {
    EXPECT_EQ(withoutPassword("@usuario=ana; @password = se=creta ;@Caja=1;"), "@usuario=ana; @password =;@Caja=1;");
    EXPECT_EQ(withoutPassword("@Password=una;@Password=otra"), "@Password=;@Password=");
}

TEST(ServerNames, LosePrefixAndPort) {
    EXPECT_EQ(NombreServidor("central/srv01:1433"), "srv01");
    EXPECT_EQ(NombreServidor("srv01\\PLANTA"), "srv01\\PLANTA");
    EXPECT_EQ(NombreServidor("a/b/c"), "b/c");
}

TEST(Amounts, TakeTheDecimalsAskedFor) {
    EXPECT_EQ(FmtMoneda(1234.567_kg, 2, Grouping::Thousands), "1.234,57");
    EXPECT_EQ(FmtMoneda("1.234,565", 2), "1234,56");
    EXPECT_EQ(FmtMoneda(1234.5_kg, decimals::kNone), "1234");
    EXPECT_EQ(FmtMoneda(1235.5_kg, decimals::kNone), "1236");
    EXPECT_EQ(FmtMoneda(7, decimals::kRegional), "7,00");
    EXPECT_EQ(FmtMoneda(7, 6), "7,000000");
    EXPECT_EQ(FmtMoneda("sin precio", decimals::kUnformatted), "sin precio");
    EXPECT_EQ(FmtMoneda(7, 1, Grouping::None, 40), QString("7,0").rightJustified(25));

    EXPECT_EQ(FmtMoneda(7), "7,00");
    gSettings().gCantidadDecimales = 3;
    EXPECT_EQ(FmtMoneda(7), "7,000");
    gSettings() = {};
}

TEST(Booleans, AnUnknownWordTakesTheDefault) {
    for (const bool byDefault : {false, true}) {
        for (const char* word : {"si", "S", "Verdadero", "-1"})
            EXPECT_TRUE(ValorLogico(word, byDefault)) << word;
        for (const char* word : {"", "no", "0", "Falso"})
            EXPECT_FALSE(ValorLogico(word, byDefault)) << word;
        for (const char* word : {" SI", "2"})
            EXPECT_EQ(ValorLogico(word, byDefault), byDefault) << word;
    }
}

TEST(VoucherNumbers, ArePaddedAndNeverCut) {
    EXPECT_EQ(FormatoNroComprobante("1", "124", "A"), "0001-00000124A");
    EXPECT_EQ(FormatoNroComprobante("", "", ""), "0000-00000000 ");
    EXPECT_EQ(FormatoNroComprobante("12345", "12345678901", "BC"), "12345-12345678901B");
}
