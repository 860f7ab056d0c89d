#pragma once

#include "platform/forms/GridCells.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPixmap>

#include <functional>
#include <span>

class QLineEdit;

/// One line of a grid's table of columns.
struct GridColumn {
    const char* heading = "";
    /// In twips; 0 hides the column.
    int width = 0;
    /// None puts numbers to the right and other texts to the left.
    Qt::Alignment alignment = {};
};

/// The grid of all screens: cells of text, with the headings in row 0. It starts with two rows and two columns, one
/// of each fixed. Changes only mark it for painting, so it fills fast without any lock.
/// Naming a cell that does not exist throws.
class FlexGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kDefaultColWidth = 960;
    /// A column of this width or less is not shown, and the keys pass over it.
    static constexpr int kHiddenColWidth = 20;
    enum class Highlight { Cell, Row };

    explicit FlexGrid(const QString& name);
    ~FlexGrid() override;

    // Shape. Rows() counts the headings too.
    int Rows() const { return m_cells.rowCount(); }
    void setRows(int rows);
    int Cols() const { return static_cast<int>(m_columns.size()); }
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);
    /// Starts afresh with these columns and only the row of their headings.
    void reset(std::span<const GridColumn> columns);
    /// Empties every cell, headings and styles included. The shape and the widths stay.
    void Clear();
    /// Appends a row whose first cells are `texts`, and gives its number.
    int addRow(const QStringList& texts = {});
    /// For very long listings: rows appended by their number are made by the source whenever they are read or shown,
    /// and stored only once they are changed. The grid keeps the source until it is cleared.
    void setRowSource(RowSource source) { m_cells.setSource(std::move(source)); }
    void addSourceRow(int number);
    void insertRow(int row);
    void removeRow(int row);
    /// Orders the rows below the fixed ones by the text of a column, letter case aside.
    void Sort(int col, Qt::SortOrder order = Qt::AscendingOrder);

    // Cells
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    QStringList rowTexts(int row) const;
    /// The row's texts, and the numbers that they show.
    GridRow rowCells(int row) const;
    /// The number that the cell's text shows, for an export; setting the text again forgets it.
    void setCellNumber(int row, int col, double value, CellNumber::Shown shown = CellNumber::Shown::AsIs);
    /// The column with this heading, letter case and blanks aside; -1 when there is none.
    int findCol(const QString& heading) const;

    // Look. An invalid colour is the grid's own; stored colour numbers go through forms::colour.
    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& colour);
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& colour);
    bool CellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold = true);
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    QPixmap CellPicture(int row, int col) const;
    /// Drawn before the text, shrunk to the row's height.
    void setCellPicture(int row, int col, const QPixmap& picture);
    /// These two style the cells right of the fixed columns, and do nothing for a row that does not exist.
    void setRowBackColor(int row, const QColor& colour);
    void setRowFontBold(int row, bool bold = true);
    /// The background of every second row, at no cost per cell.
    void setAlternateColor(const QColor& colour);
    void setHighlight(Highlight highlight);

    // Widths and heights, in twips. On screen a column is never narrower than its heading, unless dragged so.
    int ColWidth(int col) const;
    /// A negative width is the default one.
    void setColWidth(int col, int twips);
    void setColAlignment(int col, Qt::Alignment alignment);
    /// A column of codes, such as delivery notes or articles: an export writes its cells as the texts that they are,
    /// digits alone among them.
    bool isCodeColumn(int col) const { return column(col).codes; }
    void setCodeColumn(int col, bool codes = true) { columnToChange(col).codes = codes; }
    /// Gives the column the width of its longest text.
    void fitColumn(int col);
    /// Of all rows; never less than the font needs.
    void setRowHeight(int twips);
    /// In pixels of the viewport, where the cell is now.
    QRect cellRect(int row, int col) const;

    // The current cell. Moving it scrolls it into view and raises the same signals as the operator's moves.
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    void setRow(int row) { setCurrentCell(row, m_col); }
    void setCol(int col) { setCurrentCell(m_row, col); }
    void setCurrentCell(int row, int col);
    /// The first row in sight below the fixed ones.
    int TopRow() const;
    void setTopRow(int row);

    // Editing in place. Enter, Up, Down and leaving the cell keep the text; Escape drops it.
    /// Opens the editor over the current cell, on the cell's text or on what was `typed`.
    void beginEdit(const QString& typed = {});
    void commitEdit();
    void cancelEdit();
    bool isEditing() const;
    /// "txtEdit", hidden until `beginEdit`.
    QLineEdit* editor() const { return m_editor; }
    /// Asked before Enter, Up or Down keep the editor's text; false leaves the editor open.
    std::function<bool(const QString& text)> acceptEdit;
    /// Changes a character typed in the editor, or cancels it with `QChar()`.
    std::function<QChar(QChar)> editKeyPress;

    /// Sees a key before the grid moves for it; true keeps it from the grid.
    std::function<bool(const QKeyEvent&)> keyDown;

    QSize sizeHint() const override;

signals:
    /// The cell under the mouse, which may be a fixed one; any other has become the current cell.
    void clicked(int row, int col);
    void doubleClicked(int row, int col);
    void mouseDown(Qt::MouseButton button, QPoint position);
    /// A printable character was typed on the grid.
    void keyPress(const QString& typed);
    void keyUp(int key);
    void leaveCell(int row, int col);
    void enterCell(int row, int col);
    void gotFocus();
    void lostFocus();
    void cellEdited(int row, int col);
    /// Columns have been resized or scrolled sideways.
    void columnsMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Column {
        int width = kDefaultColWidth;
        Qt::Alignment alignment = {};
        bool dragged = false;
        bool codes = false;
    };
    struct Cell {
        int row = -1;
        int col = -1;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    void requireCell(int row, int col) const;
    const Column& column(int col) const;
    Column& columnToChange(int col);
    CellStyle style(int row, int col) const;
    CellStyle& styleToChange(int row, int col);
    void shapeChanged();
    void changed();
    void refresh();
    void updateScrollBars();

    int rowPixels() const;
    int textPixels(int row, int col) const;
    const std::vector<int>& edges() const;
    int fixedPixels() const;
    int pageRows() const;
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }
    Cell cellAt(QPoint position) const;
    int borderAt(QPoint position) const;
    int shownColumn(int from, int step) const;
    void reveal(int row, int col);

    void paintCell(QPainter& painter, int row, int col) const;
    QColor background(int row, int col) const;
    Qt::Alignment alignment(int row, int col, const QString& text) const;
    bool moveFor(const QKeyEvent& key);
    bool editorKey(const QKeyEvent& key);

    GridCells m_cells;
    std::vector<Column> m_columns;
    /// The left edge of each column before scrolling, and the right edge of the last; empty when out of date.
    mutable std::vector<int> m_edges;
    std::vector<int> m_announcedEdges;
    std::vector<QPixmap> m_pictures;
    QHash<qint64, quint32> m_pictureNumbers;
    QLineEdit* m_editor;
    QColor m_alternate;
    Highlight m_highlight = Highlight::Cell;
    Cell m_pressed;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_rowHeight = 0;
    int m_draggedCol = -1;
    bool m_refreshPending = false;
};
