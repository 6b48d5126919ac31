#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace ghs {

class ShownText;

// A word of a UTF-8 text, in bytes.
struct WordSpan {
    size_t offset = 0;
    size_t length = 0;

    std::string_view of(std::string_view text) const { return text.substr(offset, length); }
    bool operator==(const WordSpan&) const = default;
};

// The words of `text` that a dictionary should judge, as ICU's word break
// rules find them: words of letters, except those with a digit in them
// ("mp3", "x2"), those inside a placeholder ("%d", "%1$s", "%.2f", "%1",
// "{0}", "{name}") and those of a file name or path ("intro.wav",
// "data/maps").
std::vector<WordSpan> WordsToCheck(std::string_view text);

// Whether `text` says the same words as `sourceText` in the same order (a
// name or a term left as the source has it): nothing in it is then checked.
// With `shown` (the file's code page) words are the same when the game
// shows them alike (ShownText::same): an English name kept in a Russian
// file, read back as Cyrillic look-alikes, says its source's words. Without
// it, only words of the same bytes are.
bool SameWordsAsSource(std::string_view text, std::string_view sourceText, const ShownText* shown);

}  // namespace ghs
