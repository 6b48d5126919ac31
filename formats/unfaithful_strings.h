#pragma once

#include "base/message.h"
#include "table/string_table.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

class FaithfulTextCheck;

// The strings a save to a game strings file would not write faithfully
// under a code page (FaithfulTextCheck): what the converter refuses to
// write without --allow-lossy and what the editor asks about before Save.
// SaveDatFile itself writes whatever it is given.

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

// Checks every string of `table` under `codePage` and lists the first
// `limit` unfaithful ones with their characters. Throws UnsupportedCodePage.
UnfaithfulStrings FindUnfaithfulStrings(const StringTable& table, int codePage, size_t limit = 1);

// What is lost, in one line, e.g.
//   code page 850 cannot write 3 strings faithfully; the first is string 17:
//   "ő", "ű"
// Empty when nothing is lost.
std::string DescribeUnfaithfulStrings(const UnfaithfulStrings& found);
// The same after the file to be written: "text_pol.dat: code page 850 ...",
// the line of the converter's error and the editor's question before Save.
std::string UnfaithfulStringsMessage(const std::string& target, const UnfaithfulStrings& found);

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
// The same in English, as the converter prints it.
std::string CodePageLabel(int codePage);
// The English name of the game's glyph set that `codePage` stands for ("the
// game's Cyrillic glyphs"), or nullptr for an ordinary code page.
const char* GlyphSetNameOf(int codePage);
// The first characters of a list, as a message shows them: "\"ő\", \"ű\"".
Message ShownCharacters(const std::vector<std::string>& characters);

}  // namespace ghs
