#pragma once

// What an exported value becomes: a number, a date or a text, and in which format.

#include "app/Workbook.h"

struct CellNumber;
struct Field;
class Value;

/// A grid holds only texts. One that is a whole regional number or a day-first date is written as that; a code with
/// leading zeros, or too long for a spreadsheet's numbers, stays a text. A number keeps the grid's two decimals and
/// thousands marks; a text of several lines wraps. Says whether it was a date.
bool writeGridText(Workbook& book, Workbook::Cell cell, QStringView text, Workbook::Format dateFormat);

/// A code, whatever it holds, as the text that it is.
void writeGridCode(Workbook& book, Workbook::Cell cell, QStringView text);

/// A number that a grid's cell shows, as `writeGridText` would write its text. Says whether it was a date.
bool writeGridNumber(Workbook& book, Workbook::Cell cell, const CellNumber& number, Workbook::Format dateFormat);

/// A field's value, by the field's type. `dayOnly` drops a date's time. Says whether it was a date or a time.
bool writeFieldValue(Workbook& book, Workbook::Cell cell, const Field& field, const Value& value, bool dayOnly);
