#pragma once

#include "base/message.h"
#include "encoding/string_converter.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

// Whether a text survives being written to a game strings file under one
// code page: its bytes, read back under the same code page, give the same
// text, or under -1 the same shapes (a Latin look-alike such as the O of
// "OK" reads back as the Cyrillic О the game draws on its byte; the Latin b
// reads back as Ъ and is lost). That one rule covers a character a Windows code page has no byte
// for (written as "?"), a letter the game's Central European glyph set
// writes on another letter's byte, a character outside the game's Cyrillic
// letters under -1 (written as raw UTF-8 bytes that read back as other
// letters; the Latin letters that share their byte with a Cyrillic letter
// read back as that letter), bytes the game's Korean glyph set takes for a
// moved syllable, and a NUL byte, at which the writer cuts a string.
class FaithfulTextCheck {
public:
    // Throws UnsupportedCodePage when `codePage` cannot be converted.
    explicit FaithfulTextCheck(int codePage);

    int codePage() const { return codePage_; }

    // Whether `text` reads back unchanged after a write. Fast enough to run
    // on a whole table before every save: where characters do not act on
    // one another beyond the bytes where they meet, each character costs a
    // lookup in tables built once per code page by writing and reading back
    // every character (and every way two characters' bytes can meet) alone;
    // other texts are written and read back whole, in buffers kept per
    // thread.
    bool isFaithful(std::string_view text) const;
    // The same for a text its caller has found to be plain ASCII (every
    // byte from 01 to 7F, IsPlainAscii): where characters do not meet, each
    // byte is one character's verdict, and on most pages every one of them
    // comes back.
    bool isFaithful(std::string_view text, bool plainAscii) const;

    // The distinct characters of an unfaithful `text` that do not come back,
    // as UTF-8 (a byte that is not UTF-8 on its own as that one byte), in
    // the order they first appear. Characters that survive alone but not
    // beside their neighbour are found where the text read back first
    // differs.
    std::vector<std::string> lostCharacters(std::string_view text) const;

    // What two adjacent bytes of a text say about it: nothing against it, a
    // character that does not come back, or something the pairs cannot
    // judge (a character of three or four bytes, an ill-formed sequence).
    enum PairVerdict : uint8_t { kPairFine = 0, kPairLost = 1, kPairUnjudged = 2 };
    // The verdict on bytes `first` and `second` side by side (the last byte
    // of a text stands beside a NUL), where characters do not meet: a text
    // of ASCII and two-byte characters is faithful when no pair of its
    // bytes says lost, and its first byte does not continue a character.
    // Unjudged where characters meet or convert throughout, which pairs
    // cannot judge; then hasPairVerdicts() is false.
    bool hasPairVerdicts() const;
    PairVerdict pairVerdict(unsigned first, unsigned second) const;

    // What the tables behind isFaithful hold for one code page.
    struct CharacterTables;

private:
    bool survivesWhole(std::string_view text) const;
    // Writes and reads back `text` into this thread's buffers; `readBack`
    // views the result until the next round trip. False when the written
    // bytes hold a NUL.
    bool roundTrip(std::string_view text, std::string_view& readBack) const;
    // True or false when the tables decide; nothing for ill-formed text and
    // characters beyond the Basic Multilingual Plane.
    int decideByTables(std::string_view text) const;

    int codePage_;
    StringConverter converter_;
    const CharacterTables* tables_ = nullptr;  // null: shift states
};

// The two bytes at `bytes` as an index of a table over byte pairs (first |
// second << 8), read in one load where the machine is little-endian: the
// pair walks of FaithfulTextCheck and ShownText take one per byte.
inline unsigned BytePairIndex(const uint8_t* bytes)
{
    if constexpr (std::endian::native == std::endian::little) {
        uint16_t pair;
        std::memcpy(&pair, bytes, sizeof pair);
        return pair;
    }
    return bytes[0] | bytes[1] << 8u;
}

// Whether every text read from a file under `codePage` comes back whole
// when written again: each byte is read alone as a character that is
// written back to it. A reader that knows this marks the texts it reads
// (StringTable::knownFaithfulUnder), and checks of a whole table skip
// them. Throws UnsupportedCodePage when `codePage` cannot be converted.
bool DecodedTextsSurvive(int codePage);

// Whether every byte of `text` is ASCII other than NUL (an empty text is):
// the texts that the quick paths of FaithfulTextCheck and ShownText take.
bool IsPlainAscii(std::string_view text);

// A character as a message shows it: in double quotes when it is printable,
// as U+XXXX for a control character, as "byte XX" for a byte that is not
// UTF-8; ShownCharacter gives it in English.
Message ShownCharacterName(std::string_view utf8);
std::string ShownCharacter(std::string_view utf8);

}  // namespace ghs
