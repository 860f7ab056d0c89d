#include "stock/Loader.h"

#include "app/ServerClock.h"
#include "db/DB_Dll.h"
#include "platform/forms/Dll_Display.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Utilidades.h"
#include "platform/text/Regional.h"
#include "stock/GridLayouts.h"
#include "stock/Listings.h"
#include "stock/Queries.h"

#include <QSet>

namespace stock {
namespace {

Recordset read(const QString& statement) {
    Recordset rows = gBase().AbrirRecordset(statement);
    if (!rows.isOpen())
        throw WorkStopped{};
    return rows;
}

/// Closed when it failed and the operator chose to go on without it.
Recordset readOrSkip(const QString& statement) {
    Recordset rows;
    if (runStep(shownAs(), [&] { rows = gBase().query(statement); }) == StepResult::Aborted)
        throw WorkStopped{};
    return rows;
}

std::vector<Value> categoriesOf(const QString& species) {
    std::vector<Value> categories;
    if (!species.isEmpty()) {
        for (const Recordset& article : read(queries::articlesOf(species)))
            categories.emplace_back(article[0].toText().trimmed());
    }
    return categories;
}

/// Looks up each code that the items have in `field`; `statementFor` gives rows of a code and its name.
Names namesOf(const Recordset& items, const QString& field, QString (*statementFor)(const std::vector<Value>&),
              LongWork& work) {
    Names names;
    std::vector<Value> wanted;
    const auto fetch = [&] {
        for (const Recordset& row : read(statementFor(std::exchange(wanted, {})))) {
            if (Value& name = names[keyOf(row[0].toText().trimmed())]; name.toText().isEmpty())
                name = row[1];
        }
        work.yield();
    };
    const std::optional<int> position = items.findField(field);
    // A year has 200,000 items and some thousands of codes: a text is looked at as it is held, and only one not met
    // before is made into a code.
    const bool isText = position && items.Fields()[*position].isText();
    QSet<QByteArrayView> met;
    QByteArrayView heldAbove;
    Value above;
    for (int row = 0; position && row < items.RecordCount(); ++row) {
        QString code;
        if (isText) {
            const QByteArrayView held = items.textAt(row, *position);
            if ((row > 0 && held == heldAbove) || met.contains(held))
                continue;
            heldAbove = held;
            met.insert(held);
            code = QString::fromUtf8(held).trimmed();
        } else {
            Value cell = items.at(row, *position);
            if (cell == above)
                continue;
            code = cell.toText().trimmed();
            above = std::move(cell);
        }
        const QString key = keyOf(code);
        if (code.isEmpty() || names.contains(key))
            continue;
        names.insert(key, {});
        wanted.emplace_back(code);
        if (wanted.size() == kValuesPerList)
            fetch();
    }
    if (!wanted.empty())
        fetch();
    return names;
}

/// When a listing's progress is first shown.
enum class FirstShown {
    /// With the first row.
    AtOnce,
    /// Once the event loop's turn has come: at the first row, when the statements before it took that long.
    InTurn,
};

/// Lets the event loop run and calls `show`, now and again.
Progress paced(LongWork& work, Progress show, FirstShown first = FirstShown::AtOnce) {
    return [&work, show = std::move(show), first, pacer = Pacer()](const Recordset& row) mutable {
        if (pacer.yield() || (first == FirstShown::AtOnce && row.AbsolutePosition() == 1)) {
            show(row);
            work.yield();
        }
    };
}

void loadSlaughterByBuyer(FlexGrid& grid, const Request& request, LongWork& work) {
    const Banner banner("Leyendo Datos");
    inicializaGridFaena(grid, request.EsOvino);
    Recordset lots = read(queries::lots(request.filters, request.EsOvino));
    Recordset weighed = read(queries::weighed(request.filters, request.EsOvino));
    armaFaenaComprador(grid, request.EsOvino, lots, weighed, paced(work, [](const Recordset& lot) {
                           gCartel().CartelMostrar(regional::formatDate(lot["FechaHoraAlta"].toDate()),
                                                   lot["IdTropa"].toText());
                       }));
}

void loadBalances(FlexGrid& grid, const Request& request, const StockQueries& statements, LongWork& work) {
    // The balances are few, and written at once after their statements: a count shown before the banner closes,
    // unless those took a while, could not be read.
    const Progress progress = paced(
        work,
        [](const Recordset& row) {
            gCartel().CartelMostrar(QString("%1 de %2").arg(row.AbsolutePosition()).arg(row.RecordCount()));
        },
        FirstShown::InTurn);
    stampBalances(grid, FechaServidor());
    Recordset balances = readOrSkip(statements.balances());
    Recordset classes;
    if (request.listing == Listing::WeightClasses && balances.isOpen())
        classes = readOrSkip(statements.weightClasses());
    ListadoEspecial(grid, request.goods, balances, classes, progress);
}

} // namespace

void CargarStock(FlexGrid& grid, const Request& request, LongWork& work) {
    const RepaintLock lock(grid);
    if (request.listing == Listing::SlaughterByBuyer)
        return loadSlaughterByBuyer(grid, request, work);

    const Banner banner("Leyendo Saldos", true, {"Cargando", "Espere por favor"});
    inicializaGridSTK(grid, request);
    const StockQueries statements(request.goods, request.filters, categoriesOf(request.filters.species));
    const Progress progress = paced(work, [&grid](const Recordset& row) {
        if (gCartel().CartelMostrar("Leyendo Datos", row["Categoria"].toText(), QString::number(grid.Rows())))
            throw WorkStopped{};
    });

    if (request.listing == Listing::Card || request.listing == Listing::CardByCategory) {
        Recordset items = read(request.listing == Listing::Card ? statements.card() : statements.cardByCategory());
        CardNames names{namesOf(items, "Comprador", queries::buyerNames, work),
                        namesOf(items, "Categoria", queries::descriptions, work),
                        namesOf(items, "NroRemito", queries::exitDates, work)};
        listCard(grid, request.listing, std::move(items), std::move(names), progress);
        // Quarters and boxes show their time too.
        if (request.goods != Goods::Carcasses)
            widenToFit(grid, wide::Date);
    } else if (request.listing == Listing::ByBuyer) {
        BuyerBalances rows{gBase().procedureRows(statements.crosstabByBuyer()),
                           read(queries::buyers(request.filters.buyer)), read(statements.piecesByBuyer())};
        listByBuyer(grid, rows, request.ocultarSinStock, progress);
    } else if (request.detailed) {
        Recordset balances = read(statements.detailedBalances());
        listDetailedBalances(grid, balances, progress);
    } else {
        loadBalances(grid, request, statements, work);
    }
}

} // namespace stock
