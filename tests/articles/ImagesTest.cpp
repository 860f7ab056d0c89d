#include "WebServices.h"
#include "articles/images/Pictures.h"
#include "articles/images/Rt_ImgThumbs.h"
#include "platform/os/Files.h"
#include "support/Boxes.h"
#include "support/TemporaryHome.h"

#include <QDirIterator>
#include <QScopeGuard>

#include <sys/stat.h>

namespace {

class ArticlePictures : public testing::Test {
protected:
    QString inHome(const QString& path) const { return m_home.path() + '/' + path; }

    QString source(const QString& name, const QByteArray& bytes) const {
        os::replaceFile(inHome(name), bytes);
        return inHome(name);
    }

    QStringList filesUnder(const QString& folder) const {
        QStringList files;
        for (QDirIterator entry(inHome(folder), QDir::Files, QDirIterator::Subdirectories); entry.hasNext();)
            files << QDir(inHome(folder)).relativeFilePath(entry.next());
        files.sort();
        return files;
    }

    Boxes boxes;

private:
    TemporaryHome m_home;
};

TEST_F(ArticlePictures, PathsAndNames) {
    const std::pair<QString, QString> paths[] = {{"ab", ""},
                                                 {"img", inHome("img/")},
                                                 {"img\\12.jpg", inHome("img/12.jpg")},
                                                 {"/srv/fotos", "/srv/fotos/"},
                                                 {"D:\\fotos", "D:/fotos/"},
                                                 {"\\\\server\\fotos", "\\\\server/fotos/"}};
    for (const auto& [given, resolved] : paths)
        EXPECT_EQ(ResolverRutaImagenes(given), resolved);

    const std::pair<QString, QString> names[] = {
        {"12.5", "12_5"}, {"a.b.jpg", "a_b.jpg"}, {"a.b.jpeg", "a_b"}, {"a.JPG", "a_JPG"}, {"abc", "abc"}};
    for (const auto& [given, normal] : names)
        EXPECT_EQ(NormalizarNombreImagen(given), normal);
}

TEST(PictureFitting, KeepsProportionsAndNeverEnlarges) {
    const std::array<QSize, 3> cases[] = {
        {{{800, 600}, {20, 24}, {20, 15}}},     {{{600, 800}, {300, 360}, {270, 360}}},
        {{{360, 400}, {300, 360}, {300, 333}}}, {{{10, 10}, {300, 360}, {10, 10}}},
        {{{40, 5}, {20, 24}, {20, 2}}},         {{{900, 1}, {20, 24}, {20, 1}}}};
    for (const auto& [size, box, fitted] : cases)
        EXPECT_EQ(scaledToFit(QImage::fromData(pictureBytes(size)), box).size(), fitted);

    EXPECT_EQ(EncuadrarImagen({1000, 4000}, {2000, 2000}), QRectF(750, 0, 500, 2000));
    EXPECT_NEAR(EncuadrarImagen({2000, 1500}, {1000, 200}).width(), 266.67, 0.01);
    EXPECT_TRUE(EncuadrarImagen({20, 10}, QSize()).isEmpty());
}

TEST_F(ArticlePictures, StoredFoundAndDeletedInOneFolder) {
    const QByteArray png = pictureBytes({800, 600}, Qt::transparent);
    const QString chosen = source("foto.png", png);
    for (const QString& setting : QStringList{"i", "fotos.v2\\art", inHome("absoluta")}) {
        const ImagesFolder folder(setting);
        const QString under = QDir(inHome("")).relativeFilePath(folder.path());
        EXPECT_EQ(GuardarImagenConMiniaturas(folder, chosen, "  12"), setting + "/12.jpg");
        EXPECT_EQ(filesUnder(under), (QStringList{"12.jpg", "thumbs0/12.bmp", "thumbs1/12.bmp", "thumbs2/12.bmp",
                                                  "thumbs3/12.bmp", "thumbs4/12.bmp"}));
        EXPECT_EQ(os::readFile(findPicture(folder, "12")), png);
        const QImage thumbnail = loadPicture(findThumbnail(folder, "12"));
        EXPECT_EQ(thumbnail.size(), QSize(300, 225));
        EXPECT_EQ(thumbnail.pixelColor(5, 5), QColor(Qt::white));

        GuardarImagenConMiniaturas(folder, chosen, "12", 2, StoredExtension::OfSource);
        BorrarImagenes(folder, "12");
        EXPECT_EQ(filesUnder(under), QStringList{"12_2.png"});
    }
}

TEST_F(ArticlePictures, StoredPictureSurvivesBeingChosenAgain) {
    const ImagesFolder folder("img");
    const QByteArray jpeg = pictureBytes({50, 50}, Qt::red, "JPEG");
    ASSERT_TRUE(GuardarImagenConMiniaturas(folder, source("foto.jpg", jpeg), "7"));
    for (const QString& spelling : QStringList{"IMG\\7.JPG", inHome("img/thumbs0/../7.jpg")}) {
        QFile::remove(findThumbnail(folder, "7"));
        EXPECT_TRUE(GuardarImagenConMiniaturas(folder, spelling, "7"));
        EXPECT_EQ(os::readFile(inHome("img/7.jpg")), jpeg);
        EXPECT_NE(findThumbnail(folder, "7"), "");
    }
}

TEST_F(ArticlePictures, CodeCannotLeaveTheFolder) {
    const ImagesFolder folder("img");
    const QString outside = source("x.jpg", pictureBytes({8, 8}));
    EXPECT_EQ(GuardarImagenConMiniaturas(folder, outside, "../x"), "img/.._x.jpg");
    BorrarImagenes(folder, "../x");
    const QString pasted = savePastedPicture(folder, loadPicture(outside), "/../x");
    EXPECT_EQ(filesUnder(""), (QStringList{"img/TMP_____x.jpg", "x.jpg"}));
    EXPECT_TRUE(os::readFile(pasted).startsWith("BM"));
    EXPECT_EQ(loadPicture(pasted).size(), QSize(8, 8));
}

TEST_F(ArticlePictures, OnlyAFailedCopyIsReported) {
    const QString text = source("nota.txt", "no es una imagen");
    EXPECT_TRUE(GuardarImagenConMiniaturas(ImagesFolder("img"), text, "1"));

    boxes.expect("No se pudo cargar la imagen falta.png\r\nen img/1.jpg");
    EXPECT_FALSE(GuardarImagenConMiniaturas(ImagesFolder("img"), "falta.png", "1"));
    EXPECT_EQ(filesUnder("img"), QStringList{"1.jpg"});

    boxes.expect("No se pudo cargar la imagen");
    EXPECT_FALSE(GuardarImagenConMiniaturas(ImagesFolder("Q:\\fotos"), text, "1"));
    EXPECT_FALSE(QFileInfo::exists("Q:"));
}

// What is kept of a picture is the station's account's alone, whatever the umask.
TEST_F(ArticlePictures, StoredPicturesThumbnailsAndTheirFoldersArePrivate) {
    const mode_t umaskBefore = ::umask(0);
    const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
    const ImagesFolder folder("img");
    ASSERT_TRUE(GuardarImagenConMiniaturas(folder, source("foto.png", pictureBytes({40, 30})), "5"));
    savePastedPicture(folder, QImage(8, 8, QImage::Format_RGB32), "5");
    const auto modeOf = [](const QString& path) { return QFileInfo(path).permissions(); };
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const QString& file : filesUnder("img"))
        EXPECT_EQ(modeOf(inHome("img/" + file)) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), owner)
            << file.toStdString();
    for (const char* made : {"img", "img/thumbs0", "img/thumbs4"})
        EXPECT_EQ(modeOf(inHome(made)) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                  owner | QFileDevice::ExeOwner)
            << made;
}

} // namespace
