#pragma once

#include "table/row_texts.h"
#include "table/string_table.h"
#include "ui/table_history.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace ghs {

class TStringsForm;

// The undo steps of the window's commands. Each one brings back exactly what
// its command changed, the string numbers in column 0 included, and makes
// the changed row the current one. They reach the table through the window's
// model, so the grid follows.

// One string rewritten: a cell edit with its ligature splitting, or Replace
// in the current string.
std::unique_ptr<TableStep> TextStep(TStringsForm& form, int row, std::string before, std::string after);

// Strings rewritten in many rows at once (Replace all): `before` holds the
// old text of each changed row, rows ascending.
std::unique_ptr<TableStep> RowTextsStep(TStringsForm& form, RowTexts before);

// An empty string inserted at `row`; `numbersBefore` is column 0 as it was.
std::unique_ptr<TableStep> InsertStep(TStringsForm& form, int row, StringTable::NumberColumn numbersBefore);

// Strings deleted: `removed` holds each deleted row (ascending, as the rows
// were numbered before) with its text.
std::unique_ptr<TableStep> DeleteStep(TStringsForm& form, RowTexts removed, StringTable::NumberColumn numbersBefore);

// The row at `from` moved so that it ended up at `to`.
std::unique_ptr<TableStep> MoveStep(TStringsForm& form, int from, int to, StringTable::NumberColumn numbersBefore);

// The whole table replaced (New, a load, Reload, Import from Script):
// `previous` is the table as it was, taken over without a copy, with the
// current file name and current row of that moment.
std::unique_ptr<TableStep> WholeTableStep(TStringsForm& form, StringTable previous, QString previousFileName,
                                          int previousRow);

}  // namespace ghs
