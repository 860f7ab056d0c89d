// A label of each kind looked up on the label trace, on the big plant and on a small one: the lookup goes by keys, so
// the size of the plant should not show.

#include "faena-bench/Measures.h"
#include "faena-bench/Rig.h"
#include "faena-db/Setup.h"
#include "platform/data/Connection.h"
#include "platform/forms/Form.h"
#include "trace/FrmTrazabilidadEtiqueta.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace bench {
namespace {

/// Each label with a word that its detail must show.
struct Label {
    QString key;
    QString shows;
};

/// The newest piece of each kind, and the halves of the newest carcass that left on a delivery note, is in the plant
/// or is held by a production order.
std::vector<Label> labelsOf(const QString& database) {
    Connection connection;
    connection.Open(dbtool::embeddedLogin(database));
    const auto newest = [&](const QString& statement) {
        const Recordset row = connection.query(statement);
        require(!row.Eof(), "a piece for: " + statement);
        return row[0].toText();
    };
    const auto halfWhere = [&](const QString& condition) {
        const QString stock = newest("SELECT MAX(id) FROM X_KQ_TROPA_STOCK WHERE " + condition);
        return newest("SELECT s.lado + CONVERT(nvarchar, r.id) FROM X_KQ_TROPA_STOCK s JOIN X_KQ_TROPA_ROMANEO r "
                      "ON r.idTropa = s.idTropa AND r.idPlanilla = s.idPlanilla AND r.secuencia = s.secuencia "
                      "AND r.Categoria = s.categoria WHERE s.id = " +
                      stock);
    };
    return {
        {halfWhere("LEN(NroRemito) >= 13"), "Remito "},
        {halfWhere("ISNULL(NroRemito, '') = ''"), "Stock en planta"},
        {halfWhere("LEN(NroRemito) BETWEEN 1 AND 12"), "Ord. Produccion"},
        {'C' + newest("SELECT MAX(id) FROM X_KQ_TROPA_CUARTEODESP"), "Cuarteo"},
        {'E' + newest("SELECT MAX(id) FROM X_KQ_TROPA_EMPAQUE"), "Empaque Secundario"},
        {'M' + newest("SELECT MAX(id) FROM X_KQ_TROPA_MENUDENCIAS"), "MENUDENCIAS"},
    };
}

double lookUp(int halves) {
    const QString database = plant(halves);
    const std::vector<Label> labels = labelsOf(database);
    logIn(database);
    Form& screen = forms::showScreen<FrmTrazabilidadEtiqueta>();
    present(screen);
    auto& key = control<QLineEdit>(screen, "TxtId");
    auto& find = control<QAbstractButton>(screen, "CmdBuscar");
    const auto& detail = control<QPlainTextEdit>(screen, "TxtDetalle");

    double taken = 0;
    for (const Label& label : labels) {
        key.setText(label.key);
        taken += timed([&] {
            find.click();
            paint(screen);
        });
        require(detail.toPlainText().contains(label.shows), label.key + " shows " + label.shows);
    }
    return taken;
}

} // namespace

double labelTrace(int halves) {
    return lookUp(halves);
}

double smallLabelTrace() {
    return lookUp(kSmallPlant);
}

} // namespace bench
