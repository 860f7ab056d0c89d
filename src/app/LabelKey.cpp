#include "app/LabelKey.h"

#include "db/DB_Dll.h"
#include "platform/text/Regional.h"

namespace {

PieceKind kindOf(QChar letter) {
    switch (letter.toUpper().unicode()) {
    case u'C':
        return PieceKind::Quarter;
    case u'E':
        return PieceKind::Box;
    case u'M':
        return PieceKind::Offal;
    default:
        return PieceKind::Half;
    }
}

std::optional<int> idOf(const QString& digits) {
    bool fits = false;
    const int id = digits.toInt(&fits);
    return fits && regional::isDigits(digits) ? std::optional(id) : std::nullopt;
}

} // namespace

std::optional<ClaveEtiqueta> readLabelKey(const QString& text) {
    const QString key = text.trimmed();
    if (key.size() < 2)
        return std::nullopt;
    return ClaveEtiqueta{kindOf(key.front()), key.first(1), idOf(key.sliced(1))};
}

QString halfKey(const QString& side, qint64 weighingId) {
    return side.trimmed() + QString::number(weighingId);
}

QString quarterKey(qint64 quarterId) {
    return 'C' + QString::number(quarterId);
}

QString obtieneClaveRomaneo(qint64 idTropa, qint64 idPlanilla, qint64 secuencia, const QString& LADO) {
    const Recordset weighing = gBase().AbrirRecordset(
        sql::format("SELECT id FROM X_KQ_TROPA_ROMANEO WHERE idTropa = ? AND idPlanilla = ? AND secuencia = ?", idTropa,
                    idPlanilla, secuencia));
    return weighing.Eof() ? QString() : halfKey(LADO, weighing["id"].toInteger());
}
