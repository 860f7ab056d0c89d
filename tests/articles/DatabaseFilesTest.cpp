// The article screen's file dialog, shown on the folder of the embedded database that the program has open.

#include "articles/FrmArtAlta.h"

#include "articles/WebServices.h"
#include "articles/images/Rt_ImgThumbs.h"
#include "lookup/ArticleCodes.h"
#include "platform/forms/DialogoArchivo.h"
#include "platform/os/Files.h"
#include "support/Locks.h"
#include "support/PlantTest.h"

#include <QAbstractProxyModel>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QProcess>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto kTheArticle = "SELECT Descripcion FROM X_KR_ARTICULOS WHERE LTRIM(IdArticulo) = '1'";

class DatabaseFiles : public PlantTest {
protected:
    void SetUp() override {
        PlantTest::SetUp();
        web.install();
        setSetting("RutaImagenes", "fotos");
        // A picture and a file whose name tells nothing, beside the database, for the dialog to list.
        os::replaceFile(home() + "/foto.bmp", pictureBytes({4, 4}, Qt::blue, "BMP"));
        os::replaceFile(home() + "/notas", "nada");
        exec("INSERT INTO X_KR_ARTICULOS (IdArticulo, CodigoBarra, Descripcion, Costo, IdRubro, IdUnidad) "
             "VALUES (?, ?, 'ASADO', 80, 'B   ', 'KG  ')",
             storedArticleCode("1"), storedArticleCode("111"));
        FrmArtAlta& screen = forms::screen<FrmArtAlta>();
        screen.DesdeConsulta = true;
        ui::activate(screen);
        ui::enter("Codigo", "111");
    }

