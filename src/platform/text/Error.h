#pragma once

#include <QString>

#include <stdexcept>

/// Run-time error numbers that handlers test, or that the operator sees in an error box.
namespace errors {
inline constexpr int kInvalidArgument = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfRange = 9;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kInternal = 51;
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileAccess = 75;
} // namespace errors

/// A failure with the number, text and source that the error boxes show. Everything that fails throws this.
class Error : public std::runtime_error {
public:
    /// An empty `source` stands for the program itself.
    Error(int number, QString description, QString source = {});

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }

private:
    int m_number;
    QString m_description;
    QString m_source;
};

/// A number that does not fit where it must go.
Error overflowError();
