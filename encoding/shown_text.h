#pragma once

#include "encoding/codepage.h"
#include "encoding/faithful_text.h"
#include "encoding/string_converter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

// What the game shows of a text under one code page: the one rule that the
// save guard, the grid's marks, translation progress, the untranslated
// filter, Copy Source, find and the converter's check all judge by.
//
// - A text is faithful when the game shows what it says (FaithfulTextCheck):
//   under -1 the Latin look-alikes A B C E H K M O P T X a c e o p x y are
//   written to the bytes of the Cyrillic letters of the same shape, and are
//   faithful; the Latin b, whose byte shows Ъ, is not.
// - Two texts are the same when they are written to the same bytes, so the
//   game cannot tell them apart: under -1 an English "Options" kept in a
//   Russian file is the same as the "Орtiоns" of Cyrillic look-alikes that
//   the file reads back as.
//
// Cheap to copy after construction; usable from any thread.
class ShownText {
public:
    // Throws UnsupportedCodePage when `codePage` cannot be converted.
    explicit ShownText(int codePage);

    int codePage() const { return faithful_.codePage(); }

    bool isFaithful(std::string_view text) const { return faithful_.isFaithful(text); }
    bool same(std::string_view a, std::string_view b) const;

    // A hash of the bytes `text` is written to: equal for texts that are
    // the same().
    size_t writtenHash(std::string_view text) const;

    // The same three for texts whose callers have scanned them already and
    // say whether they are plain ASCII (IsPlainAscii): a run of the checks
    // over a table does, in the one pass that looks for placeholders and
    // line breaks. On every page that writes each character on its own
    // bytes ASCII is written as itself (under -1 too: the look-alikes are
    // the Cyrillic letters drawn on their bytes), so plain texts are the
    // same only when equal, and their bytes are the written ones.
    bool isFaithful(std::string_view text, bool plainAscii) const { return faithful_.isFaithful(text, plainAscii); }
    bool same(std::string_view a, std::string_view b, bool bothPlainAscii) const;
    size_t writtenHash(std::string_view text, bool plainAscii) const;

    // Whether `readBack` is the same as `plain`, a text of plain ASCII
    // (IsPlainAscii), where `readBack` is a text this code page reads from
    // bytes that it writes back as they were: a reader decoded it from a
    // file (StringTable::knownFaithfulUnder). Such a text is the same only
    // when it is what the code page reads from `plain`'s own bytes (under -1
    // every Latin look-alike read back as its Cyrillic twin), which one walk
    // over `plain` compares without writing either out and without a branch
    // on how many bytes each character takes.
    bool sameAsPlain(std::string_view readBack, std::string_view plain) const;

    // Whether texts that differ in bytes can show the same letters, so that
    // find must compare folded texts.
    bool foldsLookAlikes() const { return codePage() == kRussianGlyphCodePage; }
    // `text` as find compares it: under -1 every Latin look-alike as the
    // Cyrillic letter the game draws on its byte; otherwise unchanged.
    std::string folded(std::string_view text) const;

    const FaithfulTextCheck& faithfulCheck() const { return faithful_; }

private:
    // The one byte the character of `text` at `at` is written to alone, or
    // -1 (past the end, more bytes, or a character beyond U+07FF).
    int singleByteAt(std::string_view text, size_t at) const;
    std::optional<bool> sameBySingleBytes(std::string_view a, std::string_view b, size_t from) const;
    std::optional<bool> sameByBytesWritten(std::string_view a, std::string_view b) const;
    // The bytes written for `text` through pairWrites_, and the flags of
    // all its pairs.
    struct PairWalk {
        size_t written;
        unsigned flags;
    };
    bool walksPairs(std::string_view text) const;
    PairWalk walkPairs(std::string_view text, char* out) const;
    // Whether `text` is written to the bytes of `plain`, a text of plain
    // ASCII written as itself, through pairWrites_; nothing when a pair of
    // `text` before the first differing byte cannot tell.
    std::optional<bool> writtenAsPlain(std::string_view text, std::string_view plain) const;

    // Per byte, what this code page reads for an ASCII byte (but NUL)
    // alone: its one or two bytes of UTF-8, the first in the low byte, and
    // in the high half a mask of them (FF or FFFF); 0 for the other bytes.
    // Empty where some ASCII byte is read otherwise, or not written back to
    // itself.
    std::vector<uint32_t> asciiReadBack_;
    bool readsAsciiAsItself_ = false;

    FaithfulTextCheck faithful_;
    StringConverter converter_;
    bool independent_;            // each character is written on its own bytes
    bool asciiAsItself_ = false;  // and each ASCII character (but NUL) on its own byte
    // Where independent: the byte of each character below U+0800 written
    // alone, or -1 where it takes more bytes.
    std::vector<int16_t> singleBytes_;
    // Where independent and the faithfulness check judges byte pairs: per
    // two adjacent bytes (first | second << 8), the byte written for the
    // character that starts at the first, and flags (shown_text.cpp).
    // Shared by the copies.
    std::shared_ptr<const std::vector<uint16_t>> pairWrites_;
};

}  // namespace ghs
