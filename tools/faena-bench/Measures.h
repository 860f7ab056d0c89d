#pragma once

// The two sides of each measure. Each runs in a process of its own, sets itself up, and gives the milliseconds that
// `timed` took over the part that counts. A failure throws. A side that takes `halves` works on the plant of that
// size.

namespace bench {

double stockBalances(int halves);
double bareStockBalances(int halves);
double stockCard(int halves);
double bareStockCard(int halves);
double exportCard(int halves);
double bareExportCard(int halves);
/// Its floor is the same work on the small plant.
double labelTrace(int halves);
double smallLabelTrace();

// A preparation runs once before the runs of its measure, in a process of its own.

void prepareStart();
double start();
double bareStart();
/// Its floor is the same work on the small plant.
double lotSave();
double smallLotSave();
void prepareListLots();
double listLots();
double bareListLots();
void prepareLookUpLots();
double lookUpLots();
double bareLookUpLots();

} // namespace bench
