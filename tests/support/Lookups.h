#pragma once

// Answers the next lookup list, as `ui::whenShown` does: say what the operator will do, then open the list.
//
//     ui::Rows listed;
//     lookups::pick("ESTANCIA LA PAZ", &listed);
//     ui::press(Qt::Key_F5);

#include "support/Operator.h"

namespace lookups {

inline constexpr const char* kWindow = "Lib_FrmCons3";

/// The trimmed cells of the list that is open, without its check boxes.
inline ui::Rows rows() {
    ui::Rows listed = ui::rows("ListView1");
    for (std::vector<QString>& row : listed)
        row.erase(row.begin());
    return listed;
}

/// Chooses the first row that has a cell equal to `cell`, and fails the test when there is none. `listed` receives
/// every row.
inline void pick(const QString& cell, ui::Rows* listed = nullptr) {
    ui::whenShown(kWindow, [=] {
        const ui::Rows all = rows();
        if (listed)
            *listed = all;
        for (int row = 0; row < std::ssize(all); ++row) {
            if (std::ranges::count(all[static_cast<size_t>(row)], cell.trimmed()) > 0)
                return ui::doubleClickCell("ListView1", row + 1, 1);
        }
        ADD_FAILURE() << "The lookup has no " << cell.toStdString() << " among " << testing::PrintToString(all);
        ui::press(Qt::Key_Escape);
    });
}

inline void cancel(ui::Rows* listed = nullptr) {
    ui::whenShown(kWindow, [=] {
        if (listed)
            *listed = rows();
        ui::press(Qt::Key_Escape);
    });
}

} // namespace lookups
