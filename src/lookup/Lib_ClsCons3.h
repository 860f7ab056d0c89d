#pragma once

#include "lookup/Lookup.h"

#include <optional>

/// The lookup service: lets the operator pick a row of a statement, or of a table, in a modal list or tree.
///
///     const QString code = gConsulta().ConsultaSearch({.Sql = "SELECT descripcion,codigo FROM TA_ESTADOS",
///                                                      .CampoDevuelto = "codigo"}).key();
class Lib_ClsCons3 {
public:
    /// Whether a table's name is looked for in the mask file.
    bool gUsarMascarasConsultas = false;
    QString gRutaMascaraConsultas;

    /// Reports its own failures; a lookup that could not be shown ends as a cancelled one.
    LookupResult ConsultaSearch(const LookupRequest& request);

    /// The chosen option; empty after a cancel.
    QString MenuOpciones(const QString& Titulo, const QStringList& Opc);
    /// The ticked options. Each of `Opc` begins with a mark that is not shown: "1" starts it ticked.
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    QStringList CheckOpciones(const QString& Titulo, const QStringList& Opc);
    /// The chosen line of a text file; empty after a cancel, or when the file is missing.
    /// Kept without a caller, on purpose (ARCHITECTURE.md).
    QString ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo);

private:
    const LookupSettings& settings();

    std::optional<LookupSettings> m_settings;
};

Lib_ClsCons3& gConsulta();

/// For the start-up, once the connection is open: gives `gConsulta` a fresh start on the mask file of the program
/// folder, and writes the default masks when that file is missing. Throws when it cannot be written.
void setUpLookups();
