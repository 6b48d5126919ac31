#include "encoding/central_european.h"

#include "base/text.h"
#include "encoding/codepage.h"
#include "encoding/codepage_codec.h"

#include <unicode/utf8.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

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

// Writing through one table of characters gives the same bytes as
// replacing the Polish letters by the characters on their game bytes and
// then converting to code page 852, also on text that is not valid UTF-8:
// every Polish letter and every replacement is one well-formed character of
// two bytes (a lead byte from C2 to DF and one continuation byte), so a
// replacement never moves where the characters and the ill-formed parts of
// the text begin and end; it only changes the replaced characters, and the
// table writes each Polish letter where its replacement goes. (Replacing in
// one pass was already the same as the game tools' 16 passes of
// replace-all: the letters, led by C4 or C5, never overlap, and no
// replacement starts with a continuation byte or ends with C4 or C5.) The
// checks below hold the table to all that.
constexpr bool IsContinuationByte(char c)
{
    return (static_cast<uint8_t>(c) & 0xC0) == 0x80;
}

constexpr bool IsPolishLead(char c)
{
    return static_cast<uint8_t>(c) == 0xC4 || static_cast<uint8_t>(c) == 0xC5;
}

constexpr bool IsTwoByteCharacter(std::string_view utf8)
{
    const auto lead = static_cast<uint8_t>(utf8[0]);
    return utf8.size() == 2 && lead >= 0xC2 && lead <= 0xDF && IsContinuationByte(utf8[1]);
}

constexpr bool OneTableIsExact()
{
    for (const MovedLetter& moved : kMovedLetters) {
        const std::string_view from = moved.polishLetter;
        const std::string_view to = moved.codePageCharacter;
        if (!IsTwoByteCharacter(from) || !IsPolishLead(from[0]) || !IsTwoByteCharacter(to) || IsPolishLead(to[1]))
            return false;
    }
    return true;
}
static_assert(OneTableIsExact());

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The character of a text of one character.
char32_t CodePointOf(std::string_view utf8)
{
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    int32_t i = 0;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0 || i != length)
        throw std::logic_error("code page 852 read one byte as other than one character");
    return static_cast<char32_t>(c);
}

// Both directions become one table lookup per byte or character.
//
// Reading converts each byte on its own (code page 852 is a single-byte
// page), so the text of a whole string is the concatenation of the texts of
// its bytes, each a whole character. Running the 16 replacements on each
// byte's text once, here, therefore gives the same result as running them
// on every string read.
//
// Writing is code page 852 with each Polish letter written on the byte of
// the character that replaces it (see above).
class GameGlyphSet {
public:
    // One character: at most four bytes of UTF-8.
    struct Piece {
        char bytes[4];
        uint8_t length;
    };

    GameGlyphSet() : writer_(plainCharacters(), movedLetterBytes())
    {
        for (int byte = 0; byte < 256; ++byte) {
            std::string text = plainText(static_cast<uint8_t>(byte));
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
    const SingleByteCodec& writer() const { return writer_; }

private:
    static std::string plainText(uint8_t byte)
    {
        return CodePageToUtf8(kCentralEuropeanCodePage, std::string(1, static_cast<char>(byte)));
    }

    static std::array<char32_t, 256> plainCharacters()
    {
        std::array<char32_t, 256> characters{};
        for (int byte = 0; byte < 256; ++byte) {
            // A byte the code page leaves undefined reads as U+FFFD, which it
            // cannot write.
            const char32_t c = CodePointOf(plainText(static_cast<uint8_t>(byte)));
            characters[byte] = c == kReplacementCharacter ? kUndefinedByte : c;
        }
        return characters;
    }

    static std::vector<SingleByteCodec::AlsoWritten> movedLetterBytes()
    {
        std::vector<SingleByteCodec::AlsoWritten> moved;
        for (const MovedLetter& letter : kMovedLetters) {
            const std::string byte = Utf8ToCodePage(kCentralEuropeanCodePage, letter.codePageCharacter);
            if (byte.size() != 1 || byte == "?")
                throw std::logic_error("code page 852 holds no byte for a moved Polish letter");
            moved.push_back({CodePointOf(letter.polishLetter), static_cast<uint8_t>(byte[0])});
        }
        return moved;
    }

    std::array<Piece, 256> pieces_{};
    SingleByteCodec writer_;
};

const GameGlyphSet& GlyphSet()
{
    static const GameGlyphSet glyphs;  // built once, thread-safe
    return glyphs;
}

}  // namespace

// Every byte stores four bytes and keeps its piece: one byte of slack past
// three per byte.
char* GHToLat2(std::string_view gameBytes, char* out)
{
    const GameGlyphSet& glyphs = GlyphSet();
    for (unsigned char byte : gameBytes) {
        const GameGlyphSet::Piece piece = glyphs[byte];
        std::memcpy(out, piece.bytes, sizeof piece.bytes);
        out += piece.length;
    }
    return out;
}

std::string GHToLat2(std::string_view gameBytes)
{
    const GameGlyphSet& glyphs = GlyphSet();
    size_t length = 0;
    for (unsigned char byte : gameBytes)
        length += glyphs[byte].length;
    std::string text(length + sizeof(GameGlyphSet::Piece::bytes), '\0');
    GHToLat2(gameBytes, text.data());
    text.resize(length);
    return text;
}

std::string Lat2ToGH(std::string_view utf8)
{
    return GlyphSet().writer().fromUtf8(utf8);
}

char* Lat2ToGH(std::string_view utf8, char* out)
{
    return GlyphSet().writer().encodeTo(utf8, out);
}

}  // namespace ghs
