#include "articles/web/ImageServer.h"

#include "app/SuiteStore.h"
#include "articles/images/Pictures.h"
#include "articles/web/WebRequest.h"
#include "platform/forms/Step.h"

QImage downloadBarCodePicture(const QString& barCode) {
    os::http::Reply reply;
    ignoringErrors("downloadBarCodePicture", [&] {
        reply = webGet("http://" + suiteValue(kWebSection, "ServidorImagenes").trimmed() + "/UPC/" +
                           pathSegment(barCode.trimmed() + ".png"),
                       WebReply::Picture);
    });
    if (reply.status != kHttpOk)
        return {};
    QImage picture = QImage::fromData(reply.body);
    if (picture.isNull())
        throw invalidPictureError();
    return picture;
}
