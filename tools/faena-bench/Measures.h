#pragma once

// The two sides of each measure. Each runs in a process of its own, sets itself up, and gives the milliseconds that
// `timed` took over the part that counts. A failure throws.

namespace bench {

double stockBalances();
double bareStockBalances();
double stockCard();
double bareStockCard();
double exportCard();
double bareExportCard();
/// Its floor is the same work on the small plant.
double labelTrace();
double smallLabelTrace();

/// Before the runs, in the bench's own process.
void prepareStart();
double start();
double bareStart();
/// Its floor is the same work on the small plant.
double lotSave();
double smallLotSave();
double listLots();
double bareListLots();
double lookUpLots();
double bareLookUpLots();

} // namespace bench
