#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/text/Error.h"
#include "support/Operator.h"

namespace {

constexpr GridColumn kColumns[] = {{"", 400}, {"Nombre", 2000}, {"Id", 0}, {"Kg", 900}};

class FlexGridTest : public testing::Test {
protected:
    FlexGridTest() {
        form.setLayout(forms::column({&grid, forms::textBox("txtOtro")}));
        grid.reset(kColumns);
        grid.addRow({"1", "pérez", "7", "110,5"});
        grid.addRow({"2", "Acuña"});
        grid.addRow({"3", "Pinto", "9", "98"});
        ui::activate(form);
    }

    Form form{"Planilla", "Planilla"};
    FlexGrid grid{"Grilla"};
};

TEST_F(FlexGridTest, CellsSurviveChangesOfTheirNeighboursAndOfTheShape) {
    grid.setTextMatrix(2, 3, "ÿ");
    grid.setTextMatrix(1, 1, "");
    grid.setTextMatrix(3, 0, "un texto mucho más largo");
    grid.insertRow(1);
    grid.removeRow(4);
    EXPECT_EQ(ui::rows(grid), (ui::Rows{{"", "", "", ""}, {"1", "", "7", "110,5"}, {"2", "Acuña", "", "ÿ"}}));

    grid.setCellBackColor(2, 3, Qt::black);
    EXPECT_EQ(grid.CellBackColor(2, 3), QColor(Qt::black));
    grid.setCols(3);
    grid.setCols(4);
    EXPECT_EQ(grid.rowTexts(2), (QStringList{"1", "", "7", ""}));
    EXPECT_FALSE(grid.CellBackColor(2, 3).isValid());

    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(0, 1), "");
    EXPECT_EQ(grid.ColWidth(1), 2000);
    EXPECT_THROW(grid.setTextMatrix(4, 0, "x"), Error);
    EXPECT_THROW(grid.TextMatrix(0, 4), Error);
    EXPECT_NO_THROW(grid.setRowBackColor(4, Qt::yellow));
}

TEST_F(FlexGridTest, SortingIgnoresCaseAndAccentsAndCarriesTheStyles) {
    grid.setRowFontBold(1);
    grid.Sort(1);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Nombre");
    EXPECT_EQ(grid.TextMatrix(1, 0) + grid.TextMatrix(2, 0) + grid.TextMatrix(3, 0), "213");
    EXPECT_TRUE(grid.CellFontBold(2, 1));
    EXPECT_FALSE(grid.CellFontBold(1, 1));
}

TEST_F(FlexGridTest, TheCurrentCellStaysOnShownCellsAndInSight) {
    grid.setRows(200'000);
    ui::press(Qt::Key_Up);
    ui::press(Qt::Key_Left);
    ui::press(Qt::Key_Right);
    EXPECT_EQ(std::pair(grid.Row(), grid.Col()), std::pair(1, 3));
    ui::press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.Row(), 199'999);
    EXPECT_TRUE(grid.viewport()->rect().contains(grid.cellRect(grid.Row(), 3)));

    std::vector<std::pair<int, int>> clicks;
    forms::on(&grid, &FlexGrid::clicked, &form, [&](int row, int col) { clicks.emplace_back(row, col); });
    ui::clickCell("Grilla", 150'000, 1);
    ui::clickCell("Grilla", 0, 3);
    EXPECT_THAT(clicks, testing::ElementsAre(std::pair(150'000, 1), std::pair(0, 3)));
    EXPECT_EQ(std::pair(grid.Row(), grid.Col()), std::pair(150'000, 3));

    grid.setRows(3);
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(FlexGridTest, TheEditorKeepsItsTextUnlessRefusedOrEscaped) {
    forms::on(&grid, &FlexGrid::keyPress, &form, [&](const QString& typed) { grid.beginEdit(typed); });
    grid.acceptEdit = [](const QString& text) { return text != "999"; };
    form.closeOnEscape();
    grid.setCol(3);
    ui::type("999");
    ui::press(Qt::Key_Return);
    EXPECT_EQ(ui::focused(), "txtEdit");
    ui::press(Qt::Key_Escape);
    EXPECT_EQ(ui::focused(), "Grilla");
    EXPECT_EQ(grid.TextMatrix(1, 3), "110,5");

    ui::type("12");
    ui::press(Qt::Key_Down);
    ui::type("34");
    ui::clickCell("Grilla", 3, 1);
    EXPECT_EQ(grid.TextMatrix(1, 3) + grid.TextMatrix(2, 3) + grid.TextMatrix(3, 1), "1234Pinto");
    EXPECT_FALSE(grid.isEditing());
}

TEST_F(FlexGridTest, RowsLeftToASourceReadAndChangeLikeAnyOther) {
    grid.setRows(1);
    grid.setRowSource([](int number) {
        return GridRow{{"", QString("Ñu %1").arg(number), "7"}, {{2, Qt::red}}, {{2, 7.0}}};
    });
    for (const int number : {2, 0, 1})
        grid.addSourceRow(number);
    grid.addRow();
    grid.setTextMatrix(2, 3, "98");
    grid.Sort(1, Qt::DescendingOrder);
    EXPECT_EQ(ui::rows(grid),
              (ui::Rows{{"", "Ñu 2", "7", ""}, {"", "Ñu 1", "7", ""}, {"", "Ñu 0", "7", "98"}, {"", "", "", ""}}));
    EXPECT_EQ(grid.CellBackColor(1, 2), Qt::red);
    EXPECT_EQ(grid.CellBackColor(3, 2), Qt::red);

    // A cell's number stays with its row, through a change of another cell, and goes with a new text.
    const auto numbers = [this](int row) {
        QStringList shown;
        for (const CellNumber& cell : grid.rowCells(row).numbers)
            shown << QString("%1=%2").arg(cell.column).arg(cell.value);
        return shown.join(' ');
    };
    grid.setCellNumber(3, 3, 98, CellNumber::Shown::Thousands);
    EXPECT_EQ(numbers(1) + '|' + numbers(3), "2=7|2=7 3=98");
    grid.setTextMatrix(3, 2, "siete");
    EXPECT_EQ(numbers(3), "3=98");

    grid.setCols(2);
    grid.setCols(4);
    EXPECT_EQ(grid.rowTexts(1), (QStringList{"", "Ñu 2", "", ""}));
    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(2, 1), "");
}

TEST_F(FlexGridTest, APaintMakesEachRowInSightOnceAndNoOther) {
    grid.setRows(1);
    std::vector<int> made;
    grid.setRowSource([&made](int number) {
        made.push_back(number);
        return GridRow{{"", QString("Ñu %1").arg(number), "7", "1,5"}};
    });
    for (int number = 0; number < 1000; ++number)
        grid.addSourceRow(number);
    grid.viewport()->repaint();
    ASSERT_FALSE(made.empty());
    std::ranges::sort(made);
    EXPECT_EQ(std::ranges::adjacent_find(made), made.end());
    EXPECT_LT(made.back(), 100);
}

} // namespace
