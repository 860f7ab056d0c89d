#include "platform/text/Error.h"

Error::Error(int number, QString description, QString source)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(std::move(description)),
      m_source(source.isEmpty() ? QStringLiteral("Faena") : std::move(source)) {}

Error overflowError() {
    return {errors::kOverflow, "Desbordamiento: el número es demasiado grande"};
}
