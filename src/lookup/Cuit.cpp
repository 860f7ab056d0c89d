#include "lookup/Cuit.h"

#include "db/DB_Dll.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

namespace {

bool describesCuit(const QString& description) {
    return Utilidades::EstaEnLista(description.trimmed(), {"CUIT.", "CUIT", "C.U.I.T.", "C.U.I.T"});
}

bool describesCuil(const QString& description) {
    return Utilidades::EstaEnLista(description.trimmed(), {"CUIL.", "CUIL", "C.U.I.L.", "C.U.I.L"});
}

} // namespace

QString TipoDocumentoCuit() {
    for (const Recordset& type : gBase().AbrirRecordset("SELECT * FROM TA_TIPODOCUMENTO")) {
        if (describesCuit(type["Descripcion"].toText()))
            return type["Codigo"].toText().trimmed();
    }
    return {};
}

bool EsTipoDocumentoCuit(const QString& documentType) {
    // A type that could not be read must not let a number pass unchecked.
    const QString description =
        gBase().DatosTabla("TA_TIPODOCUMENTO", documentType, "Descripcion", "Codigo", {.throws = true});
    return describesCuit(description) || describesCuil(description);
}

bool hasCuitCheckDigit(const QString& number) {
    constexpr int kWeights[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 1};
    constexpr int kModulus = 11;
    const QString digits = Utilidades::QuitarCaracteres(number, u"-/. ");
    if (digits.size() != std::ssize(kWeights) || !regional::isDigits(digits))
        return false;
    int sum = 0;
    for (qsizetype position = 0; position < digits.size(); ++position)
        sum += digits[position].digitValue() * kWeights[position];
    return sum % kModulus == 0;
}

bool ValidaCuit(const QString& number, const QString& documentType) {
    return !EsTipoDocumentoCuit(documentType) || hasCuitCheckDigit(number);
}
