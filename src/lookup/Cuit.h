#pragma once

#include <QString>

// Tax numbers and their document types. A failure of the database passes to the caller.

/// The code of the CUIT document type; empty when the plant has none.
QString TipoDocumentoCuit();
/// Whether a document type's code stands for a CUIT or a CUIL.
bool EsTipoDocumentoCuit(const QString& documentType);
/// Whether `number`, its punctuation aside, is eleven digits that end in their check digit.
bool hasCuitCheckDigit(const QString& number);
/// `hasCuitCheckDigit` for a CUIT or CUIL type; any other type of document passes unchecked.
bool ValidaCuit(const QString& number, const QString& documentType);
