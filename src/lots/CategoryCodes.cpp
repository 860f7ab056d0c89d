#include "lots/CategoryCodes.h"

#include "app/ServerClock.h"
#include "db/DB_Dll.h"
#include "platform/text/Codes.h"

namespace lots {

namespace {

enum class Bound { AtMost, AtLeast };

struct TeethClass {
    /// Blanks between them.
    const char* categories;
    Bound bound;
    int teeth;
};

constexpr TeethClass kTeethClasses[] = {
    {"VQ2D NT2D MEJ", Bound::AtMost, 2},  {"VQ4D TO4D NT4D", Bound::AtMost, 4},  {"VA6D NO6D TO6D", Bound::AtMost, 6},
    {"VA8D NO8D TO8D", Bound::AtMost, 8}, {"VA9D NO9D TO9D", Bound::AtLeast, 8},
};

} // namespace

QString codigoFamilia(const QString& nombre) {
    if (isBlank(nombre))
        return {};
    const Recordset family =
        gBase().query(sql::format("SELECT IdFamilia FROM X_KS_FAMILIAS WHERE DESCRIPCION = ?", nombre));
    return family.Eof() ? QString() : family[0].toText();
}

QString codigoMarca(const QString& nombre) {
    const QString name = nombre.trimmed();
    if (name.isEmpty())
        return {};
    const Recordset type =
        gBase().query(sql::format("SELECT IDTIPO FROM X_KS_TIPOARTICULO WHERE DESCRIPCION = ?", name));
    if (!type.Eof())
        return type[0].toText().trimmed();
    // Read and inserted under one lock, so that two stations never give one code to two brands.
    Transaction transaction = gBase().transaction();
    const QString code = (gBase().highestForUpdate("X_KS_TIPOARTICULO", "IDTIPO").toCurrency() + 1).toString();
    const SqlOutcome inserted = gBase().EjecutaConsultaSQL(
        sql::format("INSERT INTO X_KS_TIPOARTICULO (IDTIPO,DESCRIPCION,FECHAHORA_GRABACION) VALUES (?,?,?)",
                    Utilidades::FormatoCodigo(code), name, FechaServidor()));
    if (!inserted)
        return {};
    transaction.commit();
    return code;
}

bool validaDientes(const QString& tipo, const QString& dientes) {
    const Currency teeth = Utilidades::ANumero(dientes);
    for (const TeethClass& entry : kTeethClasses) {
        if (Utilidades::EstaEnLista(tipo, QString(entry.categories).split(u' ')))
            return entry.bound == Bound::AtMost ? teeth <= entry.teeth : teeth >= entry.teeth;
    }
    return true;
}

} // namespace lots
