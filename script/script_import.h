#pragma once

#include "table/string_table.h"

#include <array>
#include <string>
#include <string_view>

namespace ghs {

// The level script commands that carry a message text in double quotes,
// tested in this order; the first name a line begins with decides.
inline constexpr std::array<std::string_view, 5> ScriptTextCommands = {
    "QUICK_OBJECTIVE", "QUICK_INFORMATION", "QUICK_MESSAGE", "SET_BOX_TOOLTIP", "HEART_LOST_QUICK_OBJECTIVE",
};

// The message text of one script line: the bytes after its first double
// quote up to, not including, the next one. Empty when the line holds no
// double quote or the quotes enclose nothing. A quote that is never closed
// gives the rest of the line. There are no escapes: a doubled quote ends
// the text at its first quote.
std::string ExtractQuotedText(std::string_view line);

// The command name a script line starts with once the bytes 0x00-0x20 are
// stripped from both of its ends (a byte-exact, case-sensitive prefix test
// in the order of ScriptTextCommands), or an empty view when none.
std::string_view ScriptTextCommandOf(std::string_view strippedLine);

// The bytes of `line` without the bytes 0x00-0x20 at either end.
std::string_view StripControlAndSpace(std::string_view line);

// Replaces the table with the message texts of the level script at `path`:
// string 0 empty, then one string per text command line with a non-empty
// message, in file order, converted to UTF-8 under `codePage` (the game's
// glyph sets for -1, 852 and 949). A script that starts with a UTF-16
// byte-order mark is converted to UTF-8 as a whole and its messages are
// taken as UTF-8 whatever the code page; a UTF-8 mark is only dropped.
// Throws UnsupportedCodePage before reading, and FileError when the script
// cannot be read; either way the table is untouched.
void ImportFromScript(StringTable& table, const std::string& path, int codePage);

// The same import from the script's bytes, into a new table whose text
// column caption is taken from `captionFrom`.
StringTable ParseScriptImage(std::string bytes, int codePage, const StringTable& captionFrom = StringTable());

}  // namespace ghs