    /// Clicks "Buscar", goes to the database's folder, and presses Escape once the dialog has listed it and told the
    /// type of each file there, and `look` has seen it.
    void browseTheDatabasesFolder(const std::function<void(QFileDialog&)>& look = {}) {
        bool listed = false;
        ui::whenShown("QFileDialog", [&] {
            auto& dialog = dynamic_cast<QFileDialog&>(ui::front());
            dialog.setDirectory(home());
            const auto* files = dialog.findChild<QFileSystemModel*>();
            QElapsedTimer patience;
            patience.start();
            // The folder's files are told in one batch, the picture's among them.
            while (!listed && !patience.hasExpired(10'000)) {
                QTest::qWait(10);
                const QModelIndex picture = files->index(dialog.directory().filePath("foto.bmp"));
                listed = picture.isValid() && !files->type(picture).isEmpty();
            }
            if (listed && look)
                look(dialog);
            ui::press(Qt::Key_Escape);
        });
        ui::click("CmdBuscar1");
        ASSERT_TRUE(listed);
        ASSERT_EQ(ui::text("RutaImagen"), "");
    }

    /// What another program prints for `batch` on the database, having opened it and closed it again.
    static QString fromAnotherProgram(const QString& batch) {
        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + "/faena-db", {"sql", kDatabase});
        tool.write(batch.toUtf8());
        tool.closeWriteChannel();
        EXPECT_TRUE(tool.waitForFinished(30'000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    QStringList databaseFiles() const {
        const QString database = QFileInfo(home() + '/' + kDatabase + ".db").canonicalFilePath();
        return {database, database + "-wal", database + "-shm"};
    }

    /// The descriptors that this process holds on the database's files, each with the file it stands for.
    std::set<std::pair<QString, QString>> descriptors() const {
        const QStringList files = databaseFiles();
        std::set<std::pair<QString, QString>> held;
        for (const QFileInfo& descriptor : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
            if (const QString target = descriptor.symLinkTarget(); files.contains(target))
                held.insert({descriptor.fileName(), target});
        }
        return held;
    }

    /// This process's locks on the database's files.
    std::set<QString> locks() const { return locksOn(databaseFiles()); }

    WebServices web;
};

TEST_F(DatabaseFiles, ASaveAfterTheDialogOutlivesAnotherProgramThatOpenedTheDatabase) {
    browseTheDatabasesFolder();
    EXPECT_EQ(fromAnotherProgram(kTheArticle), "ASADO");

    ui::fill("Descripcion", "ASADO FINO");
    ui::press(Qt::Key_F2);
    EXPECT_EQ(ui::text("LblProceso"), "Se ha grabado correctamente el articulo 1");
    EXPECT_EQ(fromAnotherProgram(kTheArticle), "ASADO FINO");
    EXPECT_EQ(lines(kTheArticle), QStringList{"ASADO FINO"});
}

TEST_F(DatabaseFiles, AHardLinkOfTheDatabaseChosenAsAPictureLeavesItsSavesToOtherPrograms) {
    QDir(home()).mkdir("fotos");
    const QString picture = home() + "/fotos/vaca.jpg";
    ASSERT_EQ(link(QFile::encodeName(databaseFiles().front()).constData(), QFile::encodeName(picture).constData()), 0);
    const auto locksBefore = locks();
    const FileDialogSeam dialog([&](const QString&, const QString&) { return picture; });
    boxes.expect("La imagen no es válida");
    ui::click("CmdBuscar1");
    EXPECT_EQ(ui::text("RutaImagen"), "");
    EXPECT_EQ(locks(), locksBefore);

    // Were our locks gone, this program would take itself for the database's last user and remove its log.
    EXPECT_EQ(fromAnotherProgram(kTheArticle), "ASADO");
    ui::fill("Descripcion", "ASADO FINO");
    ui::press(Qt::Key_F2);
    EXPECT_EQ(ui::text("LblProceso"), "Se ha grabado correctamente el articulo 1");
    EXPECT_EQ(fromAnotherProgram(kTheArticle), "ASADO FINO");
}

TEST_F(DatabaseFiles, TheDialogLeavesSQLiteItsDescriptorsAndItsLocksAlone) {
    const auto descriptorsBefore = descriptors();
    const auto locksBefore = locks();
    ASSERT_FALSE(locksBefore.empty());

    browseTheDatabasesFolder();
    EXPECT_EQ(descriptors(), descriptorsBefore);
    EXPECT_EQ(locks(), locksBefore);
}

TEST_F(DatabaseFiles, TheDialogSpeaksSpanishAndWritesDaysFirst) {
    QDir(home()).mkdir("fotos");
    const QString picture = home() + "/foto.bmp";
    os::replaceFile(picture, QByteArray(2500, 'x'));
    QFile dated(picture);
    ASSERT_TRUE(dated.open(QIODevice::ReadOnly));
    ASSERT_TRUE(dated.setFileTime(QDateTime({2024, 3, 5}, {14, 7, 30}), QFileDevice::FileModificationTime));
    dated.close();

    QStringList folder;
    QStringList file;
    browseTheDatabasesFolder([&](QFileDialog& dialog) {
        const auto* files = dialog.findChild<QFileSystemModel*>();
        // What the detail view shows, through whatever stands between it and the files.
        const auto* view = dialog.findChild<QTreeView*>("treeView");
        const auto* between = qobject_cast<const QAbstractProxyModel*>(view->model());
        const auto shown = [&](const QString& name) {
            QStringList columns;
            for (int column = 1; column < files->columnCount(); ++column) {
                const QModelIndex cell = files->index(dialog.directory().filePath(name), column);
                columns << (between ? between->mapFromSource(cell) : cell).data().toString();
            }
            return columns;
        };
        folder = shown("fotos");
        file = shown("foto.bmp");
        // Each column shows its heading and what it holds whole, in the view that lists the columns.
        dialog.setViewMode(QFileDialog::Detail);
        QTest::qWait(50);
        const QHeaderView& header = *view->header();
        const QAbstractItemView& items = *view;
        for (int column = 1; column < header.count(); ++column) {
            EXPECT_GE(header.sectionSize(column),
                      std::max(items.sizeHintForColumn(column), header.sectionSizeHint(column)))
                << column;
        }
    });
    EXPECT_EQ(folder.value(1), "Carpeta");
    EXPECT_EQ(file.value(0), "2,44 KiB");
    EXPECT_EQ(file.value(2), "05/03/24 14:07");
}

TEST_F(DatabaseFiles, ADatabasesFileIsNeitherShownNorStoredAsAPicture) {
    const auto locksBefore = locks();
    QString chosen;
    const FileDialogSeam dialog([&](const QString&, const QString&) { return chosen; });
    for (const char* ending : {".db", ".db-wal"}) {
        chosen = home() + '/' + kDatabase + ending;
        boxes.expect("La imagen no es válida");
        ui::click("CmdBuscar1");
        EXPECT_EQ(ui::text("RutaImagen"), "") << ending;
    }
    // As the save would store a picture path that the article's row held.
    boxes.expect("No se pudo cargar la imagen");
    EXPECT_EQ(GuardarImagenConMiniaturas(ImagesFolder("fotos"), home() + '/' + kDatabase + ".db", "1"), std::nullopt);
    EXPECT_EQ(locks(), locksBefore);

    // Nor is a picture copied over one: with no folder of their own, pictures go beside the databases.
    QDir(home()).mkpath("otra");
    const QString named = home() + "/otra/foto.db";
    QFile picture(named);
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("no es una base");
    picture.close();
    const qint64 size = QFileInfo(home() + '/' + kDatabase + ".db").size();
    boxes.expect("No se pudo cargar la imagen");
    EXPECT_EQ(GuardarImagenConMiniaturas(ImagesFolder(""), named, kDatabase, 0, StoredExtension::OfSource),
              std::nullopt);
    EXPECT_EQ(QFileInfo(home() + '/' + kDatabase + ".db").size(), size);
    EXPECT_EQ(locks(), locksBefore);
}

} // namespace
