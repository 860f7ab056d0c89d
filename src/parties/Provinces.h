#pragma once

#include <QString>

/// The code of TA_ESTADOS for a province as the taxpayer register gives it, by number or by name; empty when the plant
/// has no such province. A failure of the database throws.
QString CodProvincia(const QString& prov);
