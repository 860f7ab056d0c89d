// The article screen's picture: from the images folder, a file, the clipboard or the image server.

#include "articles/FrmArtAlta.h"
#include "articles/PictureBox.h"
#include "articles/images/Pictures.h"
#include "articles/images/Rt_ImgThumbs.h"
#include "articles/web/ImageServer.h"
#include "platform/forms/DialogoArchivo.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Guards.h"
#include "platform/os/FileUtilities.h"
#include "platform/os/HeldInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>

/// Whether the loaded article has a picture.
bool FrmArtAlta::showStoredPicture(const QString& code) {
    clearPicture();
    if (!txtfields[RutaImagen].isBlank()) {
        if (const QString thumbnail = findThumbnail(*CarpetaImagenes, code); !thumbnail.isEmpty())
            return AsignarFoto(thumbnail);
    }
    const QString picture = findPicture(*CarpetaImagenes, code);
    if (picture.isEmpty())
        return false;
    txtfields[RutaImagen].setText(picture);
    return AsignarFoto(picture);
}

/// Shows the file as the article's picture. When it cannot, the article has none.
bool FrmArtAlta::AsignarFoto(const QString& Imagen) {
    clearPicture();
    if (!ExisteArchivo(Imagen)) {
        m_preview->setToolTip("No existe el archivo...");
        return false;
    }
    imglogo = loadPicture(Imagen);
    if (imglogo.isNull()) {
        showMessage(invalidPictureError().description(), Icon::Critical, "Aviso al operador!!!");
        return false;
    }
    m_preview->Escalar_Imagen(imglogo);
    m_preview->setToolTip(Imagen.toHtmlEscaped());
    return true;
}

/// Makes the picture of the file `path` the one that the next save stores.
void FrmArtAlta::takePicture(const QImage& picture, const QString& path) {
    clearPicture();
    imglogo = picture;
    txtfields[RutaImagen].setText(path);
    m_preview->Escalar_Imagen(imglogo);
}

void FrmArtAlta::clearPicture() {
    imglogo = {};
    m_preview->clear();
    m_preview->setToolTip({});
}

void FrmArtAlta::choosePicture() {
    const auto file = DialogoArchivo("Buscar Archivos", "Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico");
    // A file that is no picture must not take the place of the stored one's path.
    if (file && AsignarFoto(file->trimmed()))
        txtfields[RutaImagen].setText(file->trimmed());
}

void FrmArtAlta::CmdPegar_Click() {
    runStep(reportedAs("CmdPegar_Click"), [this] {
        const QImage pasted = QGuiApplication::clipboard()->image();
        if (pasted.isNull())
            throw invalidPictureError();
        takePicture(pasted, savePastedPicture(*CarpetaImagenes, pasted, txtfields[IdArticulo].value()));
    });
}

void FrmArtAlta::removePicture() {
    clearPicture();
    txtfields[RutaImagen].clear();
    m_loaded.pictureRemoved = true;
}

/// Only a preview: this picture is not saved with the article.
void FrmArtAlta::DescargarImagen() {
    m_pictureMessage->setText("Descargando imagen...");
    QString barCode = txtfields[Codigo].value();
    if (barCode.isEmpty())
        barCode = askText({"Ingrese el codigo de barras", "Codigo de Barra"}).value_or(QString()).trimmed();
    if (barCode.isEmpty()) {
        m_pictureMessage->setText("para descargar la imagen debe informar el codigo de barras...");
        return;
    }
    txtfields[Codigo].setText(barCode);
    m_pictureMessage->repaint();

    const BusyCursor busy;
    const os::HeldInput held;
    // Also when the server sends something that is no picture.
    const auto showOutcome = qScopeGuard([&] {
        m_pictureMessage->setText(m_preview->picture().isNull() ? "No se encontro la imagen para el Codigo " + barCode
                                                                : "Imagen descargada con exito...");
    });
    m_preview->showUnscaled(downloadBarCodePicture(barCode));
}
