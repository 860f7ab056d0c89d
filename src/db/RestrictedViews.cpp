#include "db/RestrictedViews.h"

#include "platform/text/Codes.h"
#include "platform/tsql/Scanner.h"

namespace {

const QString kAdminMark = "@Admin_";
const QString kEntries = "MV_ASIENTOS";
const QString kAccounts = "MA_CUENTAS";
const QString kAccountsView = "SS_MA_CUENTAS";

struct Restriction {
    QString table;
    QString view;
    /// The programs that always see the table itself.
    QStringList exempt = {};
};

const Restriction kRestrictions[] = {
    {kAccounts, kAccountsView},
    {"X_KS_DEPOSITO", "SS_X_KS_DEPOSITO", {"FOLMERAK", "PRUDAVIN"}},
    {kEntries, "SS_MV_ASIENTOS"},
    {"X_KS_FAMILIAS", "SS_X_KS_FAMILIAS", {"BELGORU", "QOV"}},
    {"X_KS_CAJAS", "SS_X_KS_CAJAS"},
    {"AC_CUENTASDIARIO", "SS_AC_CUENTASDIARIO"},
    {"AC_CUENTASDIARIO_CCOSTO", "SS_AC_CUENTAS_DIARIO_CCOSTO"},
};

// Every query passes through here, so the scanner runs only on those that hold the letters at all.

QString without(const QString& statement, const QString& text) {
    return statement.contains(text, Qt::CaseInsensitive) ? tsql::replaceOutsideLiterals(statement, text, {})
                                                         : statement;
}

QString renamed(const QString& statement, const QString& name, const QString& replacement) {
    return statement.contains(name, Qt::CaseInsensitive) ? tsql::replaceIdentifier(statement, name, replacement)
                                                         : statement;
}

bool mentions(const QString& statement, const QString& text) {
    return without(statement, text).size() != statement.size();
}

} // namespace

bool hasAdminMark(const QString& statement) {
    return mentions(statement, kAdminMark);
}

QString withoutAdminMarks(const QString& statement) {
    return without(statement, kAdminMark);
}

QString withRestrictedViews(const QString& statement, bool confidentialEntries, const QString& program) {
    if (!confidentialEntries && mentions(statement, kEntries))
        return withoutAdminMarks(statement);
    QString restricted = statement;
    for (const Restriction& restriction : kRestrictions) {
        if (!Utilidades::EstaEnLista(program, restriction.exempt))
            restricted = renamed(restricted, restriction.table, restriction.view);
    }
    // A mark on any table opens the chart of accounts too.
    return hasAdminMark(restricted) ? withoutAdminMarks(renamed(restricted, kAccountsView, kAccounts)) : restricted;
}
