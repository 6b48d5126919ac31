#include "glyphs/central_european.h"

#include "formats/codepage.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace ghs {
namespace {

constexpr int kCentralEuropeanCodePage = 852;

struct MovedLetter {
    std::string_view codePageCharacter;  // what code page 852 has on the byte
    std::string_view polishLetter;       // what the game shows there
};

// Game bytes EE + k, k = 0..15, in the order the replacements run. The
// game byte itself needs no entry: code page 852 puts the first column's
// character there.
constexpr MovedLetter kMovedLetters[] = {
    {"ţ", "ą"},       // EE: U+0163 -> U+0105 (852 A5)
    {"´", "Ą"},       // EF: U+00B4 -> U+0104 (852 A4)
    {"\u00AD", "ć"},  // F0: soft hyphen -> U+0107 (852 86)
    {"˝", "Ć"},       // F1: U+02DD -> U+0106 (852 8F)
    {"˛", "ę"},       // F2: U+02DB -> U+0119 (852 A9)
    {"ˇ", "Ę"},       // F3: U+02C7 -> U+0118 (852 A8)
    {"˘", "ł"},       // F4: U+02D8 -> U+0142 (852 88)
    {"§", "Ł"},       // F5: U+00A7 -> U+0141 (852 9D)
    {"÷", "ń"},       // F6: U+00F7 -> U+0144 (852 E4)
    {"¸", "Ń"},       // F7: U+00B8 -> U+0143 (852 E3)
    {"°", "ś"},       // F8: U+00B0 -> U+015B (852 98)
    {"¨", "Ś"},       // F9: U+00A8 -> U+015A (852 97)
    {"˙", "ź"},       // FA: U+02D9 -> U+017A (852 AB)
    {"ű", "Ź"},       // FB: U+0171 -> U+0179 (852 8D)
    {"Ř", "ż"},       // FC: U+0158 -> U+017C (852 BE)
    {"ř", "Ż"},       // FD: U+0159 -> U+017B (852 BD)
};
constexpr int kMovedLetterCount = static_cast<int>(std::size(kMovedLetters));
static_assert(kMovedLetterCount == 16);

// Writing replaces the Polish letters in one pass instead of 16 passes of
// replace-all. That gives the same bytes, also on text that is not valid
// UTF-8, because every Polish letter is two bytes led by C4 or C5 (so two
// matches never overlap) and no replacement ends with C4/C5 or starts with
// a byte from 80 to BF (so a replacement never completes a new match with
// its neighbours). The checks below hold the table to that.
constexpr bool IsContinuationByte(char c)
{
    return (static_cast<uint8_t>(c) & 0xC0) == 0x80;
}

constexpr bool IsPolishLead(char c)
{
    return static_cast<uint8_t>(c) == 0xC4 || static_cast<uint8_t>(c) == 0xC5;
}

constexpr bool SinglePassIsExact()
{
    for (const MovedLetter& moved : kMovedLetters) {
        const std::string_view from = moved.polishLetter;
        const std::string_view to = moved.codePageCharacter;
        if (from.size() != 2 || !IsPolishLead(from[0]) || !IsContinuationByte(from[1]))
            return false;
        if (to.empty() || IsContinuationByte(to.front()) || IsPolishLead(to.back()))
            return false;
    }
    return true;
}
static_assert(SinglePassIsExact());

// So the replaced text is never longer than the text, and encoding it stays
// within MaxEncodedSize of the text.
constexpr bool ReplacementsKeepTheSize()
{
    for (const MovedLetter& moved : kMovedLetters) {
        if (moved.codePageCharacter.size() != moved.polishLetter.size())
            return false;
    }
    return true;
}
static_assert(ReplacementsKeepTheSize());

// (C4|C5, 80..BF) -> k + 1 of the Polish letter, 0 for none.
constexpr size_t PolishPairIndex(uint8_t lead, uint8_t trail)
{
    return (static_cast<size_t>(lead - 0xC4) << 6) | (trail - 0x80u);
}

constexpr std::array<uint8_t, 128> kPolishLetterAt = [] {
    std::array<uint8_t, 128> table{};
    for (int k = 0; k < kMovedLetterCount; ++k) {
        const std::string_view letter = kMovedLetters[k].polishLetter;
        table[PolishPairIndex(static_cast<uint8_t>(letter[0]), static_cast<uint8_t>(letter[1]))] =
            static_cast<uint8_t>(k + 1);
    }
    return table;
}();

// k + 1 of the Polish letter at `at`, 0 when none starts there.
int PolishLetterAt(std::string_view text, size_t at)
{
    if (at + 1 >= text.size() || !IsPolishLead(text[at]) || !IsContinuationByte(text[at + 1]))
        return 0;
    return kPolishLetterAt[PolishPairIndex(static_cast<uint8_t>(text[at]), static_cast<uint8_t>(text[at + 1]))];
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Reading converts each byte on its own (code page 852 is a single-byte
// page), so the text of a whole string is the concatenation of the texts of
// its bytes, each a whole character. Running the 16 replacements on each
// byte's text once, here, therefore gives the same result as running them
// on every string read, and a read becomes one table lookup per byte.
class GameByteTexts {
public:
    // One character: at most four bytes of UTF-8.
    struct Piece {
        char bytes[4];
        uint8_t length;
    };

    GameByteTexts()
    {
        for (int byte = 0; byte < 256; ++byte) {
            std::string text = CodePageToUtf8(kCentralEuropeanCodePage, std::string(1, static_cast<char>(byte)));
            for (const MovedLetter& moved : kMovedLetters)
                ReplaceAll(text, moved.codePageCharacter, moved.polishLetter);
            // Three bytes at most keep reads within MaxDecodedSize.
            if (text.size() > 3)
                throw std::logic_error("code page 852 read one byte as more than one character");
            Piece& piece = pieces_[byte];
            text.copy(piece.bytes, text.size());
            piece.length = static_cast<uint8_t>(text.size());
        }
    }
    const Piece& operator[](uint8_t byte) const { return pieces_[byte]; }

private:
    std::array<Piece, 256> pieces_{};
};

const GameByteTexts& TextsOfGameBytes()
{
    static const GameByteTexts texts;  // built once, thread-safe
    return texts;
}

}  // namespace

// Every byte stores four bytes and keeps its piece: one byte of slack past
// three per byte.
char* GHToLat2(std::string_view gameBytes, char* out)
{
    const GameByteTexts& texts = TextsOfGameBytes();
    for (unsigned char byte : gameBytes) {
        const GameByteTexts::Piece& piece = texts[byte];
        std::memcpy(out, piece.bytes, sizeof piece.bytes);
        out += piece.length;
    }
    return out;
}

std::string GHToLat2(std::string_view gameBytes)
{
    const GameByteTexts& texts = TextsOfGameBytes();
    size_t length = 0;
    for (unsigned char byte : gameBytes)
        length += texts[byte].length;
    std::string text(length + sizeof(GameByteTexts::Piece::bytes), '\0');
    GHToLat2(gameBytes, text.data());
    text.resize(length);
    return text;
}

namespace {

// The text with every Polish letter replaced by the code page 852 character
// on its game byte, or nothing when it holds no Polish letter.
std::optional<std::string> WithPolishLettersReplaced(std::string_view utf8)
{
    std::string replaced;
    size_t copied = 0;  // utf8 up to here is in `replaced`
    for (size_t at = 0; at + 1 < utf8.size(); ++at) {
        if (!IsPolishLead(utf8[at]))
            continue;
        const int letter = PolishLetterAt(utf8, at);
        if (!letter)
            continue;
        if (copied == 0)
            replaced.reserve(utf8.size());
        replaced.append(utf8.substr(copied, at - copied));
        replaced.append(kMovedLetters[letter - 1].codePageCharacter);
        copied = at + 2;
        ++at;
    }
    if (copied == 0)
        return std::nullopt;
    replaced.append(utf8.substr(copied));
    return replaced;
}

}  // namespace

std::string Lat2ToGH(std::string_view utf8)
{
    if (const std::optional<std::string> replaced = WithPolishLettersReplaced(utf8))
        return Utf8ToCodePage(kCentralEuropeanCodePage, *replaced);
    return Utf8ToCodePage(kCentralEuropeanCodePage, utf8);
}

char* Lat2ToGH(std::string_view utf8, char* out)
{
    if (const std::optional<std::string> replaced = WithPolishLettersReplaced(utf8))
        return Utf8ToCodePage(kCentralEuropeanCodePage, *replaced, out);
    return Utf8ToCodePage(kCentralEuropeanCodePage, utf8, out);
}

}  // namespace ghs
