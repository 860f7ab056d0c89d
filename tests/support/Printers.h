#pragma once

// How a failed expectation shows the program's values.

#include "platform/text/Currency.h"

#include <QDateTime>
#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QDate& day, std::ostream* out);
void PrintTo(const QDateTime& moment, std::ostream* out);
void PrintTo(const Currency& amount, std::ostream* out);
std::ostream& operator<<(std::ostream& out, const QString& text);

/// An exact amount: 112.5_kg.
Currency operator""_kg(const char* digits);

/// EXPECT_THAT(text, HasText("Tropa"))
MATCHER_P(HasText, part, "") {
    return arg.contains(part);
}
