#include "platform/tsql/Catalogue.h"

#include "platform/tsql/SqlError.h"

namespace tsql {

const TableColumn& Relation::column(const QString& columnName) const {
    for (const TableColumn& candidate : columns) {
        if (sameName(candidate.name, columnName))
            return candidate;
    }
    refuse(Refusal::UnknownColumn, "El nombre de columna '%1' no es válido.", columnName);
}

const Relation& Catalogue::get(const QString& name) {
    const Relation* relation = find(name);
    if (!relation)
        refuse(Refusal::UnknownTable, "El nombre de objeto '%1' no es válido.", name);
    return *relation;
}

} // namespace tsql
