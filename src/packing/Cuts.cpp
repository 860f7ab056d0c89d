#include "packing/Cuts.h"

#include "app/Settings.h"
#include "db/DB_Dll.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/text/Codes.h"

using namespace Utilidades;

namespace packing {
namespace {

constexpr QChar kBar = u'¦';
constexpr auto kDash = " - ";
constexpr int kNameWidth = 100;
constexpr int kCodeWidth = 10;
constexpr auto kArticles = "X_KR_ARTICULOS";
constexpr auto kBovineSection = "B";
constexpr auto kOvineSection = "O";

QString deboningType() {
    return Cfg("TipoDesposte");
}

sql::Raw ofTypeAndSection(const QString& type, const QString& section) {
    return {sql::format("IDTIPO = ? AND IDRUBRO = ?", FormatoCodigo(type), FormatoCodigo(section))};
}

QString deboningArticles() {
    return sql::format("SELECT idArticulo,Descripcion FROM X_KR_ARTICULOS WHERE ?",
                       ofTypeAndSection(deboningType(), kBovineSection));
}

QString fixedEntry(const QString& description, const QString& code) {
    return description.leftJustified(kNameWidth - 2) + kBar + code.rightJustified(kCodeWidth + 1);
}

QString padded(const QString& name) {
    return name.leftJustified(kNameWidth, u' ', true);
}

CutText entryOf(const Recordset& article) {
    return CutText::of(article["Descripcion"].toText(), article["IdArticulo"].toText());
}

bool isOvineProduct(const QString& code) {
    return sameCode(code, QString(kSixCuts)) ||
           std::ranges::any_of(kOvineQuarters, [&](const QString& quarter) { return sameCode(code, quarter); });
}

} // namespace

bool isOvineCut(const QString& code) {
    return isOvineProduct(code) || sameCode(code, QString(kThreeCuts));
}

CutText CutText::of(const QString& description, const QString& article) {
    return CutText(padded(description.trimmed()) + kBar + QString(kCodeWidth, u' ') + article.trimmed());
}

bool CutText::namesProduct() const {
    return m_text.contains(kBar) || m_text.trimmed().size() > kCodeWidth;
}

QString CutText::name() const {
    const qsizetype bar = m_text.lastIndexOf(kBar);
    return m_text.left(bar < 0 ? kNameWidth : bar).trimmed();
}

QString CutText::tail(qsizetype lengthWithoutBar) const {
    return (m_text.contains(kBar) ? m_text.section(kBar, -1) : m_text.right(lengthWithoutBar)).trimmed();
}

QString CutText::code() const {
    return tail(kCodeWidth - 1);
}

QString CutText::article() const {
    return tail(kCodeWidth);
}

QString CutText::labelCode() const {
    return tail(m_text.size());
}

CutText CutText::normalized() const {
    if (m_text.size() >= kNameWidth || m_text.contains(kBar))
        return *this;
    const Recordset article = gBase().findRow(kArticles, m_text, "Descripcion", {.throws = true});
    if (article.Eof())
        return CutText(padded(m_text) + ' ' + kBar + QString(24, u' ') + '*');
    return CutText(m_text.trimmed() + ' ' + kBar + ' ' + article["IdArticulo"].toText());
}

QStringList cutEntries(bool ovine) {
    if (ovine) {
        return {fixedEntry("CARCASA OVINA CONGELADA EN 6 CORTES", kSixCuts),
                fixedEntry("CORTE EN CUARTOS (3 PARTES) CUARTO DELANTERO/TRASERO/CENTRAL - CORTES OVINOS CON HUESO",
                           kThreeCuts)};
    }
    QStringList entries;
    for (const Recordset& article : gBase().AbrirRecordset(deboningArticles()))
        entries << entryOf(article).text();
    return entries;
}

int IndiceCorte(const QStringList& entries, const QString& code) {
    const auto found =
        std::ranges::find_if(entries, [&](const QString& entry) { return sameCode(CutText(entry).article(), code); });
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

ArticleList offeredArticles() {
    const QString type = deboningType();
    ArticleList list{"Mostrando Todos los Articulos", {}};
    QString select = "SELECT IdArticulo, Descripcion FROM X_KR_ARTICULOS";
    if (!isBlank(type)) {
        list.caption = "Mostrando " + gBase().DatosTabla("X_KS_TIPOARTICULO", type, "Descripcion", "idTIPO");
        select += " WHERE " + ofTypeAndSection(type, kOvineSection).text;
    }
    // Offal is packed without a product list.
    if (sameText(type, u"MND"))
        return list;
    for (const Recordset& article : gBase().AbrirRecordset(select))
        list.entries << articleText(article[0].toText(), article[1].toText());
    return list;
}

QString articleText(const QString& code, const QString& description) {
    return code.trimmed() + kDash + description.trimmed();
}

QString codeOfArticleText(const QString& text) {
    return text.section(kDash, 0, 0).trimmed();
}

QString articleDescription(const QString& code) {
    return gBase().DatosTabla(kArticles, code, "Descripcion", "IdArticulo").trimmed();
}

ProductCheck checkProduct(const QString& code, bool ovine) {
    const Recordset article = gBase().findRow(kArticles, code, "IdArticulo", {.throws = true});
    if (article.Eof())
        return {"El articulo ingresado no existe!"};
    if (ovine && !isOvineProduct(code))
        return {"VALORES PERMITIDO PARA OVINOS: COC   COT    COD   6C"};
    if (!ovine) {
        const QString type = deboningType();
        if (!sameCode(article["idTipo"].toText(), type) ||
            !sameCode(article["idRubro"].toText(), QString(kBovineSection)))
            return {"VALORES NO PERMITIDOS (VERIFIQUE LA CATEGORIA SEA " + type + " Y RUBRO B", true};
    }
    return {.entry = entryOf(article)};
}

QString pickProduct(bool ovine) {
    if (!ovine)
        return gConsulta().ConsultaSearch({.Sql = deboningArticles(), .CampoDevuelto = "idArticulo"}).key();
    const QString chosen = gConsulta().MenuOpciones(
        "PRODUCTOS              .", {"CUARTO DELANTERO                 COD", "CUARTO CENTRAL                   COC",
                                     "CUARTO TRASERO                   COT"});
    return chosen.trimmed().section(u' ', -1);
}

} // namespace packing
