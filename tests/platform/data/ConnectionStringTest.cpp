#include "platform/data/ConnectionString.h"
#include "platform/data/odbc/OdbcDriver.h"
#include "support/Printers.h"

TEST(ConnectionStrings, NoValueCanAddAKey) {
    for (const QString password : {"clave", "", "a;Server=otro", "\"a\";b", "'a", "{a", " a ", "a=b"}) {
        const ConnectionString parsed("Server=Embedded;Pwd=" + ConnectionString::quote(password) + ";Database =faena");
        EXPECT_EQ(parsed.password(), password);
        EXPECT_EQ(parsed.database(), "faena");
        EXPECT_EQ(parsed.target(), ConnectionString::Target::Embedded);
        EXPECT_EQ(ConnectionString(parsed.withDatabase("otra")).password(), password);
    }
}

TEST(ConnectionStrings, BecomeOdbcOnes) {
    const std::pair<const char*, const char*> cases[] = {
        {"PROVIDER=SQLOLEDB;Server=.\\PLANTA;Database =faena;UId=faena;Pwd=\"a};b\";Encryption=require",
         "Driver=FreeTDS;Server=localhost\\PLANTA;Database=faena;ClientCharset=UTF-8;UID=faena;PWD={a}};b};Encryption=require;"},
        {"Provider=OraOLEDB.Oracle.1;Data Source=embedded;User Id=ana;Password=x;",
         "Driver=Oracle;DBQ=embedded;UID=ana;PWD=x;"},
        {"PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =/d/a.mdb;User Id=;Password=; Jet OLEDB:Database Password=x;",
         "Driver=MDBTools;DBQ=/d/a.mdb;PWD=x;"},
        {"DSN=faena; UID=ana; PWD=x", "UID=ana;PWD=x;DSN=faena;"},
    };
    for (const auto& [ours, theirs] : cases)
        EXPECT_EQ(odbc::driverConnectionString(ConnectionString(ours)), theirs);
}
