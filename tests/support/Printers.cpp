#include "support/Printers.h"

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QDate& day, std::ostream* out) {
    *out << day.toString(Qt::ISODate).toStdString();
}

void PrintTo(const QDateTime& moment, std::ostream* out) {
    *out << moment.toString(Qt::ISODateWithMs).toStdString();
}

void PrintTo(const Currency& amount, std::ostream* out) {
    *out << amount.toString().toStdString();
}

std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

Currency operator""_kg(const char* digits) {
    return Currency::fromString(QString::fromLatin1(digits)).value();
}
