#pragma once

#include "table/row_texts.h"
#include "table/string_table.h"
#include "ui/document/table_history.h"

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

class StringDocument;

// The undo commands of a document: each does its work in redo(), through
// the document's model (so the grid follows), and takes back exactly what
// it changed in undo(), the string numbers in column 0 included. They hold
// the document, never a window: the row a command wants shown goes out as
// the document's currentRowRequested(). The first redo leaves the current
// row where the user's gesture put it; later undos and redos show the row
// they change.

// How one string was rewritten. An in-place edit and the ligature split
// that finishes it merge into one step.
enum class TextChange { InPlaceEdit, LigatureSplit, Replace };

std::unique_ptr<HistoryStep> TextCommand(StringDocument& document, int row, std::string after, TextChange kind);

// An in-place edit of a row beyond the table's end (a source string the
// table does not reach yet): the table grows to `row`, and `after` is
// written there; undo takes the new strings away again. Its ligature split
// merges into it as into any in-place edit.
std::unique_ptr<HistoryStep> ExtendingTextCommand(StringDocument& document, int row, std::string after);

// The texts `texts` keeps written into their rows (Copy Source to Text),
// after the table grew by `extend` strings to reach rows beyond its end.
std::unique_ptr<HistoryStep> CopyTextsCommand(StringDocument& document, RowTexts texts, int extend);

// Replace all: only the rows that change are rewritten, and only their old
// texts are kept. A Replace all that changes nothing leaves no step.
std::unique_ptr<HistoryStep> ReplaceAllCommand(StringDocument& document, std::string find, std::string replacement,
                                               bool matchCase);

// `count` empty strings inserted from `row` on.
std::unique_ptr<HistoryStep> InsertCommand(StringDocument& document, int row, int count);

// The given strings deleted (rows ascending, distinct, at least one).
std::unique_ptr<HistoryStep> DeleteCommand(StringDocument& document, std::vector<int> rows);

// The row at `from` moved so that it ends up at `to`.
std::unique_ptr<HistoryStep> MoveCommand(StringDocument& document, int from, int to);

// The whole table replaced (New, a load, Reload, Import from Script) by
// `fresh`, read aside beforehand, and the file name by `fileName`; the
// current row goes to `rowAfter`. The step keeps the table it replaced,
// without a copy: undo and redo swap the two.
std::unique_ptr<HistoryStep> WholeTableCommand(StringDocument& document, StringTable fresh, QString fileName,
                                               int rowAfter);

}  // namespace ghs
