#pragma once

#include <QString>

/// What the start-up learns of this run of the program. The logged user lies a floor below, in db/.
struct ProgramState {
    /// The launch mode, trimmed.
    QString ParametroAdicional;
    /// The cash desk's number.
    QString Caja;
    /// "COMPUTER|USER": tells this workstation's rows of the report work tables from those of the others.
    QString ClaveSesion;
    /// The logon text of the reports. It holds the connection's password.
    QString CadenaODBC;
    QString HelpFile;
    /// Seconds.
    int TimeOutComandos = 0;
    /// 1 for flat toolbars.
    int BarraPlana = 1;
};

/// The settings that are read once, by `CargarConfiguracion`; every other one is read through `Cfg` when needed.
/// Two of them lie on lower floors: `gSSConfidencialidad()`, and "CFondo" as `forms::focusColour()`.
struct GlobalSettings {
    bool gMostrarStockenConsultas = false;
    QString gTituloClientes;
    QString gTituloProveedores;
    bool gExigeClaveConsultaLikeArticulos = false;
    /// The decimals of an amount; 0 for the regional number.
    int gCantidadDecimales = 0;
    /// The logged user's business unit, as a stored code.
    QString gUnidadNegocio;
    QString gUnidadMedidaKG;
    bool gRazonSocialPorUneg = false;
    bool gUtilizarFechaDia = false;
    bool gAsignacionAutomaticaDeLoteING = false;
    bool gAsignacionAutomaticaDeLoteINGOP = false;
    QString gCondicionIvaTexto;
    int gCondicionIva = 0;
};

ProgramState& gState();
GlobalSettings& gSettings();

/// Whether the program was launched in `mode`, letter case aside.
bool launchedAs(QStringView mode);
