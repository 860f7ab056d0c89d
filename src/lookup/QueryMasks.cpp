#include "lookup/QueryMasks.h"

#include "lookup/ColumnWidths.h"
#include "platform/forms/Step.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/text/Codes.h"
#include "platform/text/Cp1252.h"

#include <QFileInfo>

namespace {

constexpr int kNameWidth = 100;
constexpr int kSqlWidth = 500;
constexpr int kRecordLength = 2 * kNameWidth + 2 * kSqlWidth + 2;

struct DefaultMask {
    const char* caption;
    const char* table;
    const char* columns;
    const char* widths = "";
};

constexpr DefaultMask kInitialMasks[] = {
    {"ARTICULOS", "X_KR_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "X_KS_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "X_KS_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "X_KR_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"TAREAS", "X_KS_Tareas", "|Descripcion|IdTarea|"},
    {"UnidadNegocio", "X_KS_UnidadNegocio", "|Descripcion|Codigo|"},
    {"DEPOSITO", "X_KS_DEPOSITO", "|Descripcion|IdDeposito|"},
};

constexpr DefaultMask kLotMasks[] = {
    {"TROPA", "X_KQ_TROPA", "|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|",
     "1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|"},
    {"TROPA_STOCK", "X_KQ_TROPA_STOCK", "|idTropa|categoria|secuencia|lado|kg|comprador|fecha|idPlanilla|id|",
     "1354.115|1079.327|1004.539|659.4944|1603.976|1575.081|1679.898|419.8328|419.8328|"},
};

/// Other programs fill a field with the bytes 0 or 255 as well as with blanks.
QString readField(QByteArrayView bytes) {
    return cp1252::decode(bytes).remove(QChar::Null).remove(QChar(0xFF)).trimmed();
}

QByteArray writeField(const QString& text, int width) {
    return cp1252::encode(text).leftJustified(width, ' ', true);
}

MascaraConsulta readRecord(QByteArrayView record) {
    return {.caption = readField(record.sliced(0, kNameWidth)),
            .table = readField(record.sliced(kNameWidth, kNameWidth)),
            .columns = readField(record.sliced(2L * kNameWidth, kSqlWidth)),
            .filter = readField(record.sliced(2L * kNameWidth + kSqlWidth, kSqlWidth))};
}

QByteArray writeRecord(const MascaraConsulta& mask) {
    return writeField(mask.caption.trimmed(), kNameWidth) + writeField(mask.table, kNameWidth) +
           writeField(mask.columns.trimmed(), kSqlWidth) + writeField(mask.filter.trimmed(), kSqlWidth) + "\r\n";
}

/// A record that was cut short is dropped, so that the next one starts where readers look for it.
QByteArray wholeRecords(const QString& path) {
    QByteArray bytes = QFileInfo::exists(path) ? os::readFile(path) : QByteArray();
    bytes.chop(bytes.size() % kRecordLength);
    return bytes;
}

} // namespace

QStringList MascaraConsulta::columnList() const {
    QStringList list;
    for (const QString& column : columns.split(u'|')) {
        if (!isBlank(column))
            list << column.trimmed();
    }
    return list;
}

QString maskFilePath() {
    return os::programFile("consultas.tlp");
}

std::vector<MascaraConsulta> readMasks(const QString& path) {
    const QByteArray bytes = wholeRecords(path);
    std::vector<MascaraConsulta> masks;
    for (qsizetype start = 0; start < bytes.size(); start += kRecordLength)
        masks.push_back(readRecord(QByteArrayView(bytes).sliced(start, kRecordLength)));
    return masks;
}

std::optional<MascaraConsulta> findMask(const std::vector<MascaraConsulta>& masks, const QString& table) {
    for (const MascaraConsulta& mask : masks) {
        if (sameCode(mask.table, table))
            return mask;
    }
    return std::nullopt;
}

void appendMasks(const QString& path, const std::vector<MascaraConsulta>& masks) {
    QByteArray bytes = wholeRecords(path);
    for (const MascaraConsulta& mask : masks)
        bytes += writeRecord(mask);
    os::replaceFile(path, bytes, os::FileAccess::OwnerOnly);
}

void CrearMascarasConsultas(const QString& path) {
    std::vector<MascaraConsulta> masks;
    for (const DefaultMask& mask : kInitialMasks)
        masks.push_back({mask.caption, mask.table, mask.columns});
    appendMasks(path, masks);
}

void MascarasTropa(const QString& path, const QString& table) {
    for (const DefaultMask& mask : kLotMasks) {
        if (!sameText(table, QString(mask.table)))
            continue;
        ignoringErrors("MascarasTropa", [&] {
            appendMasks(path, {{mask.caption, table, mask.columns}});
            GrabarAnchosTabla(table, mask.widths);
        });
    }
}
