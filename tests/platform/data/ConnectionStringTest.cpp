#include "platform/data/ConnectionString.h"
#include "platform/data/Driver.h"
#include "platform/data/odbc/OdbcDriver.h"
#include "platform/os/Files.h"
#include "platform/os/ReservedFiles.h"
#include "platform/text/Error.h"
#include "support/Printers.h"

#include <QTemporaryDir>

#include <unistd.h>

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

// A driver that opened a file of the embedded database by another of its names would close it again, and with it drop
// every lock that this process holds on that file.
TEST(ConnectionStrings, NameNoFileOfTheOpenDatabaseByAnyName) {
    const QTemporaryDir folder;
    const QString database = folder.filePath("planta.db");
    os::replaceFile(database, "datos");
    const os::ReservedFile reserved(database, {});
    const QString linked = folder.filePath("base.mdb");
    ASSERT_EQ(link(QFile::encodeName(database).constData(), QFile::encodeName(linked).constData()), 0);
    for (const QString& given : {"PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =" + linked + ";User Id=;Password=;",
                                 "Driver=MDBTools;DBQ=" + linked + ";"}) {
        try {
            openDriver({given});
            ADD_FAILURE() << given.toStdString();
        } catch (const Error& refused) {
            EXPECT_EQ(refused.description(),
                      "No se puede usar el archivo " + linked + ": es de la base de datos abierta.");
        }
    }
}
