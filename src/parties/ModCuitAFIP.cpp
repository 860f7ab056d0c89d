#include "parties/ModCuitAFIP.h"

#include "app/Settings.h"
#include "platform/os/FileUtilities.h"
#include "platform/os/Folders.h"
#include "platform/text/Codes.h"
#include "platform/text/Error.h"

#include <QUrl>

namespace {

struct Service {
    /// Holds "host" or "host:port".
    const char* hostSetting;
    const char* target;
};

constexpr Service kAuthentication{"HostAutenticacionAFIP", "/ws/services/LoginCms"};
constexpr Service kRegister{"HostPadronAFIP", "/sr-padron/webservices/personaServiceA5?wsdl"};
constexpr Service kCertificatePage{"HostConstanciaAFIP",
                                   "/padron-puc-constancia-internet/ConsultaConstanciaAction.do?"};
constexpr auto kDefaultCuitSetting = "CuitSistemasPredeterminado";

QString addressOf(const Service& service) {
    const QString host = Cfg(service.hostSetting).trimmed();
    QUrl url;
    url.setScheme("https");
    url.setAuthority(host, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        throw Error(errors::kInvalidArgument,
                    QString("Configure en \"%1\" el nombre del servidor de AFIP").arg(service.hostSetting));
    return url.toString(QUrl::FullyEncoded) + service.target;
}

QString existingFile(const QString& path, const QString& whatIsWrong) {
    if (!ExisteArchivo(path))
        throw Error(errors::kFileNotFound, whatIsWrong + " es incorrecta, verifiquelo y vuelva a intentarlo");
    return path;
}

QString authorityCertificatePath() {
    const QString configured = Cfg("rutaCertificadoAutCertificanteFE").trimmed();
    return configured.isEmpty() ? os::programFile("afip_ca_info.crt") : configured;
}

QString representedCuit() {
    QString cuit = CfgTP("CuitSistemas");
    if (isBlank(cuit))
        cuit = Cfg(kDefaultCuitSetting);
    if (isBlank(cuit))
        throw Error(errors::kInvalidArgument,
                    QString("Configure en \"CuitSistemas\" o en \"%1\" el CUIT a cuyo nombre se consulta el padrón")
                        .arg(kDefaultCuitSetting));
    return Utilidades::QuitarCaracteres(cuit, u"- /");
}

} // namespace

afip::Taxpayer consultaPadronContribuyentesAFIP(const QString& cuit) {
    const QString certificate =
        existingFile(os::programFile("Certificado.crt"), "La ruta informada del certificado (.crt)");
    const QString key = existingFile(os::programFile("CPrivada.key"), "La ruta de la clave privada (.key) informada");
    afip::TaxpayerRegister padron(existingFile(authorityCertificatePath(),
                                               "La ruta informada del certificado de la autoridad certificante(.crt)"));
    padron.Cuit = representedCuit();
    const QString authentication = addressOf(kAuthentication);
    const QString description = addressOf(kRegister);

    padron.SetTicketAcceso(padron.Autenticar({afip::TaxpayerRegister::kService, certificate, key, authentication}));
    padron.Conectar(description);
    return padron.Consultar(cuit);
}

QString ivaConditionOf(const afip::Taxpayer& taxpayer) {
    constexpr auto kRegistered = "1", kNotRegistered = "2", kExempt = "4", kMonotributo = "5";
    const QStringList notEnrolled{"NI", "N"};
    if (Utilidades::EstaEnLista(taxpayer.imp_iva, notEnrolled))
        return Utilidades::EstaEnLista(taxpayer.Monotributo, notEnrolled) ? kNotRegistered : kMonotributo;
    return sameText(taxpayer.imp_iva, u"EX") ? kExempt : kRegistered;
}

QString registrationCertificateAddress(const QString& document) {
    return addressOf(kCertificatePage) + QString::fromLatin1(QUrl::toPercentEncoding(document));
}
