// OpenSSL, in a module of its own: the library is loaded, and its store of ciphers built, on a thread that the
// program starts early, rather than before the program's first line and then on its way to the login.

#include "platform/os/CryptoModule.h"

#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include <memory>

namespace {

using namespace os::crypto;

template <class T, auto release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(release), release>>;

unsigned char* bytesOf(QByteArray& array) {
    return reinterpret_cast<unsigned char*>(array.data());
}

/// OpenSSL is left as it is at exit: a thread of the program may still be using it, and so may Qt's network library,
/// whose clean-up can come later than OpenSSL's own.
void initialise() {
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT | OPENSSL_INIT_LOAD_CONFIG, nullptr);
}

/// Does not copy `bytes`.
Owned<BIO, BIO_free> reader(const QByteArray& bytes) {
    return Owned<BIO, BIO_free>(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

/// Without it, OpenSSL would wait for one at the terminal.
int noPassPhrase(char* /*buffer*/, int /*size*/, int /*writing*/, void* /*data*/) {
    return -1;
}

SigningOutcome sign(Signing& signing) {
    const Owned<X509, X509_free> certificate(
        PEM_read_bio_X509(reader(signing.certificate).get(), nullptr, noPassPhrase, nullptr));
    if (!certificate)
        return SigningOutcome::NoCertificate;
    const Owned<EVP_PKEY, EVP_PKEY_free> key(
        PEM_read_bio_PrivateKey(reader(signing.key).get(), nullptr, noPassPhrase, nullptr));
    if (!key)
        return SigningOutcome::NoKey;
    if (X509_check_private_key(certificate.get(), key.get()) != 1)
        return SigningOutcome::KeyMismatch;

    const Owned<CMS_ContentInfo, CMS_ContentInfo_free> message(
        CMS_sign(certificate.get(), key.get(), nullptr, reader(signing.content).get(), CMS_BINARY | CMS_NOSMIMECAP));
    const int size = message ? i2d_CMS_ContentInfo(message.get(), nullptr) : 0;
    if (size <= 0)
        return SigningOutcome::Failed;
    signing.der = QByteArray(size, '\0');
    auto* cursor = bytesOf(signing.der);
    i2d_CMS_ContentInfo(message.get(), &cursor);
    return SigningOutcome::Done;
}

} // namespace

extern "C" Q_DECL_EXPORT void* faenaCipherFetch() {
    initialise();
    return EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
}

extern "C" Q_DECL_EXPORT void faenaCipherRelease(void* cipher) {
    EVP_CIPHER_free(static_cast<EVP_CIPHER*>(cipher));
}

extern "C" Q_DECL_EXPORT Outcome faenaCipherTransform(const void* cipher, Direction direction, Sealed& sealed) {
    initialise();
    const Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
    const auto* chosen = cipher != nullptr ? static_cast<const EVP_CIPHER*>(cipher) : EVP_aes_256_gcm();
    const bool enciphering = direction == Direction::Encipher;
    int written = 0;
    if (!context ||
        EVP_CipherInit_ex(context.get(), chosen, nullptr, bytesOf(sealed.key), bytesOf(sealed.nonce),
                          enciphering ? 1 : 0) != 1 ||
        EVP_CipherUpdate(context.get(), bytesOf(sealed.data), &written, bytesOf(sealed.data),
                         static_cast<int>(sealed.data.size())) != 1)
        return Outcome::Failed;
    if (!enciphering && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(sealed.tag.size()),
                                            sealed.tag.data()) != 1)
        return Outcome::Failed;

    unsigned char rest[EVP_MAX_BLOCK_LENGTH];
    const bool finished = EVP_CipherFinal_ex(context.get(), rest, &written) == 1;
    if (!enciphering)
        return finished ? Outcome::Done : Outcome::Refused;
    return finished && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(sealed.tag.size()),
                                           sealed.tag.data()) == 1
               ? Outcome::Done
               : Outcome::Failed;
}

extern "C" Q_DECL_EXPORT bool faenaRandomBytes(QByteArray& bytes) {
    initialise();
    return RAND_bytes(bytesOf(bytes), static_cast<int>(bytes.size())) == 1;
}

extern "C" Q_DECL_EXPORT SigningOutcome faenaSignCms(Signing& signing) {
    initialise();
    const SigningOutcome outcome = sign(signing);
    // Qt's TLS reads the same error queue.
    ERR_clear_error();
    return outcome;
}
