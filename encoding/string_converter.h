#pragma once

#include <string>
#include <string_view>

namespace ghs {

class CodePageCodec;

// The conversion of one code page, looked up once for the many strings of a
// file: the game's glyph sets for -1, 852 and 949, bytes unchanged for 0 and
// 65001, the Windows code page otherwise. Cheap to copy; usable from any
// thread.
class StringConverter {
public:
    // Throws UnsupportedCodePage when `codePage` cannot be converted.
    explicit StringConverter(int codePage);

    // Writes one string's UTF-8 at `out`, which has room for
    // MaxDecodedSize(bytes.size()), and returns the end of what it wrote.
    char* decodeTo(std::string_view bytes, char* out) const;
    // Writes one string's file bytes at `out`, which has room for
    // maxEncodedSize(utf8.size()), and returns the end of what it wrote.
    char* encodeTo(std::string_view utf8, char* out) const;
    // encodeTo that may also prove the text comes back whole when read
    // (CodePageCodec::encodeProvingTo); never proven on the game's glyph
    // sets and UTF-8.
    char* encodeProvingTo(std::string_view utf8, char* out, bool& comesBack) const;
    // MaxEncodedSize, or more for the pages whose characters can take more
    // bytes than their UTF-8 (GB18030, EUC-JP, ISO 2022).
    size_t maxEncodedSize(size_t utf8Size) const;

    // How characters bear on their neighbours' conversion: not at all (a
    // text's bytes are its characters' bytes one after the other, read back
    // one by one: UTF-8, the table-driven pages, the game's Cyrillic and
    // Central European glyphs); only through the two bytes where two
    // characters meet (the game's Korean glyphs move byte pairs wherever
    // they stand); or throughout (shift states and escapes).
    enum class Neighbours { Independent, MeetingBytes, Throughout };
    Neighbours neighbours() const;

    std::string decode(std::string_view bytes) const;
    std::string encode(std::string_view utf8) const;

private:
    enum class Route { Unchanged, Russian, CentralEuropean, Korean, CodePage };
    Route route_;
    const CodePageCodec* codec_ = nullptr;
};

// One string's file bytes to UTF-8 under `codePage`: the game's glyph sets
// for -1, 852 and 949, bytes unchanged for 0 and 65001, the Windows code page
// otherwise. Undefined byte sequences read as U+FFFD.
std::string DecodeString(int codePage, std::string_view bytes);

// One string's UTF-8 text to file bytes under `codePage`. Characters the
// target cannot hold are written as "?".
std::string EncodeString(int codePage, std::string_view utf8);

}  // namespace ghs
