#include "app/WindowLook.h"

#include "app/ProgramState.h"
#include "app/SuiteStore.h"
#include "db/DB_Dll.h"
#include "platform/forms/Icons.h"
#include "platform/forms/Look.h"
#include "platform/forms/UtilTal.h"
#include "platform/os/UtilSistema.h"
#include "platform/text/Codes.h"

void AplicarSkin() {
    ignoringErrors("AplicarSkin", [] {
        const QString section = (UtilSistema::UsuarioSistema() + '_' + gBase().gDBName).toUpper() + "Styles";
        forms::applySkin(Utilidades::AEntero(suiteValue(section, "Styles", QString::number(forms::kDefaultSkin))));
    });
}

void AsignarIconoFormulario(QWidget& form) {
    form.setWindowIcon(forms::icon(forms::Glyph::Program));
    for (UtilTal* toolbar : form.findChildren<UtilTal*>())
        toolbar->setStyleBar(gState().BarraPlana);
}
