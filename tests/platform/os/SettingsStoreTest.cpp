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

QByteArray utf16(const QByteArray& latin1) {
    QByteArray bytes("\xFF\xFE");
    for (const char c : latin1)
        bytes.append(c).append('\0');
    return bytes;
}

// A store that is there but has no usable key holds other settings, and perhaps a key that a person can mend:
// enciphering never replaces it, and writes nothing. Only a new plant gives a store without a key its first one.
TEST_F(SettingsStore, AKeyThatCannotBeReadIsNeverReplaced) {
    const QString path = os::programFile(kSuiteStore);
    Cifrar("x");
    const QByteArray whole = os::readFile(path);
    const struct {
        QByteArray store;
        bool newPlantMakesKey;
    } cases[] = {
        {"", true},
        {"[Otra]\r\nx=1\r\n", true},
        {"[Cifrado]\r\nClave=\r\n", false},
        {"[Cifrado]\r\nClave=corta\r\n", false},
        {utf16(whole), false},
    };
    for (const auto& [store, newPlantMakesKey] : cases) {
        os::replaceFile(path, store);
        try {
            Cifrar("clave");
            ADD_FAILURE() << "enciphered with " << store.toStdString();
        } catch (const Error& error) {
            EXPECT_THAT(error.description().toStdString(),
                        testing::HasSubstr("falta o está dañada la clave de cifrado de HB417qt.INI"));
        }
        EXPECT_THROW(Utilidades::exportedKey(), Error);
        EXPECT_EQ(os::readFile(path), store);

        if (newPlantMakesKey) {
            Utilidades::ensureKey();
            EXPECT_EQ(Descifrar(Cifrar("clave")), "clave");
            EXPECT_TRUE(os::readFile(path).startsWith(store));
        } else {
            EXPECT_THROW(Utilidades::ensureKey(), Error);
            EXPECT_EQ(os::readFile(path), store);
        }
    }
}

TEST_F(SettingsStore, EveryWorkstationCanBeGivenTheSameKey) {
    const QString stored = Cifrar("clave");
    const QString key = Utilidades::exportedKey();

    const TemporaryHome otherWorkstation;
    Cifrar("otra");
    EXPECT_TRUE(Utilidades::sealedWithAnotherKey(stored));
    EXPECT_FALSE(Utilidades::sealedWithAnotherKey("clave"));
    const QString ownKey = Utilidades::exportedKey();
    EXPECT_THROW(Utilidades::importKey(key, false), Error);
    EXPECT_THROW(Utilidades::importKey("corta", true), Error);
    EXPECT_EQ(Utilidades::exportedKey(), ownKey);

    Utilidades::importKey(key, true);
    Utilidades::importKey(key, false);
    EXPECT_EQ(Descifrar(stored), "clave");
    EXPECT_FALSE(Utilidades::sealedWithAnotherKey(stored));

    const TemporaryHome newWorkstation;
    Utilidades::importKey(key, false);
    EXPECT_EQ(Descifrar(stored), "clave");
}
