#pragma once

#include <QString>
#include <QStringList>

// The statements that the program sends, with their values made alike, so that a suite's worth of them can be kept
// and checked against another dialect. One shape a line, with backslash escapes for line breaks and tabs.

/// `batch` with each text written as 'x', each date as one fixed date and each number of more than one digit as 1000.
/// An empty text, a date, a count of rows and a date style keep what they mean to a rewrite, and a text that is SQL
/// itself, as the cross-tab's condition is, keeps its own shape.
QString statementShape(const QString& batch);

/// For a test program whose statements count, which ctest tells by handing it FAENA_STATEMENT_SHAPES_FILE, the list of
/// every shape that the tests send: the program fails at its end when it sent one that is not in the list. While
/// FAENA_STATEMENT_SHAPES names a file, it appends its shapes there instead, for the list to be remade.
void checkStatementShapes();

/// The shapes of such a list; a line that begins with "#" is a comment.
QStringList readStatementShapes(const QString& file);
