#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/text/Error.h"
#include "support/TemporaryHome.h"

#include <QDir>

#include <gtest/gtest.h>

class Files : public testing::Test {
protected:
    TemporaryHome home;
};

TEST_F(Files, AreFoundWithoutRegardToCaseInEveryPartOfThePath) {
    QDir(os::programFolder()).mkdir("Styles");
    const QString path = os::programFolder() + "/Styles/Año.txt";
    os::replaceFile(path, "x");

    EXPECT_EQ(os::findShippedFile("STYLES\\AÑO.TXT"), path);
    EXPECT_EQ(os::programFile("styles/año.txt"), path);
    EXPECT_FALSE(os::findShippedFile("Styles/otro.txt"));
    EXPECT_FALSE(os::findShippedFile(""));
}

TEST_F(Files, SharedTextKeepsItsBytesAndAnyLineEndIsRead) {
    const QString path = os::programFile("BASES.TXT");
    os::replaceLines(path, {"Ñandú €", ""});
    os::appendLine(path, "a\rb\nc");

    EXPECT_EQ(os::readFile(path), "\xD1"
                                  "and\xFA \x80\r\n\r\na\rb\nc\r\n");
    EXPECT_EQ(os::readLines(path), (QStringList{"Ñandú €", "", "a", "b", "c"}));
}

TEST_F(Files, CopyNeverDestroysItsDestination) {
    const QString path = os::programFile("foto.jpg");
    const QByteArray bytes(3'000'001, 'x');
    os::replaceFile(path, bytes);

    EXPECT_THROW(os::copyFile(os::programFile("falta.jpg"), path), Error);
    os::copyFile(path, path);
    EXPECT_TRUE(os::readFile(path) == bytes);
    EXPECT_THROW(os::replaceFile(os::programFile("falta/foto.jpg"), bytes), Error);
}

TEST(SafeFileName, CannotLeaveItsFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"foto.v2.jpg", "foto.v2.jpg"}, {"../../etc/x", ".._.._etc_x"}, {"C:\\a\tb", "C__a_b"}, {"..", "__"}};
    for (const auto& [text, name] : cases)
        EXPECT_EQ(os::safeFileName(text), name);
}
