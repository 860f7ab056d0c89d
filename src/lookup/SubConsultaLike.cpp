#include "lookup/SubConsultaLike.h"

#include "app/ProgramState.h"
#include "app/Settings.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/LikeSearch.h"
#include "lookup/LookupStatement.h"
#include "platform/forms/ErrorReporter.h"

#include <QFileInfo>

namespace {

LikeSettings currentSettings() {
    const GlobalSettings& plant = gSettings();
    return {.rowLimit = lookupRowLimit(),
            .titles = {plant.gTituloClientes, plant.gTituloProveedores},
            .stockColumns = plant.gMostrarStockenConsultas,
            .articleImages = settingIsYes("ConsultaArticuloConImagen"),
            .articleTextRequired = plant.gExigeClaveConsultaLikeArticulos,
            .articleContains = settingIsYes("UsaConsultaLIKE")};
}

/// The lots get their mask the first time that they are searched.
std::vector<MascaraConsulta> masksFor(const QString& table) {
    const QString& path = gConsulta().gRutaMascaraConsultas;
    std::vector<MascaraConsulta> masks = readMasks(path);
    if (findMask(masks, table) || !QFileInfo::exists(path))
        return masks;
    MascarasTropa(path, table);
    return readMasks(path);
}

} // namespace

LikeResult SubConsultaLike(const LikeRequest& request) {
    LikeSearch search;
    runStep(reportedAs("SubConsultaLike"),
            [&] { search = planLikeSearch(request, masksFor(filterTableOf(request)), currentSettings()); });
    if (search.warning)
        showMessage(*search.warning);
    return search.lookup ? likeResultOf(request, gConsulta().ConsultaSearch(*search.lookup)) : LikeResult();
}
