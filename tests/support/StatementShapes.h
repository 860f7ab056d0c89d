#pragma once

#include <QString>
#include <QStringList>

// The statements that the program sends, with their values made alike, so that a suite's worth of them can be kept
// and checked against another dialect. One shape a line, with backslash escapes for line breaks and tabs.

/// `batch` with each text written as 'x', each date as one fixed date and each number of more than one digit as 1000.
/// An empty text, a date, a count of rows and a date style keep what they mean to a rewrite, and a text that is SQL
/// itself, as the cross-tab's condition is, keeps its own shape.
QString statementShape(const QString& batch);

/// From now on every connection that the program opens appends the shapes of its batches to `file`.
void recordStatementShapes(const QString& file);

/// The shapes of a file that `recordStatementShapes` wrote.
QStringList readStatementShapes(const QString& file);
