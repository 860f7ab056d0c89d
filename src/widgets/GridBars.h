#pragma once

// The three bars around a paged grid. They hold controls and announce commands; the grid carries them out.

#include <QWidget>

#include <array>

class ProgressBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

/// The most rows per page that the operator may ask for.
inline constexpr int kLargestPageSize = 2000;
inline constexpr const char* kGridNoticeTitle = "Aviso al Usuario";

/// A tool button's menu of two entries, numbered 1 and 2, with a mark on the one in force.
class ChoiceMenu : public QObject {
public:
    ChoiceMenu(QToolButton* button, const std::array<const char*, 2>& entries, int choice);

    int choice() const { return m_choice; }
    /// Throws for any other number.
    void setChoice(int choice);

private:
    std::array<const char*, 2> m_entries;
    QList<QAction*> m_actions;
    int m_choice = 1;
};

/// Page size, search and the toolbar.
class GridFilterBar : public QWidget {
    Q_OBJECT

public:
    enum class Style { Prompting, Captioned };

    explicit GridFilterBar(Style style);

    void showPageSize(int rows);
    /// Offers "Todos" and these columns, and empties the search box.
    void setSearchFields(const QStringList& names);
    /// Empty for "Todos".
    QString searchField() const;
    /// What the search box holds; when it is blank, the operator is asked.
    QString askSearchText() const;
    void clearSearchText();
    ChoiceMenu& scope() const { return *m_scope; }

signals:
    void pageSizeChosen(int rows);
    void searchRequested();
    void refreshRequested();
    void fitRequested();
    void exportRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolbar();
    bool pageSizeKey(const QKeyEvent& key);
    int typedPageSize() const;

    Style m_style;
    QComboBox* m_pageSize;
    QComboBox* m_field;
    QLineEdit* m_text;
    ChoiceMenu* m_scope = nullptr;
};

/// The values of `OrdenSent`.
enum class SortDirection { Natural = 0, Ascending = 1, Descending = 2, Unchanged = 3 };

/// Page navigation, sorting and the column chooser's button.
class GridCommandBar : public QWidget {
    Q_OBJECT

public:
    GridCommandBar();

    void showPage(int page, int lastPage);
    void showRowCount(int rows);
    void offer(bool sorting, bool columns);
    ChoiceMenu& sortMode() const { return *m_sortMode; }

signals:
    /// The page may be the current one, or none that exists.
    void pageChosen(int page);
    void sortChosen(SortDirection direction);
    void columnsRequested();

private:
    class PageNumbers;

    QLayout* buildNavigation();
    QWidget* buildSorting();

    PageNumbers* m_numbers;
    QComboBox* m_pages;
    QLabel* m_pageLabel;
    QLabel* m_rowCount;
    ChoiceMenu* m_sortMode = nullptr;
    QWidget* m_sorting = nullptr;
    QPushButton* m_columns;
};

/// The order in force, and the progress of a load or an export with its cancel button.
class GridStatusBar : public QWidget {
    Q_OBJECT

public:
    GridStatusBar();

    void showOrder(const QString& orderBy);
    void showLoad(int percent);
    void showExport(double percent, const QString& text);
    /// Hides the cancel button and the progress, unless the export's last text is to stay.
    void endWork(bool keepExportText = false);

signals:
    void cancelRequested();

private:
    QLabel* m_order;
    QPushButton* m_cancel;
    QProgressBar* m_load;
    ProgressBox* m_export;
};
