#include "platform/os/Signature.h"

#include "platform/os/CryptoModule.h"
#include "platform/os/Files.h"
#include "platform/text/Error.h"

namespace os {

QByteArray signCms(const QByteArray& content, const QString& certificateFile, const QString& keyFile) {
    crypto::Signing signing{.content = content, .certificate = readFile(certificateFile), .key = readFile(keyFile)};
    QString failure;
    switch (crypto::module().sign(signing)) {
    case crypto::SigningOutcome::Done:
        return signing.der;
    case crypto::SigningOutcome::NoCertificate:
        failure = "El archivo " + certificateFile + " no contiene un certificado";
        break;
    case crypto::SigningOutcome::NoKey:
        failure = "El archivo " + keyFile + " no contiene una clave privada sin contraseña";
        break;
    case crypto::SigningOutcome::KeyMismatch:
        failure = "La clave privada " + keyFile + " no corresponde al certificado";
        break;
    case crypto::SigningOutcome::Failed:
        failure = "No se pudo firmar con el certificado " + certificateFile;
        break;
    }
    throw Error(errors::kInvalidArgument, failure);
}

} // namespace os
