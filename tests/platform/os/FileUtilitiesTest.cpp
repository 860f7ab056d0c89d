#include "platform/os/FileUtilities.h"
#include "platform/os/Files.h"
#include "support/OpenedDocuments.h"
#include "support/Printers.h"

#include <QTemporaryDir>

TEST(FileUtilities, QuotesCountUnlessToldOtherwise) {
    const QTemporaryDir folder;
    const QString file = folder.filePath("un archivo");
    const QString quoted = '"' + file + '"';
    const QString copy = folder.filePath("copia");
    os::replaceFile(file, "nuevo");
    os::replaceFile(copy, "viejo");

    EXPECT_FALSE(ExisteArchivo(folder.path()));
    EXPECT_FALSE(ExisteArchivo(quoted));
    EXPECT_TRUE(ExisteArchivoSinComillas(quoted));

    EXPECT_FALSE(CopiarArchivo(quoted, copy));
    EXPECT_EQ(os::readFile(copy), "viejo");
    EXPECT_FALSE(CopiarArchivo(file, folder.filePath("no/existe")));
    EXPECT_TRUE(CopiarArchivo(file, copy));
    EXPECT_EQ(os::readFile(copy), "nuevo");

    OpenedDocuments opened;
    EXPECT_TRUE(AbrirDocumento(quoted));
    EXPECT_EQ(opened.targets(), QStringList{file});
}
