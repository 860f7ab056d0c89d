#include "platform/os/Signature.h"

#include "platform/os/Files.h"
#include "platform/text/Error.h"

#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pem.h>

#include <memory>

namespace os {
namespace {

template <class T, auto release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(release), release>>;

void require(bool succeeded, const QString& failure) {
    // Qt's TLS reads the same error queue.
    ERR_clear_error();
    if (!succeeded)
        throw Error(errors::kInvalidArgument, failure);
}

/// Does not copy `bytes`.
Owned<BIO, BIO_free> reader(const QByteArray& bytes) {
    return Owned<BIO, BIO_free>(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

/// Without it, OpenSSL would wait for one at the terminal.
int noPassPhrase(char* /*buffer*/, int /*size*/, int /*writing*/, void* /*data*/) {
    return -1;
}

} // namespace

QByteArray signCms(const QByteArray& content, const QString& certificateFile, const QString& keyFile) {
    const Owned<X509, X509_free> certificate(
        PEM_read_bio_X509(reader(readFile(certificateFile)).get(), nullptr, noPassPhrase, nullptr));
    require(certificate != nullptr, "El archivo " + certificateFile + " no contiene un certificado");
    const Owned<EVP_PKEY, EVP_PKEY_free> key(
        PEM_read_bio_PrivateKey(reader(readFile(keyFile)).get(), nullptr, noPassPhrase, nullptr));
    require(key != nullptr, "El archivo " + keyFile + " no contiene una clave privada sin contraseña");
    require(X509_check_private_key(certificate.get(), key.get()) == 1,
            "La clave privada " + keyFile + " no corresponde al certificado");

    const Owned<CMS_ContentInfo, CMS_ContentInfo_free> message(
        CMS_sign(certificate.get(), key.get(), nullptr, reader(content).get(), CMS_BINARY | CMS_NOSMIMECAP));
    const int size = message ? i2d_CMS_ContentInfo(message.get(), nullptr) : 0;
    require(size > 0, "No se pudo firmar con el certificado " + certificateFile);
    QByteArray der(size, '\0');
    auto* cursor = reinterpret_cast<unsigned char*>(der.data());
    i2d_CMS_ContentInfo(message.get(), &cursor);
    return der;
}

} // namespace os
