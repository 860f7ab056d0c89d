#include "app/AccountPlan.h"

#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

#include <limits>

namespace {

QDate operatingBound(const QString& key, const QString& caption) {
    if (const auto day = regional::parseDate(Cfg(key)))
        return *day;
    showMessage("Verifique la configuración " + caption + " en Fechas Operativas Posibles", Icon::Critical,
                "AVISO AL OPERADOR");
    return {1899, 12, 30};
}

int levelDigits(const QString& level) {
    const int digits = Utilidades::AEntero(Cfg("Digitos_" + level));
    if (digits < std::numeric_limits<qint16>::min() || digits > std::numeric_limits<qint16>::max())
        throw overflowError();
    return digits;
}

/// The first account that has `code` in one of `columns`, tried in their order.
PaymentAccount classify(const QString& code, const QStringList& columns, const QStringList& classes) {
    if (isBlank(code))
        return {};
    for (const QString& column : columns) {
        const Recordset row = gBase().findRow("ma_cuentas", code.trimmed(), column);
        if (!row.Eof())
            return {Utilidades::EstaEnLista(row["MedioDePago"].toText().trimmed(), classes),
                    row["Descripcion"].toText().trimmed()};
    }
    return {};
}

} // namespace

bool ValidaFechasOperativas(QDate day) {
    const QDate first = operatingBound("FECHAOPERDESDE", "FECHA DESDE");
    const QDate last = operatingBound("FECHAOPERHASTA", "FECHA HASTA");
    return first <= day && day <= last;
}

AccountLevels DigitosPlanCuentas() {
    return {levelDigits("Capitulo"), levelDigits("SubCapitulo"), levelDigits("Rubro"),
            levelDigits("SubRubro"), levelDigits("Cuenta"),      levelDigits("SubCuenta")};
}

AccountLevels PosicionesPlanCuentas(const AccountLevels& digits) {
    AccountLevels ends = digits;
    ends.SubCapitulo += ends.Capitulo;
    ends.Rubro += ends.SubCapitulo;
    ends.SubRubro += ends.Rubro;
    ends.Cuenta += ends.SubRubro;
    ends.SubCuenta += ends.Cuenta;
    return ends;
}

QString zeroFilled(QStringView text, qsizetype digits) {
    return QString("%1").arg(Utilidades::ANumero(text).toInteger(), static_cast<int>(digits), 10, QChar(u'0'));
}

QString FormatoNroComprobante(const QString& puntoDeVenta, const QString& numero, const QString& letra) {
    return zeroFilled(puntoDeVenta, 4) + '-' + zeroFilled(numero, 8) + Utilidades::AjustarTexto(letra, 1);
}

PaymentAccount MedioDePagoCuenta(const QString& codigoOpcional, const QString& codigo) {
    const QStringList classes{"EF", "RI", "RG", "RB", "RO"};
    return codigo.isEmpty() ? classify(codigoOpcional, {"CodigoOpcional", "Codigo"}, classes)
                            : classify(codigo, {"Codigo"}, classes);
}

PaymentAccount MedioDePagoTarjeta(const QString& codigoOpcional, const QString& codigo) {
    return codigo.isEmpty() ? classify(codigoOpcional, {"CodigoOpcional"}, {"TJ"})
                            : classify(codigo, {"Codigo"}, {"TJ"});
}
