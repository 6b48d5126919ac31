#pragma once

#include "encoding/conversion_sizes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

// One Windows code page's conversion to and from UTF-8, one whole string at a
// time. Implementations are immutable once built, so one instance serves
// every thread.
//
// The conversions write at a position the caller provides, with room for
// MaxDecodedSize / MaxEncodedSize of the input (conversion_sizes.h), so that a reader
// can convert straight into the table and a writer straight into the file
// image.
class CodePageCodec {
public:
    virtual ~CodePageCodec() = default;

    // Writes the UTF-8 of `bytes` at `out` and returns the end of what it
    // wrote. Bytes the code page does not define read as U+FFFD.
    virtual char* decodeTo(std::string_view bytes, char* out) const = 0;

    // Writes the code page bytes of `utf8` at `out` and returns the end of
    // what it wrote. Characters the code page cannot hold, and bytes that are
    // not valid UTF-8, are written as "?".
    virtual char* encodeTo(std::string_view utf8, char* out) const = 0;

    // encodeTo that may also prove the text comes back whole when read: it
    // sets `comesBack` only when every character was written on a byte of
    // its own that reads back as it; false means "not proven", not "lost".
    // A save checks faithfulness with it in the pass that encodes, and
    // asks FaithfulTextCheck only about the texts left unproven.
    virtual char* encodeProvingTo(std::string_view utf8, char* out, bool& comesBack) const
    {
        comesBack = false;
        return encodeTo(utf8, out);
    }
    // The same, as new strings.
    std::string toUtf8(std::string_view bytes) const;
    std::string fromUtf8(std::string_view utf8) const;

    // Room encodeTo may need for `utf8Size` bytes of text: MaxEncodedSize,
    // except where a character can take more bytes than its UTF-8 form.
    virtual size_t maxEncodedSize(size_t utf8Size) const { return MaxEncodedSize(utf8Size); }

    // Whether bytes 00-7F are the ASCII characters, as on every page but
    // EBCDIC and a few others: text of those bytes is then the same in both
    // encodings.
    bool keepsAscii() const { return keepsAscii_; }

    // Whether a text's bytes are its characters' bytes one after the other,
    // each read back on its own: true for the table-driven pages, false
    // where shift states or escapes join them.
    virtual bool convertsCharacterByCharacter() const { return true; }

protected:
    bool keepsAscii_ = true;
};

// What a code page makes of every byte or byte pair, as code points: the
// common input from which the table-driven codecs below are built.
inline constexpr char32_t kUndefinedByte = 0xFFFFFFFF;
inline constexpr char32_t kLeadByte = 0xFFFFFFFE;

// The UTF-8 of one character of the Basic Multilingual Plane, padded to four
// bytes so that it is copied whole.
struct Utf8Piece {
    char bytes[3];
    uint8_t length;
};

// A code page of one byte per character: 256 decode pieces and a reverse map
// over the Basic Multilingual Plane, so each byte costs one table lookup.
class SingleByteCodec final : public CodePageCodec {
public:
    // A character written on a byte that reads as another one (the game's
    // Central European glyph set writes its moved letters so).
    struct AlsoWritten {
        char32_t codePoint;
        uint8_t byte;
    };

    // `byteToCodePoint[b]` is the character of byte b, or kUndefinedByte.
    // A character on several bytes is written on the first of them, and
    // the `alsoWritten` characters (all in the Basic Multilingual Plane) on
    // their given bytes.
    explicit SingleByteCodec(const std::array<char32_t, 256>& byteToCodePoint,
                             std::span<const AlsoWritten> alsoWritten = {});

    char* decodeTo(std::string_view bytes, char* out) const override;
    char* encodeTo(std::string_view utf8, char* out) const override;
    char* encodeProvingTo(std::string_view utf8, char* out, bool& comesBack) const override;

private:
    std::array<Utf8Piece, 256> decode_;
    // One bit per character of the Basic Multilingual Plane: written on a
    // byte that reads back as it (not U+0000, which ends a string).
    std::vector<uint64_t> comesBack_ = std::vector<uint64_t>(0x10000 / 64);
    // Code point to byte; 0 means the code page cannot hold the character
    // (U+0000 itself is byte 0x00 on every code page).
    std::vector<uint8_t> encode_;
};

// A double-byte (DBCS) code page: single bytes, lead bytes, and a character
// for every lead/trail pair, all looked up in tables.
class DoubleByteCodec final : public CodePageCodec {
public:
    struct Tables {
        // Character of a single byte, kLeadByte for a lead byte, or
        // kUndefinedByte.
        std::array<char32_t, 256> singleByte{};
        // Character of each pair, indexed (lead - 0x80) * 256 + trail; 0 for
        // an undefined pair. Every character is in the Basic Multilingual
        // Plane.
        std::vector<char16_t> pairs = std::vector<char16_t>(0x80 * 256);
        // Bytes that follow a lead byte in at least one defined pair.
        std::array<bool, 256> trailByte{};
        // Code point to bytes: a single byte below 0x100, else lead * 256 +
        // trail; 0 when the character has no place.
        std::vector<uint16_t> encode = std::vector<uint16_t>(0x10000);
    };

    explicit DoubleByteCodec(Tables tables);

    char* decodeTo(std::string_view bytes, char* out) const override;
    char* encodeTo(std::string_view utf8, char* out) const override;

private:
    char32_t pairAt(unsigned char lead, unsigned char trail) const
    {
        return lead >= 0x80 ? tables_.pairs[(lead - 0x80) * 256 + trail] : 0;
    }

    Tables tables_;
    // The UTF-8 of every single byte; length 0 for a lead byte.
    std::array<Utf8Piece, 256> singlePieces_;
};

// A code page ICU converts with sequences of more than two bytes or with
// shift states (GB18030, EUC-JP, ISO 2022, HZ), one string at a time, each
// from the initial state. Characters it cannot hold are written as "?" and
// bytes it does not define read as U+FFFD. Each thread opens its own
// converter, since ICU's converters keep state.
class IcuStringCodec final : public CodePageCodec {
public:
    // `icuName` must outlive the codec (a name from the table of pages).
    explicit IcuStringCodec(const char* icuName);

    char* decodeTo(std::string_view bytes, char* out) const override;
    char* encodeTo(std::string_view utf8, char* out) const override;
    // Four bytes a character, plus room for the escapes of shift states.
    size_t maxEncodedSize(size_t utf8Size) const override { return 4 * utf8Size + 16; }
    bool convertsCharacterByCharacter() const override { return false; }

private:
    const char* icuName_;
};

}  // namespace ghs
