#pragma once

#include <QWidget>

class TpDbGrid;

namespace lots {

/// The tab "Consulta": every lot, once it is asked for, and the weighing records of the current one. Its controls
/// are made when the tab is first shown, so that opening the lot screen does not wait for them.
class LotList : public QWidget {
protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void print(void (&record)(qint64 lot, qint64 sheet));

    TpDbGrid* m_grid = nullptr;
};

} // namespace lots
