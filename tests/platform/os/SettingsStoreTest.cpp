#include "platform/os/ArchivoIni.h"
#include "platform/os/Cipher.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/text/Error.h"
#include "support/TemporaryHome.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace ArchivoIni;
using Utilidades::Cifrar;
using Utilidades::Descifrar;

class SettingsStore : public testing::Test {
protected:
    TemporaryHome home;
};

TEST_F(SettingsStore, GivesBackWhatWasStoredUnderAnySpellingOfTheNames) {
    EXPECT_EQ(LeerValor("HB417qt.INI", "PC|MUÑOZ", "Valor", "4"), "4");
    for (const char* value : {" 2", "", "a=b;c", "\"citado\"", "9600,n,8,1"}) {
        GrabarValor("HB417qt.INI", "PC|MUÑOZ", "Valor", value);
        EXPECT_EQ(LeerValor("hb417qt.ini", "pc|muñoz", "VALOR", "4"), value);
    }
    EXPECT_THROW(GrabarValor("HB417qt.INI", "A", "Valor", "1\r\n[Cifrado]"), Error);
}

TEST_F(SettingsStore, AWriteLeavesTheRestOfTheFileAlone) {
    const QString path = os::programFile("balanza.ini");
    os::replaceFile(path, "; nota\r\n[A]\r\nx = 1\r\n\r\n[B]\r\ny=2\r\n");
    GrabarValor("BALANZA", "a", "y", "3");

    EXPECT_EQ(os::readFile(path), "; nota\r\n[A]\r\nx = 1\r\ny=3\r\n\r\n[B]\r\ny=2\r\n");
    EXPECT_EQ(LeerValor("BALANZA", "A", "x"), "1");
}

TEST_F(SettingsStore, CipherTextFitsAFieldAndItsKeyIsPrivate) {
    for (const char* password : {"", "clave", " Ñandú, \"€\" "}) {
        const QString stored = Cifrar(password);
        EXPECT_TRUE(QRegularExpression("^[\\w-]+$").match(stored).hasMatch());
        EXPECT_NE(stored, Cifrar(password));
        EXPECT_EQ(Descifrar(stored + "  "), QString(password));
    }
    EXPECT_FALSE(QFile::permissions(os::programFile(kSuiteStore)) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(SettingsStore, ForeignOrAlteredCipherTextIsNoPassword) {
    const QString stored = Cifrar("clave");
    QString altered = stored;
    altered[18] = altered[18] == 'A' ? 'B' : 'A';
    for (const QString& text : {altered, stored.chopped(2), QString("clave"), QString()})
        EXPECT_FALSE(Descifrar(text));

    const TemporaryHome otherWorkstation;
    Cifrar("otra");
    EXPECT_FALSE(Descifrar(stored));
}

TEST_F(SettingsStore, ADamagedKeyIsReportedAndNotReplaced) {
    GrabarValor(kSuiteStore, "Cifrado", "Clave", "corta");
    EXPECT_THROW(Cifrar("clave"), Error);
    EXPECT_EQ(LeerValor(kSuiteStore, "Cifrado", "Clave"), "corta");
}
