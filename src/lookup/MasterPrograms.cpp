#include "lookup/MasterPrograms.h"

#include "app/Siblings.h"
#include "platform/text/Codes.h"

namespace {

// The names under which the suite's installation leaves them in the program folder.
constexpr auto kGeneralTables = "SHELL:XR_TABLAS";
constexpr auto kParties = "SHELL:XR_CLIPRO";
constexpr auto kTechnicians = "SHELL:XR_TECNICOS";
constexpr auto kSalespeople = "SHELL:XR_VENDEDORES";
constexpr auto kArticles = "SHELL:XR_ARTICULOS";
constexpr auto kMaskEditor = "SHELL:XR_CONSULTAS";

struct Master {
    QStringView table;
    const char* program;
    const char* argument = "";
};

constexpr Master kMasters[] = {
    {u"VT_CLIENTES", kParties, "1"},    {u"VT_PROVEEDORES", kParties, "0"}, {u"X_KS_TECNICOS", kTechnicians},
    {u"X_KS_VENDEDORES", kSalespeople}, {u"X_KR_ARTICULOS", kArticles},     {u"VT_MA_ARTICULOS", kArticles},
};

} // namespace

void startMasterProgram(const QString& table) {
    for (const Master& master : kMasters) {
        if (sameCode(master.table, table)) {
            MenuExes(master.program, master.argument);
            return;
        }
    }
    MenuExes(kGeneralTables, table);
}

void startMaskEditor(const QString& table) {
    MenuExes(kMaskEditor, u'*' + table);
}
