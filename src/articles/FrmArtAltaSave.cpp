// The article screen's save: of a new article, or over an existing one.

#include "app/Batch.h"
#include "app/Logs.h"
#include "articles/FrmArtAlta.h"
#include "articles/Numbering.h"
#include "articles/images/Rt_ImgThumbs.h"
#include "articles/replication/ModGruposEmp.h"
#include "db/DB_Dll.h"
#include "lookup/ExisteArticulo.h"
#include "platform/forms/ErrorReporter.h"
#include "platform/forms/Guards.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

#include <QCheckBox>

using articles::Article;
using articles::PriceTarget;

namespace {

void replicate(const Article& article) {
    ActualizaGEmpresas(articles::kArticles, Change::Stored, {article.IdArticulo});
}

/// Blank counts as 0.
std::optional<Currency> typedAmount(const BoundBox& box) {
    std::optional<Currency> amount;
    ignoringErrors("typedAmount", [&] { amount = box.isBlank() ? Currency() : regional::parseNumber(box.value()); });
    return amount;
}

} // namespace

/// Whether the article was saved; if not, the operator has been told why.
bool FrmArtAlta::AltaArticulos() {
    const std::optional<Article> typed = typedArticle();
    if (!typed)
        return false;
    bool saved = false;
    // A retry starts from the search, so that it finishes an article already inserted instead of adding another.
    runStep(reportedAs("AltaArticulos"), [&] {
        const PriceTarget prices = articles::priceTarget(EsRetail);
        const Recordset stored = articles::findSaveTarget(*typed, m_loaded.code);
        // What was loaded: the article, or none.
        const bool findsLoaded = m_loaded.code.isEmpty()
                                     ? stored.Eof()
                                     : !stored.Eof() && sameCode(stored["IdArticulo"].toText(), m_loaded.code);
        if (searchesLoaded(*typed) && !findsLoaded) {
            // Another station changed the loaded article's bar code or description since, or added an article of the
            // bar code for which none was found: the save would add another article, or write over one that the
            // operator never saw. Recorded as every refusal of a save is, though none of its statements has run.
            RegistraErrorSQL(articles::saveTargetQuery(*typed), {}, native::kRaised, articles::kChangedElsewhere);
            showMessage(articles::kChangedElsewhere, Icon::Critical, "Aviso al Operador!");
            return;
        }
        Modificando = !stored.Eof();
        saved = Modificando ? ActualizarDatos(*typed, stored, prices) : createArticle(*typed, prices);
    });
    return saved;
}

/// Whether the save looks the article up by what the loaded one held: then it must find that one. Of a bar code for
/// which no article was found, it must find none.
bool FrmArtAlta::searchesLoaded(const Article& typed) const {
    if (m_loaded.code.isEmpty())
        return !isBlank(typed.CodigoBarra) && sameCode(typed.CodigoBarra, m_loaded.barCode);
    if (!isBlank(typed.CodigoBarra))
        return sameCode(typed.CodigoBarra, m_loaded.barCode);
    return isBlank(m_loaded.barCode) && sameText(typed.Descripcion.trimmed(), m_loaded.description);
}

std::optional<Article> FrmArtAlta::typedArticle(bool quietly) {
    Article article{.CodigoBarra = txtfields[Codigo].value(),
                    .Descripcion = txtfields[Descripcion].value(),
                    .IdFamilia = txtfields[IdFamilia].value(),
                    .Exento = m_exempt->isChecked(),
                    .Pesable = m_weighable->isChecked(),
                    .CuentaProveedor = txtfields[CuentaProveedor].value(),
                    .CodigoArtProveedor = txtfields[CodigoArtProveedor].value(),
                    .RutaImagen = txtfields[RutaImagen].value()};
    for (const CodedField& field : kCodedFields) {
        articles::CodeEntry& entry = article.*field.entry;
        entry = {txtfields[field.code].value(), TxtDesc[field.description].text()};
        // What the box still shows as it was read renames nothing, whatever another station has done since.
        if (const auto& shown = m_shownEntries[static_cast<size_t>(field.description)];
            shown && !entry.code.isEmpty() && sameCode(shown->code, entry.code)) {
            entry.read = shown->stored;
            if (entry.description == shown->shown)
                entry.description = shown->stored;
        }
    }

    const std::tuple<Box, Currency&, const char*> amounts[] = {{Costo, article.Costo, "Costo"},
                                                               {Utl_P1, article.Utilidad, "Utilidad"},
                                                               {TasaIVA, article.TasaIVA, "Alicuota de IVA"},
                                                               {Precio, article.Precio, "Precio de venta"}};
    for (const auto& [box, amount, caption] : amounts) {
        const std::optional<Currency> typed = typedAmount(txtfields[box]);
        if (!typed) {
            if (!quietly)
                forms::refuse(txtfields[box], QString("Verifique el campo %1, debe ser un numero").arg(caption));
            return std::nullopt;
        }
        amount = *typed;
    }
    return article;
}

