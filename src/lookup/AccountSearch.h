#pragma once

#include "platform/data/Recordset.h"

#include <optional>

// Turns what the operator typed into an account. No window opens here but an error's.

struct FoundAccount {
    /// What the field should hold now: the row's code where another column found it, else the text as typed.
    QString Codigo;
    /// On the account's row.
    Recordset row;
    bool byOptionalCode = false;
};

/// The customer or supplier of `view` (VT_CLIENTES, VT_PROVEEDORES) with that code or optional code; with a `branch`,
/// that branch of the customer. Reports its own failures, and then finds nothing.
std::optional<FoundAccount> ExisteCliPro(const QString& view, const QString& code, int branch = 0);

/// A document number without the separators that people write in it.
QString bareDocument(const QString& document);
/// The forms in which it may be stored: as typed, bare, and then as a tax number is written with each separator.
QStringList documentSpellings(const QString& document);

enum class Party { Customer, Supplier };

/// The code of the account with that document number, however either side punctuates it; empty when there is none.
QString BuscaCuentaPorDocumento(const QString& document, Party party);

enum class FirstBy { Code, OptionalCode };

/// The entry of the chart of accounts with that code or optional code. Reports its own failures.
std::optional<FoundAccount> ExisteCuenta(const QString& code, FirstBy first = FirstBy::Code);

/// The rows of `table` whose `column` holds `value` (a text is compared with the trimmed column); nothing when there
/// are none. Reports its own failures.
std::optional<Recordset> ExisteEnTablaGlobal(const QString& table, const QString& column, const Value& value);
/// The same for a finished `condition`, which may bring joins and its own WHERE.
std::optional<Recordset> ExisteEnTablaGlobal(const QString& table, const QString& condition);
