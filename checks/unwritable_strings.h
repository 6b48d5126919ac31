#pragma once

#include "base/message.h"
#include "encoding/shown_text.h"
#include "table/string_table.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

class FaithfulTextCheck;

// The strings a save to a game strings file would not write faithfully
// under a code page: what the converter refuses to write without
// --allow-lossy and what the editor asks about before Save. Each string is
// judged as the unwritable check judges it (IsUnwritableRow); SaveDatFile
// itself writes whatever it is given.

struct UnfaithfulString {
    int stringNumber = 0;                 // the row's string number (row - 1)
    std::vector<std::string> characters;  // what does not come back, as UTF-8
};

struct UnfaithfulStrings {
    int codePage = 0;
    size_t count = 0;                      // every unfaithful string of the table
    std::vector<UnfaithfulString> first;  // the first of them, at most the limit asked for

    bool empty() const { return count == 0; }
};

// The one scan for them: told of each string of a table in turn, it counts
// the unfaithful ones and lists the first `limit` with their characters.
// Throws UnsupportedCodePage.
class UnfaithfulStringScan {
public:
    UnfaithfulStringScan(int codePage, size_t limit);

    // The string at `row` of `table`, whose text is `text`; `comesBack`
    // when an encoder proved that it does, which spares asking.
    void visit(const StringTable& table, int row, std::string_view text, bool comesBack);

    const UnfaithfulStrings& found() const { return found_; }

private:
    ShownText shown_;
    size_t limit_;
    UnfaithfulStrings found_;
};

// Scans every string of `table` under `codePage`. Throws UnsupportedCodePage.
UnfaithfulStrings FindUnfaithfulStrings(const StringTable& table, int codePage, size_t limit = 1);

// SaveDatFile with the scan in the pass that encodes the strings, so that
// a save walks the table once. The file is written only when every string
// is faithful, or when `writeLossy`.
UnfaithfulStrings SaveDatFileChecked(const StringTable& table, const std::string& path, int codePage, bool writeLossy,
                                     size_t limit);

// What is lost, in one line, e.g.
//   code page 850 cannot write 3 strings faithfully; the first is string 17:
//   "ő", "ű"
// Empty when nothing is lost.
Message DescribeUnfaithfulStrings(const UnfaithfulStrings& found);
// The same after the file to be written: "text_pol.dat: code page 850 ...",
// the converter's error and the editor's question before Save.
Message UnfaithfulStringsMessage(const std::string& target, const UnfaithfulStrings& found);

// A character of a text that a code page does not write faithfully, and
// what a write and read back of it alone gives: "?" where the page has no
// byte for it, another letter where the page (or the game's glyph set) puts
// one on its bytes, the character itself when it is lost only beside its
// neighbours (the game's Korean glyphs read some byte pairs as a moved
// syllable), and nothing for a NUL, at which the writer ends the string.
struct LostCharacter {
    std::string character;
    std::string comesBack;
};

// The lost characters of `text` under `check`'s code page, in the order
// FaithfulTextCheck::lostCharacters gives them; none for a faithful text.
std::vector<LostCharacter> ExplainLostCharacters(const FaithfulTextCheck& check, std::string_view text);

// How a message names a code page: the number, and for the game's own
// glyph sets what they are ("-1 (the game's Cyrillic glyphs)").
Message CodePageName(int codePage);
// The first characters of a list, as a message shows them: "\"ő\", \"ű\"".
Message ShownCharacters(const std::vector<std::string>& characters);

}  // namespace ghs
