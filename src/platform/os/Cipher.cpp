#include "platform/os/Cipher.h"

#include "platform/os/ArchivoIni.h"
#include "platform/os/CryptoModule.h"
#include "platform/text/Error.h"

#include <optional>

namespace Utilidades {
namespace {

constexpr const char* kKeySection = "Cifrado";
constexpr const char* kKeyName = "Clave";
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr auto kAlphabet = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

void require(bool succeeded) {
    if (!succeeded)
        throw Error(errors::kInternal, "Falló el cifrado de claves");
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
    require(os::crypto::module().random(bytes));
    return bytes;
}

/// Enciphers or deciphers `sealed` in place.
os::crypto::Outcome transform(os::crypto::Direction direction, os::crypto::Sealed& sealed) {
    const os::crypto::Module& crypto = os::crypto::module();
    const os::crypto::Outcome outcome = crypto.transform(crypto.cipher, direction, sealed);
    require(outcome != os::crypto::Outcome::Failed);
    return outcome;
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

    os::crypto::Sealed opening{.key = key,
                               .nonce = sealed.left(kNonceSize),
                               .data = sealed.mid(kNonceSize).chopped(kTagSize),
                               .tag = sealed.right(kTagSize)};
    if (transform(os::crypto::Direction::Decipher, opening) == os::crypto::Outcome::Refused)
        return {Opening::WrongKey};
    return {Opening::Opened, QString::fromUtf8(opening.data)};
}

} // namespace

void prepareCipher() {
    os::crypto::openEarly();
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

    os::crypto::Sealed sealing{
        .key = key, .nonce = randomBytes(kNonceSize), .data = texto.toUtf8(), .tag = QByteArray(kTagSize, '\0')};
    transform(os::crypto::Direction::Encipher, sealing);
    return encode(sealing.nonce + sealing.data + sealing.tag);
}

bool keyIsReadable() {
    return storedKey().size() == kKeySize;
}

std::optional<QString> Descifrar(const QString& cifrado) {
    return opened(cifrado).text;
}

bool looksEnciphered(const QString& cifrado) {
    return decode(cifrado).size() >= kNonceSize + kTagSize;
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
