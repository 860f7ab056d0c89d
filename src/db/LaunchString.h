#pragma once

#include <QString>

#include <optional>

/// What the programs of the suite tell each other when one starts another:
///
///     @Server=srv;@DbName=planta;@Usuario=ana;@Password=x;@ParametroAdicional=STOCK;@Caja=2;
struct LaunchString {
    /// A "#" in front selects Oracle; a prefix and a port may surround the name.
    QString server = {};
    QString database = {};
    QString user = {};
    /// Nothing when the string does not have the key.
    std::optional<QString> password = {};
    QString mode = {};
    QString loggedUser = {};
    QString cashDesk = "1";

    /// A key counts wherever it first stands, in any letter case, and its value runs to the next ";".
    static LaunchString parse(const QString& text);
    /// In the layout that the sibling programs expect.
    QString toText() const;

    friend bool operator==(const LaunchString&, const LaunchString&) = default;
};

/// A launch string with the value of "@Password" emptied, fit to be stored.
QString withoutPassword(QString launchString);
