#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "db/DB_Dll.h"
#include "widgets/PagedGrid.h"

/// The older paged grid. It opens a connection of its own from `pConnString`, refuses joins and groupings, has no
/// totals, and exports the page instead of the statement.
class TpDbGridUDB : public PagedGrid {
    Q_OBJECT

public:
    explicit TpDbGridUDB(const QString& name = "TpDbGridUDB1");

    void LoadTpDBGrid() override;

protected:
    DB_Dll& base() override { return BaseGrilla; }
    void exportToExcel() override;

private:
    DB_Dll BaseGrilla;
};
