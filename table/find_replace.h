#pragma once

#include "table/string_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace ghs {

class ShownText;

// Finding and replacing text in the strings (column 1) of a string table.
//
// With matchCase a string contains the find text when the bytes occur in it.
// Without it both texts are compared after the full Unicode upper-case
// mapping (root locale: "ß" becomes "SS", "é" "É", "д" "Д"), and an
// occurrence counts only when it covers whole characters of the stored
// string: "SS" finds "ß", "S" alone does not, so a replacement never cuts a
// character in two and the text around it keeps its bytes. Bytes that are not
// valid UTF-8 are left as they are by the mapping and so match only exactly.
// An empty find text matches nothing.

// The row of the next string that contains `findText`, searching from
// `selectedRow` (which is itself never examined) towards higher rows when
// `down`, else towards lower rows; nothing when no row matches. Only rows 1
// to rowCount() - 1 are read: a search up from beyond the last row begins at
// the last row, a search down from there finds nothing. No wrap-around.
// With `shown` the texts are compared as the game shows them under its code
// page (ShownText::folded): under -1 "OK" finds a row whose O and K read back
// as the Cyrillic look-alikes.
std::optional<int> FindNext(const StringTable& table, int selectedRow, std::string_view findText, bool down,
                            bool matchCase, const ShownText* shown = nullptr);

// `text` with every occurrence of `find` replaced by `replacement`, found
// from left to right without overlapping; the inserted text is never
// searched again.
std::string ReplaceInString(std::string_view text, std::string_view find, std::string_view replacement,
                            bool matchCase);

// Replaces in every string row and returns how many strings changed. Rows
// whose text comes out identical are not rewritten.
int ReplaceAll(StringTable& table, std::string_view find, std::string_view replacement, bool matchCase);

}  // namespace ghs
