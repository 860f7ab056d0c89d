#pragma once

#include "platform/forms/Form.h"

#include <QStringList>

class QListWidget;

/// The dialog in which the operator ticks and orders the columns that a paged grid shows.
class FrmCampos : public Form {
    Q_OBJECT

public:
    /// `gCampos`: every column, in grid order, and then the key, which is not offered.
    /// `chosen`: the choice in force, without the key.
    FrmCampos(const QStringList& gCampos, const QStringList& chosen);

    /// Whether the dialog was closed without applying.
    bool Cancelar() const { return !m_applied; }
    /// The ticked columns in list order and then the key; empty when nothing is ticked.
    QStringList gCamposSel() const;
    /// The positions of the ticked columns, from 1, each followed by "|".
    QString gOrdinalSel() const;

private:
    QLayout* buildHeading();
    QLayout* buildCommands();
    void addColumn(const QString& name, Qt::CheckState state);
    QList<int> tickedRows() const;
    void moveCurrent(int step);
    void apply();
    void applyAll();

    QListWidget* m_list;
    QString m_key;
    bool m_applied = false;
};
