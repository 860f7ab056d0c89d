#pragma once

// The tax authority as this site is set up to reach it. A missing file or setting throws, like a failure of the
// services, with a text for the operator.

#include "parties/afip/TaxpayerRegister.h"

/// What the taxpayer register knows of `cuit`, which has no separators.
afip::Taxpayer consultaPadronContribuyentesAFIP(const QString& cuit);

/// The code of TA_CONDIVA that fits the party.
QString ivaConditionOf(const afip::Taxpayer& taxpayer);

/// The web page with the registration certificate of `document`.
QString registrationCertificateAddress(const QString& document);
