#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/ReservedFiles.h"
#include "platform/os/SerialPort.h"
#include "platform/text/Error.h"
#include "support/TemporaryHome.h"

#include <QDir>

#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST_F(Files, AReservedFileIsRefusedByEveryNameAndEveryUse) {
    const QString folder = os::programFolder();
    const QString kept = folder + "/planta.db";
    os::replaceFile(kept, "datos");
    os::replaceFile(folder + "/foto.jpg", "foto");
    std::optional<os::ReservedFile> reserved(std::in_place, kept, QStringList{"-wal"});
    // The companion comes after the reservation, made by the owner, as a journal after its database is opened.
    QFile journal(kept + "-wal");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("registro");
    journal.close();
    QDir(folder).mkdir("fotos");
    ASSERT_EQ(link(QFile::encodeName(kept).constData(), QFile::encodeName(folder + "/fotos/vaca.jpg").constData()), 0);
    ASSERT_EQ(
        link(QFile::encodeName(kept + "-wal").constData(), QFile::encodeName(folder + "/fotos/toro.jpg").constData()),
        0);
    ASSERT_TRUE(QFile::link(kept, folder + "/fotos/atajo.jpg"));
    ASSERT_TRUE(QFile::link(folder, folder + "/otra"));

    const QString names[] = {kept,
                             kept + "-wal",
                             folder + "/fotos/vaca.jpg",
                             folder + "/fotos/toro.jpg",
                             folder + "/fotos/atajo.jpg",
                             folder + "/otra/planta.db"};
    const std::pair<const char*, std::function<void(const QString&)>> uses[] = {
        {"read", [](const QString& name) { os::readFile(name); }},
        {"open", [](const QString& name) { os::openFile(name); }},
        {"copy from", [&](const QString& name) { os::copyFile(name, folder + "/copia.jpg"); }},
        {"append to", [](const QString& name) { os::appendLine(name, "x"); }},
        {"replace", [](const QString& name) { os::replaceFile(name, "x"); }},
        {"copy over", [&](const QString& name) { os::copyFile(folder + "/foto.jpg", name); }},
    };
    for (const QString& name : names) {
        EXPECT_TRUE(os::isReservedFile(name)) << name.toStdString();
        for (const auto& [use, step] : uses)
            EXPECT_THROW(step(name), Error) << use << " " << name.toStdString();
    }
    EXPECT_EQ(QFileInfo(folder + "/fotos/vaca.jpg").size(), 5);
    EXPECT_EQ(QFileInfo(kept + "-wal").size(), 8);
    EXPECT_FALSE(QFile::exists(folder + "/copia.jpg"));
    // A journal's name is its owner's before the journal exists, by any path to the folder.
    QFile::remove(kept + "-wal");
    EXPECT_FALSE(os::isReservedFile(folder + "/fotos/toro.jpg"));
    EXPECT_THROW(os::replaceFile(folder + "/otra/planta.db-wal", "x"), Error);
    EXPECT_THROW(os::copyFile(folder + "/foto.jpg", kept + "-wal"), Error);
    EXPECT_FALSE(QFile::exists(kept + "-wal"));

    reserved.reset();
    EXPECT_EQ(os::readFile(folder + "/fotos/vaca.jpg"), "datos");
    os::copyFile(folder + "/foto.jpg", kept + "-wal");
    EXPECT_EQ(os::readFile(folder + "/otra/planta.db-wal"), "foto");
}

TEST_F(Files, OnlyOrdinaryFilesAreRead) {
    const QString pipe = os::programFile("tubo");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A pipe would keep the read waiting for a writer for ever.
    EXPECT_THROW(os::readFile(pipe), Error);
    EXPECT_THROW(os::readFile(os::programFolder()), Error);
    try {
        os::readFile(os::programFile("falta.txt"));
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), errors::kFileNotFound);
    }
}

// The scale's device is opened by the serial port library, which would close a database's file again and drop the
// locks that this process holds on it.
TEST_F(Files, NoScaleDeviceIsADatabasesFile) {
    const QString kept = os::programFile("planta.db");
    os::replaceFile(kept, "datos");
    const os::ReservedFile reserved(kept, {});
    const QString device = os::programFile("balanza");
    ASSERT_EQ(link(QFile::encodeName(kept).constData(), QFile::encodeName(device).constData()), 0);
    qputenv("FAENA_COM9", QFile::encodeName(device));
    os::SerialPort port;
    port.setCommPort(9);
    try {
        port.open();
        ADD_FAILURE();
    } catch (const Error& refused) {
        EXPECT_EQ(refused.description(), "No se puede usar el archivo " + device + ": es de la base de datos abierta.");
    }
    qunsetenv("FAENA_COM9");
    EXPECT_FALSE(port.isOpen());
}
