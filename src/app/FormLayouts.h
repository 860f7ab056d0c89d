#pragma once

// What each user left in a screen, kept in TA_CONFIG_FORM. Nothing here throws.

#include <QString>

#include <optional>

class DB_Dll;
class FlexGrid;
class QWidget;

/// A paged grid, as far as a form's layout goes; the widget derives from it.
class PagedGridLayout {
public:
    virtual ~PagedGridLayout() = default;

    virtual int PageSize() const = 0;
    virtual void setPageSize(int rows) = 0;
    virtual QString CamposSel() const = 0;
    virtual void setCamposSel(const QString& columns) = 0;
    virtual FlexGrid& MsFlexGrid() = 0;
};

struct LayoutScope {
    /// Only the controls of this name (when saving, also of this type); empty for the whole form.
    QString control = {};
    /// Tells several layouts of one form apart. With an "@" in it, the layout is shared by all users.
    QString suffix = {};
    /// Save the list boxes too.
    bool withLists = false;
};

/// Saves the state of the form's controls and the place of its window, under the form's `objectName`.
void GrabarConfigFormulario(QWidget& form, const LayoutScope& scope = {});
/// Puts back what was saved, and keeps the window on the screen.
void LeerConfigFormulario(QWidget& form, const LayoutScope& scope = {});

/// The FORMULARIO of the paged grids' column choice: the program's name and its command line without the password.
QString gridLayoutKey();
/// The column choice that all paged grids share, for the login of `base`: a select list with commas.
void saveGridColumns(DB_Dll& base, const QString& CamposSel);
/// Nothing when none was saved.
std::optional<QString> savedGridColumns(DB_Dll& base);
