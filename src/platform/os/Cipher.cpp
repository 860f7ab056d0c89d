#include "platform/os/Cipher.h"

#include "platform/os/ArchivoIni.h"
#include "platform/text/Error.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>

namespace Utilidades {
namespace {

constexpr const char* kKeySection = "Cifrado";
constexpr const char* kKeyName = "Clave";
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr auto kAlphabet = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
enum class Direction { Decipher = 0, Encipher = 1 };

void require(bool succeeded) {
    if (!succeeded)
        throw Error(errors::kInternal, "Falló el cifrado de claves");
}

// Fetching the cipher makes OpenSSL build its whole store of ciphers, some milliseconds that prepareCipher lets the
// start-up spend on other things.
bool prepared = false;
std::thread preparation;
EVP_CIPHER* fetched = nullptr;

void awaitPreparation() {
    if (preparation.joinable())
        preparation.join();
}

void releaseCipher() {
    awaitPreparation();
    EVP_CIPHER_free(fetched);
    fetched = nullptr;
}

const EVP_CIPHER* cipher() {
    awaitPreparation();
    // When fetching failed, the cipher by its old name fails or succeeds as it always did.
    return fetched != nullptr ? fetched : EVP_aes_256_gcm();
}

unsigned char* bytesOf(QByteArray& array) {
    return reinterpret_cast<unsigned char*>(array.data());
}

QString encode(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64(kAlphabet));
}

/// Empty when `text` is not ours.
QByteArray decode(const QString& text) {
    return QByteArray::fromBase64(text.trimmed().toLatin1(), kAlphabet | QByteArray::AbortOnBase64DecodingErrors);
}

QByteArray randomBytes(int count) {
    QByteArray bytes(count, '\0');
    require(RAND_bytes(bytesOf(bytes), count) == 1);
    return bytes;
}

/// Transforms `data` in place; the caller finishes the context, which settles the tag.
Context transform(Direction direction, QByteArray key, QByteArray nonce, QByteArray& data) {
    Context context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int written = 0;
    require(context &&
            EVP_CipherInit_ex(context.get(), cipher(), nullptr, bytesOf(key), bytesOf(nonce),
                              static_cast<int>(direction)) == 1 &&
            EVP_CipherUpdate(context.get(), bytesOf(data), &written, bytesOf(data), static_cast<int>(data.size())) ==
                1);
    return context;
}

bool finish(const Context& context) {
    unsigned char rest[EVP_MAX_BLOCK_LENGTH];
    int written = 0;
    return EVP_CipherFinal_ex(context.get(), rest, &written) == 1;
}

QString newKey() {
    return encode(randomBytes(kKeySize));
}

/// Empty when the store has no whole key.
QByteArray storedKey() {
    return decode(ArchivoIni::LeerValor(ArchivoIni::kSuiteStore, kKeySection, kKeyName));
}

enum class Opening { Opened, NoKey, NotOurs, WrongKey };

struct Opened {
    Opening outcome;
    std::optional<QString> text = {};
};

Opened opened(const QString& cifrado) {
    const QByteArray key = storedKey();
    const QByteArray sealed = decode(cifrado);
    if (key.size() != kKeySize)
        return {Opening::NoKey};
    if (sealed.size() < kNonceSize + kTagSize)
        return {Opening::NotOurs};

    QByteArray data = sealed.mid(kNonceSize).chopped(kTagSize);
    QByteArray tag = sealed.right(kTagSize);
    const Context context = transform(Direction::Decipher, key, sealed.left(kNonceSize), data);
    require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1);
    if (!finish(context))
        return {Opening::WrongKey};
    return {Opening::Opened, QString::fromUtf8(data)};
}

} // namespace

void prepareCipher() {
    if (std::exchange(prepared, true))
        return;
    // OpenSSL's clean-up is registered here, before ours, so that ours runs first: it must not free the store of
    // ciphers while the thread still fills it.
    if (OPENSSL_init_crypto(0, nullptr) != 1)
        return;
    preparation = std::thread([] { fetched = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr); });
    std::atexit(releaseCipher);
}

QString missingKeyMessage() {
    return QString("No se puede cifrar la clave: falta o está dañada la clave de cifrado de %1.\r\n"
                   "Comuniquese con el administrador de sistemas")
        .arg(ArchivoIni::kSuiteStore);
}

QString Cifrar(const QString& texto) {
    const auto stored = ArchivoIni::readOrCreate(ArchivoIni::kSuiteStore, kKeySection, kKeyName, newKey,
                                                 ArchivoIni::Making::OnlyInNewStore);
    const QByteArray key = decode(stored.value_or(QString()));
    if (key.size() != kKeySize)
        throw Error(errors::kInternal, missingKeyMessage());

    const QByteArray nonce = randomBytes(kNonceSize);
    QByteArray data = texto.toUtf8();
    QByteArray tag(kTagSize, '\0');
    const Context context = transform(Direction::Encipher, key, nonce, data);
    require(finish(context) && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1);
    return encode(nonce + data + tag);
}

bool keyIsReadable() {
    return storedKey().size() == kKeySize;
}

std::optional<QString> Descifrar(const QString& cifrado) {
    return opened(cifrado).text;
}

bool sealedWithAnotherKey(const QString& cifrado) {
    return opened(cifrado).outcome == Opening::WrongKey;
}

void ensureKey() {
    const auto stored = ArchivoIni::readOrCreate(ArchivoIni::kSuiteStore, kKeySection, kKeyName, newKey);
    if (decode(stored.value_or(QString())).size() != kKeySize)
        throw Error(errors::kInternal, missingKeyMessage());
}

QString exportedKey() {
    const QByteArray key = storedKey();
    if (key.size() != kKeySize)
        throw Error(errors::kInternal, missingKeyMessage());
    return encode(key);
}

void importKey(const QString& key, bool replace) {
    const QByteArray given = decode(key);
    if (given.size() != kKeySize)
        throw Error(errors::kInvalidArgument, "El texto dado no es una clave de cifrado");
    const QString stored = ArchivoIni::LeerValor(ArchivoIni::kSuiteStore, kKeySection, kKeyName);
    if (decode(stored) == given)
        return;
    // The passwords stored with the key in place would be lost with it.
    if (!stored.trimmed().isEmpty() && !replace)
        throw Error(errors::kInvalidArgument,
                    QString("%1 ya tiene otra clave de cifrado, de la que pueden depender las claves guardadas")
                        .arg(ArchivoIni::kSuiteStore));
    ArchivoIni::GrabarValor(ArchivoIni::kSuiteStore, kKeySection, kKeyName, encode(given));
}

} // namespace Utilidades
