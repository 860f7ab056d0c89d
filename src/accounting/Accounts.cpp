#include "accounting/Arguments.h"
#include "accounting/Lbc_Asiento.h"

#include <array>

using namespace accounting;

namespace {

QString numberAfter(const Recordset& maximum) {
    return QString::number(maximum[0].toInteger() + 1);
}

} // namespace

bool Lbc_Asiento::CuentaImputable(const QString& Cuenta) const {
    return reporting("CuentaImputable", [&] {
        const Recordset account =
            rowsOf("SELECT * FROM MA_CUENTAS WHERE CODIGO = ? AND DADA_DE_BAJA = 0 AND BLOQUEO = 0", Cuenta.trimmed());
        return !account.Eof() && !account["Titulo"].toBool();
    });
}

std::optional<Lbc_Asiento::AccountFacts> Lbc_Asiento::ExisteCuentas(const QString& Valor_Buscado) const {
    return reporting("ExisteCuentas", [&]() -> std::optional<AccountFacts> {
        const Recordset account = rowsOf("SELECT * FROM MA_CUENTAS WHERE Codigo = ?", Valor_Buscado.trimmed());
        if (account.Eof() || account["DADA_DE_BAJA"].toInt() == 1 || account["BLOQUEO"].toInt() == 1)
            return std::nullopt;
        return AccountFacts{account["Titulo"].toBool(), account["Descripcion"].toText(), account["BIENES"].toBool(),
                            account["Ajuste"].toBool()};
    });
}

bool Lbc_Asiento::ExisteDatosAdicionales(const QString& Valor_Buscado) const {
    return reporting("ExisteDatosAdicionales", [&] {
        return !rowsOf("SELECT * FROM MA_CUENTASADIC WHERE Codigo = ?", Valor_Buscado.trimmed()).Eof();
    });
}

int Lbc_Asiento::CalculoDV(const QString& Cuenta) {
    constexpr std::array kWeights{9, 7, 5, 3, 1};
    qint64 sum = 0;
    size_t position = 0;
    for (const QChar c : Cuenta)
        sum +=
            static_cast<qint64>(kWeights[position++ % kWeights.size()]) * (c >= u'0' && c <= u'9' ? c.digitValue() : 0);
    while (sum > 99)
        sum /= 10;
    return static_cast<int>(sum);
}

QString Lbc_Asiento::UltimoIDBienDeUso() const {
    return reporting("UltimoIdBienDeUso", [] {
        return numberAfter(rowsOf("SELECT MAX(CODIGO) AS [ELCODIGO] FROM MA_BIENES" + QString(DB_Dll::kHeldForUpdate)));
    });
}

QString Lbc_Asiento::UltimoIDNovedadBienDeUso(const QString& CodigoBien) const {
    return reporting("UltimoIdNovedadBienDeUso", [&] {
        return numberAfter(rowsOf("SELECT MAX(ID) AS [ELID] FROM MA_BIENES_novedades" +
                                      QString(DB_Dll::kHeldForUpdate) + "WHERE CODIGO = ?",
                                  wholeNumberOf(CodigoBien)));
    });
}