bool FrmArtAlta::createArticle(Article article, const PriceTarget& prices) {
    CodArtNuevo.clear();
    // The code is taken, with the entries of the code tables, the article and its price, under one lock: a second
    // station waits for the next code, and a crash leaves all of the article or none. A refusal is told once the
    // transaction is gone, so that no box holds the other stations up.
    bool codeTaken = true;
    bool committed = false;
    LoadedRecord saved;
    const bool unrefused = tellingErrors([&] {
        const HeldMessages held;
        Transaction transaction = gBase().transaction();
        codeTaken = takeCode(article);
        if (!codeTaken || !settleCodes(article))
            return;
        articles::insertArticle(article, prices);
        articles::insertListPrice(article, prices);
        saved = articles::savedArticle(article);
        transaction.commit();
        committed = true;
    });
    if (!codeTaken)
        showMessage("Error al obtener el nuevo codigo " + article.IdArticulo.trimmed() +
                        "\r\nNo se pudo dar de alta automaticamente",
                    Icon::Critical, "Atención");
    if (!unrefused || !committed)
        return false;
    CodArtNuevo = article.IdArticulo;

    if (!imglogo.isNull()) {
        storePicture(article, saved);
    } else if (giveScaleBarCode(article) && articles::recordScaleBarCode(article, saved)) {
        replicate(article);
    }
    return true;
}

bool FrmArtAlta::takeCode(Article& article) {
    Pacer pacer;
    article.IdArticulo = articles::nextArticleCode([&](const QString& candidate) {
        showStatus("Buscando Codigo " + candidate, Qt::white);
        pacer.yield();
    });
    const QString code = article.IdArticulo.trimmed();
    txtfields[IdArticulo].setText(code);
    // Another article may answer to this number by one of its bar codes.
    return !ExisteArticulo({.Codigo = article.IdArticulo});
}

bool FrmArtAlta::ActualizarDatos(Article article, const Recordset& stored, const PriceTarget& prices) {
    article.IdArticulo = stored["IdArticulo"].toText();
    CodArtNuevo = article.IdArticulo;
    txtfields[IdArticulo].setText(article.IdArticulo.trimmed());
    const bool wasLoaded = sameCode(article.IdArticulo, m_loaded.code);
    // The operator cannot have meant to erase a bar code that was never shown.
    if (!wasLoaded && article.CodigoBarra.isEmpty())
        article.CodigoBarra = stored["CodigoBarra"].toText().trimmed();

    bool saved = false;
    const auto explain = [](const Error& error) { return MensajeErrorActualizacion(error, "IdArticulo"); };
    runStep(explain, [&] {
        // Another article than the one loaded is written over as the save has just read it.
        const articles::LoadedRows loaded = wasLoaded ? m_loaded.rows : articles::loadedArticle(stored, prices.list);
        LoadedRecord asSaved;
        QStringList statements;
        std::optional<DbError> failure;
        bool updated = false;
        {
            // The entries of the code tables are stored with the article, so that a refused change adds none of
            // them; what is told of them waits for the transaction's end.
            const HeldMessages held;
            Transaction transaction = gBase().transaction();
            if (!settleCodes(article))
                return;
            for (const CodedField& field : kCodedFields)
                txtfields[field.code].setText((article.*field.entry).code.trimmed());
            giveScaleBarCode(article);
            updated = tellingErrors(
                [&] {
                    statements = articles::articleUpdate(article, prices, loaded);
                    try {
                        for (const QString& statement : std::as_const(statements))
                            gBase().execute(statement);
                    } catch (const DatabaseError& error) {
                        failure = error.entries().front();
                        throw;
                    }
                    asSaved = articles::savedArticle(article);
                },
                Icon::Critical, "Aviso al Operador!");
            if (updated)
                transaction.commit();
        }
        // Logged as any failed batch is, once the transaction has rolled it back.
        if (failure)
            RegistraErrorSQL(statements.join(u'\r'), {}, failure->NativeError,
                             failure->NativeError == native::kRaised ? QString(articles::kChangedElsewhere)
                                                                     : failure->Description);
        if (!updated)
            return;

        if (!imglogo.isNull())
            storePicture(article, asSaved);
        else if (wasLoaded && m_loaded.pictureRemoved && article.RutaImagen.isEmpty() && stillAsSaved(article, asSaved))
            BorrarImagenes(*CarpetaImagenes, m_loaded.code);
        articles::applyAutomaticBarCode(article, asSaved);
        saved = true;
    });
    return saved;
}

bool FrmArtAlta::settleCodes(Article& article) {
    return std::ranges::all_of(kCodedFields, [&](const CodedField& field) {
        return articles::settleEntry(field.table, article.*field.entry);
    });
}

/// Whether the article needed one.
bool FrmArtAlta::giveScaleBarCode(Article& article) {
    if (!article.Pesable || !article.CodigoBarra.isEmpty())
        return false;
    article.CodigoBarra = articles::scaleBarCode(article.IdArticulo, DigitosCodigoEAN);
    txtfields[Codigo].setText(article.CodigoBarra);
    return true;
}

void FrmArtAlta::storePicture(const Article& article, LoadedRecord& saved) {
    // The files are no transaction's: they are touched only while the row is still as this save left it.
    if (!stillAsSaved(article, saved))
        return;
    const QString code = article.IdArticulo.trimmed();
    if (article.RutaImagen.isEmpty())
        BorrarImagenes(*CarpetaImagenes, code);
    else if (const auto path = GuardarImagenConMiniaturas(*CarpetaImagenes, article.RutaImagen, code))
        articles::recordPictureFile(article, *path, saved);
    replicate(article);
}

bool FrmArtAlta::stillAsSaved(const Article& article, const LoadedRecord& saved) {
    if (articles::stillAsSaved(article, saved))
        return true;
    showMessage(articles::kChangedElsewhere, Icon::Critical, "Aviso al Operador!");
    return false;
}
