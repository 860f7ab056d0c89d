#pragma once

#include <QWidget>

class TpDbGrid;

namespace lots {

/// The tab "Consulta": every lot, once it is asked for, and the weighing records of the current one.
class LotList : public QWidget {
public:
    LotList();

private:
    void print(void (&record)(qint64 lot, qint64 sheet));

    TpDbGrid* m_grid;
};

} // namespace lots
