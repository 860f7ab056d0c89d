#include "lookup/Lib_ClsCons3.h"

#include "app/Settings.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "lookup/LookupStatement.h"
#include "platform/forms/Step.h"
#include "platform/os/FileUtilities.h"
#include "platform/os/Files.h"
#include "platform/text/Codes.h"
#include "platform/tsql/Scanner.h"

#include <QFileInfo>

namespace {

constexpr int kStockLevels = 4;

template <class LookupForm>
LookupResult choiceIn(LookupForm&& form) {
    form.showModal();
    return form.result();
}

} // namespace

const LookupSettings& Lib_ClsCons3::settings() {
    if (!m_settings) {
        LookupSettings read{.MuestraStock = settingIsYes("MostrarStockenConsultas"),
                            .UsaConsultaLike = settingIsYes("UsaConsultaLike")};
        for (int level = 1; level <= kStockLevels; ++level) {
            const QString colour = Cfg("Stk_Nivel" + QString::number(level));
            read.StkNivel << (colour.isEmpty() ? "0" : colour);
        }
        m_settings = read;
    }
    return *m_settings;
}

LookupResult Lib_ClsCons3::ConsultaSearch(const LookupRequest& request) {
    // Without a readable mask file, a table is listed with its own columns.
    std::vector<MascaraConsulta> masks;
    if (gUsarMascarasConsultas && !hasOwnStatement(request))
        ignoringErrors("Lib_ClsCons3.ConsultaSearch", [&] { masks = readMasks(gRutaMascaraConsultas); });

    const auto statement = lookupStatement(request, masks);
    if (!statement) {
        showMessage("Debe configurar la consulta para esta tabla", Icon::Information, "Aviso al operador");
        return {};
    }
    // The masks are SQL that the plant writes, and a lookup only reads: anything more is refused before it runs.
    if (!tsql::isOneQuery(*statement)) {
        const QString mask = findMask(masks, request.Sql) ? request.Sql.trimmed() : request.mask;
        const QString where = mask.isEmpty()
                                  ? QString("La consulta")
                                  : "La máscara de " + mask + " en " + QFileInfo(gRutaMascaraConsultas).fileName();
        showMessage(where + " no es una sola instrucción SELECT, y no se ejecutó.\r\n" + *statement, Icon::Critical,
                    "Aviso al operador");
        return {};
    }
    LookupRequest finished = request;
    finished.Sql = *statement;
    if (request.TreeView)
        return choiceIn(Lib_FrmCons3Tree(finished));

    Lib_FrmCons3 list(finished, settings());
    if (request.Checks) {
        list.load();
        list.untickAll();
    }
    return choiceIn(list);
}

QString Lib_ClsCons3::MenuOpciones(const QString& Titulo, const QStringList& Opc) {
    std::vector<Lib_FrmCons3::Option> options;
    for (const QString& option : Opc)
        options.push_back({option});
    return choiceIn(Lib_FrmCons3(Titulo, options, false)).ValorDevuelto;
}

QStringList Lib_ClsCons3::CheckOpciones(const QString& Titulo, const QStringList& Opc) {
    std::vector<Lib_FrmCons3::Option> options;
    for (const QString& option : Opc)
        options.push_back({option.mid(1), option.startsWith(u'1')});
    return choiceIn(Lib_FrmCons3(Titulo, options, true)).Valores;
}

QString Lib_ClsCons3::ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo) {
    if (!ExisteArchivoSinComillas(QueArchivo)) {
        showMessage("No existe el archivo " + QueArchivo + " que desea consultar consulta ", Icon::None);
        return {};
    }
    QStringList lines;
    ignoringErrors("Lib_ClsCons3.ConsultaDesdeArchivo",
                   [&] { lines = os::readLines(Utilidades::QuitarCaracteres(QueArchivo, u"\"")); });
    return MenuOpciones(Titulo, lines);
}

Lib_ClsCons3& gConsulta() {
    static Lib_ClsCons3 service;
    return service;
}

void setUpLookups() {
    Lib_ClsCons3& service = gConsulta() = {};
    service.gUsarMascarasConsultas = true;
    service.gRutaMascaraConsultas = maskFilePath();
    if (!QFileInfo::exists(service.gRutaMascaraConsultas))
        CrearMascarasConsultas(service.gRutaMascaraConsultas);
}
