#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/ReservedFiles.h"
#include "platform/os/SerialPort.h"
#include "platform/text/Error.h"
#include "support/TemporaryHome.h"

#include <QDir>

#include <atomic>
#include <string_view>
#include <thread>

#include <functional>
#include <optional>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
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

    const QString names[] = {kept, kept + "-wal", folder + "/fotos/vaca.jpg", folder + "/fotos/toro.jpg",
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
    // A link to the database is followed only to be read from, and refused then; it is replaced as a name.
    const QString link = folder + "/fotos/atajo.jpg";
    EXPECT_TRUE(os::isReservedFile(link));
    for (const auto& [use, step] : uses) {
        if (std::string_view(use) == "replace" || std::string_view(use) == "copy over") {
            step(link);
            EXPECT_FALSE(QFileInfo(link).isSymLink()) << use;
            ASSERT_TRUE(QFile::remove(link) && QFile::link(kept, link));
        } else {
            EXPECT_THROW(step(link), Error) << use;
        }
    }
    EXPECT_EQ(os::readFile(folder + "/foto.jpg"), "foto");
    EXPECT_EQ(QFileInfo(folder + "/fotos/vaca.jpg").size(), 5);
    EXPECT_EQ(QFileInfo(kept + "-wal").size(), 8);
    EXPECT_FALSE(QFile::exists(folder + "/copia.jpg"));
    // A journal's name is its owner's before the journal exists, by any path to the folder.
    QFile::remove(kept + "-wal");
    EXPECT_FALSE(os::isReservedFile(folder + "/fotos/toro.jpg"));
    EXPECT_THROW(os::replaceFile(folder + "/otra/planta.db-wal", "x"), Error);
    EXPECT_THROW(os::copyFile(folder + "/foto.jpg", kept + "-wal"), Error);
    // Nor does a log line make it.
    EXPECT_THROW(os::appendLine(folder + "/otra/planta.db-wal", "x"), Error);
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

namespace {

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

mode_t modeOf(const QString& path) {
    struct stat status {};
    return ::lstat(encoded(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

} // namespace

// Another process of the account keeps swapping the name that is written between a file and a link to the open
// database. Whatever the name is at each moment, the database keeps its bytes and stays the file of its name.
TEST_F(Files, ANameSwappedForALinkToTheDatabaseNeverPutsAFileOverIt) {
    constexpr int kWrites = 600;
    const QString folder = os::programFolder();
    const QString kept = folder + "/planta.db";
    const QByteArray header("SQLite format 3\0", 16);
    os::replaceFile(kept, header + QByteArray(4080, 'd'));
    const auto identity = os::identityOf(kept);
    const os::ReservedFile reserved(kept, {"-wal", "-journal"});
    ASSERT_TRUE(os::makePrivateFolder(folder + "/thumbs1"));
    const QString name = folder + "/thumbs1/NAL.bmp";
    const QString source = folder + "/foto.bmp";
    os::replaceFile(source, "BM foto");

    std::atomic<bool> stop = false;
    std::atomic<int> swaps = 0;
    std::thread swapper([&] {
        const QByteArray link = encoded(folder + "/thumbs1/enlace");
        const QByteArray plain = encoded(folder + "/thumbs1/comun");
        const QByteArray target = encoded(name);
        // The name is a file while the next link is made, and a link while the next file is made.
        while (!stop) {
            if (const int made = ::open(plain.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600); made >= 0)
                ::close(made);
            ::rename(plain.constData(), target.constData());
            if (::symlink(encoded(kept).constData(), link.constData()) == 0)
                ::rename(link.constData(), target.constData());
            ++swaps;
        }
    });
    int refused = 0;
    for (int write = 0; write < kWrites; ++write) {
        try {
            if (write % 2 == 0)
                os::replaceFile(name, "BM miniatura");
            else
                os::copyFile(source, name);
        } catch (const Error&) {
            ++refused;
        }
    }
    stop = true;
    swapper.join();

    EXPECT_GT(swaps, 0);
    EXPECT_EQ(refused, 0) << "a name that is a link is replaced as a name, not refused";
    EXPECT_EQ(os::identityOf(kept), identity);
    QFile database(kept);
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_EQ(database.read(16), header);
    EXPECT_EQ(database.size(), 4096);
}

// Another account's links and files in a folder that others may write lead nowhere: each write is refused and
// touches nothing, the log line goes nowhere but to the caller's error.
TEST_F(Files, AnotherUsersLinkOrFileInASharedFolderIsNeverWritten) {
    const QString shared = home.path() + "/Temp";
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(encoded(shared).constData(), 01777), 0);
    const QString mine = home.path() + "/mio.txt";
    os::replaceFile(mine, "del operador");
    const QString source = home.path() + "/foto.jpg";
    os::replaceFile(source, "foto");
    ASSERT_TRUE(QFile::link(mine, shared + "/enlace.jpg"));
    ASSERT_TRUE(QFile::link(home.path(), shared + "/thumbs1"));

    const std::pair<const char*, std::function<void(const QString&)>> writes[] = {
        {"replace", [](const QString& name) { os::replaceFile(name, "x"); }},
        {"copy over", [&](const QString& name) { os::copyFile(source, name); }},
        {"append to", [](const QString& name) { os::appendLine(name, "x"); }},
    };
    QStringList names{shared + "/enlace.jpg", shared + "/thumbs1/mio.txt", shared + "/thumbs1/nuevo.jpg"};
    const passwd* nobody = ::getpwnam("nobody");
    const bool canGiveAway = ::geteuid() == 0 && nobody;
    if (canGiveAway) {
        os::replaceFile(shared + "/TPERR.LOG", "ajeno\r\n");
        ASSERT_EQ(::chown(encoded(shared + "/TPERR.LOG").constData(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::lchown(encoded(shared + "/enlace.jpg").constData(), nobody->pw_uid, nobody->pw_gid), 0);
        names << shared + "/TPERR.LOG";
    }
    for (const QString& name : names) {
        for (const auto& [use, step] : writes) {
            try {
                step(name);
                ADD_FAILURE() << use << " " << name.toStdString();
            } catch (const Error& refused) {
                EXPECT_TRUE(refused.description().contains("que otros usuarios pueden escribir"))
                    << refused.description().toStdString();
            }
        }
    }
    EXPECT_FALSE(os::makePrivateFolder(shared + "/thumbs1/nueva"));
    EXPECT_EQ(os::readFile(mine), "del operador");
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"foto.jpg", "mio.txt", "Temp"}));
    if (canGiveAway) {
        EXPECT_EQ(os::readFile(shared + "/TPERR.LOG"), "ajeno\r\n");
        // A folder shared on purpose with a group takes the group's files as its own, and still no link.
        const QString group = home.path() + "/grupo";
        ASSERT_TRUE(QDir().mkdir(group));
        ASSERT_EQ(::chmod(encoded(group).constData(), 02770), 0);
        os::replaceFile(group + "/HB417qt.INI", "otra cuenta");
        ASSERT_EQ(::chown(encoded(group + "/HB417qt.INI").constData(), nobody->pw_uid, ::getegid()), 0);
        os::replaceFile(group + "/HB417qt.INI", "esta cuenta");
        EXPECT_EQ(os::readFile(group + "/HB417qt.INI"), "esta cuenta");
        ASSERT_TRUE(QFile::link(mine, group + "/enlace.jpg"));
        EXPECT_THROW(os::replaceFile(group + "/enlace.jpg", "x"), Error);
    }

    // What is the account's own there is written as anywhere else.
    os::appendLine(shared + "/propio.log", "x");
    os::replaceFile(shared + "/propio.jpg", "x");
    EXPECT_EQ(modeOf(shared + "/propio.log"), 0600U);
    if (!canGiveAway)
        GTEST_SKIP() << "another user's file needs root to be made: only links were tried";
}

// Whatever the umask, what is made is the account's alone, or also the group's in a folder shared on purpose.
TEST_F(Files, WhatIsMadeIsPrivateWhateverTheUmask) {
    const mode_t umaskBefore = ::umask(0);
    const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
    const QString folder = home.path();
    const QString group = folder + "/grupo";
    ASSERT_TRUE(QDir().mkdir(group));
    ASSERT_EQ(::chmod(encoded(group).constData(), 02770), 0);
    for (const auto& [base, file, made] : {std::tuple{folder, 0600U, 0700U}, std::tuple{group, 0660U, 02770U}}) {
        ASSERT_TRUE(os::makePrivateFolder(base + "/fotos/thumbs1"));
        os::replaceFile(base + "/fotos/thumbs1/1.bmp", "BM");
        os::copyFile(base + "/fotos/thumbs1/1.bmp", base + "/fotos/1.jpg");
        os::appendLine(base + "/TPERR.LOG", "x");
        for (const char* name : {"/fotos/thumbs1/1.bmp", "/fotos/1.jpg", "/TPERR.LOG"})
            EXPECT_EQ(modeOf(base + name), file) << name;
        for (const char* name : {"/fotos", "/fotos/thumbs1"})
            EXPECT_EQ(modeOf(base + name), made) << name;
    }
    // A log that is there keeps its mode; a replaced file is made anew.
    ASSERT_EQ(::chmod(encoded(folder + "/TPERR.LOG").constData(), 0644), 0);
    os::appendLine(folder + "/TPERR.LOG", "y");
    EXPECT_EQ(modeOf(folder + "/TPERR.LOG"), 0644U);
    ASSERT_EQ(::chmod(encoded(folder + "/fotos/1.jpg").constData(), 0644), 0);
    os::replaceFile(folder + "/fotos/1.jpg", "y");
    EXPECT_EQ(modeOf(folder + "/fotos/1.jpg"), 0600U);
}
