#include "app/StatusBar.h"

#include "app/ProgramState.h"
#include "db/DB_Dll.h"
#include "db/LoggedUser.h"
#include "platform/forms/Layout.h"
#include "platform/text/Codes.h"
#include "platform/text/Regional.h"

#include <QTimer>

using Panel = StatusBar::Panel;

namespace {

struct PanelSpec {
    const char* name;
    /// Per cent of the bar's width.
    int share;
    /// Whether a long text is clipped; any other panel is at least as wide as its text.
    bool clips;
};

constexpr std::array<PanelSpec, 7> kPanels{{{"VERSION", 5, false},
                                            {"SERVER", 15, true},
                                            {"BASEDEDATOS", 15, true},
                                            {"USUARIO", 15, true},
                                            {"CAJA", 10, true},
                                            {"FECHA", 10, false},
                                            {"MENSAJE", 30, true}}};

QString deskDescription(const QString& table, const QString& desk) {
    QString description;
    ignoringErrors("deskDescription", [&] {
        description = gBase().DatosTabla(table, desk, "Descripcion", "IdCajas", {.IgnoraError = true});
    });
    return description;
}

/// The desk's description as the table holds it; nothing when the desk was missing, and has been added now.
std::optional<QString> createDeskIfMissing(const QString& desk) {
    if (QString held = deskDescription("@Admin_X_KS_Cajas", desk); !isBlank(held))
        return held;
    std::ignore =
        gBase().EjecutaConsultaSQL(sql::format("INSERT INTO @Admin_X_KS_Cajas (IDCAJAS,DESCRIPCION) VALUES(?,?)",
                                               Utilidades::FormatoCodigo(desk.trimmed()), "CAJA " + desk));
    return std::nullopt;
}

} // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
    setObjectName("sbStatusBar");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* panels = new QHBoxLayout(this);
    panels->setContentsMargins({});
    panels->setSpacing(2);
    for (size_t i = 0; i < kPanels.size(); ++i) {
        QLabel* panel = m_panels.at(i) = forms::label(kPanels.at(i).name);
        panel->setFrameStyle(static_cast<int>(QFrame::StyledPanel) | QFrame::Sunken);
        panel->setMargin(2);
        if (kPanels.at(i).clips)
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        panels->addWidget(panel, kPanels.at(i).share);
    }

    // A screen may stay open past midnight.
    const auto showToday = [this] { setText(Panel::Date, regional::formatDate(QDate::currentDate())); };
    auto* clock = new QTimer(this);
    forms::on(clock, &QTimer::timeout, this, showToday);
    clock->start(std::chrono::minutes(1));
    showToday();
}

QString StatusBar::text(Panel panel) const {
    return m_panels.at(static_cast<size_t>(panel))->text();
}

void StatusBar::setText(Panel panel, const QString& text) {
    QLabel* label = m_panels.at(static_cast<size_t>(panel));
    label->setText(text);
    label->setToolTip(text);
}

void CargarBarraEstado(StatusBar& bar, const QString& mensaje) {
    bar.setText(Panel::MENSAJE, mensaje);
    if (!bar.text(Panel::SERVER).isEmpty())
        return;

    const DB_Dll& base = gBase();
    bar.setText(Panel::VERSION, "V." FAENA_VERSION);
    bar.setText(Panel::SERVER, "Srv: " + base.gServidor);
    bar.setText(Panel::USUARIO, "Uid: " + (UsuarioLogeado().isEmpty() ? base.gUsuario : UsuarioLogeado()));
    bar.setText(Panel::BASEDEDATOS, "Db: " + base.gDBName);

    QString& desk = gState().Caja;
    if (desk.isEmpty())
        desk = "1";
    const std::optional<QString> held = createDeskIfMissing(desk);
    // Read as the user sees it, who may be kept from this desk; an administrator sees the table itself.
    const QString seen = held && base.gEsAdmin ? *held : deskDescription("X_KS_Cajas", desk);
    bar.setText(Panel::CAJA, desk + ' ' + seen);
}
