#include "encoding/faithful_text.h"

#include "encoding/conversion_sizes.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace ghs {
namespace {

// Bytes 0x01-0x7F only: no high bit and no zero byte, eight at a time.
bool isNulFreeAscii(std::string_view text)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    constexpr uint64_t kLowBits = 0x0101010101010101ull;
    const char* p = text.data();
    size_t left = text.size();
    for (; left >= 8; p += 8, left -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        // A zero byte borrows into its high bit; no high bit may be set.
        if ((word & kHighBits) || ((word - kLowBits) & ~word & kHighBits))
            return false;
    }
    for (; left > 0; ++p, --left) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte == 0 || byte >= 0x80)
            return false;
    }
    return true;
}

// Buffers for one thread's round trips, grown as needed and kept.
struct RoundTripBuffers {
    std::string written;
    std::string readBack;
};

RoundTripBuffers& buffers()
{
    thread_local RoundTripBuffers kept;
    return kept;
}

// The length of the character (or ill-formed part) of `text` at `at`.
size_t characterLength(std::string_view text, size_t at)
{
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    auto i = static_cast<int32_t>(at);
    UChar32 c;
    U8_NEXT(s, i, static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX)), c);
    return static_cast<size_t>(i) - at;
}

void addOnce(std::vector<std::string>& list, std::string_view character)
{
    if (std::find(list.begin(), list.end(), character) == list.end())
        list.emplace_back(character);
}

}  // namespace

FaithfulTextCheck::FaithfulTextCheck(int codePage) : codePage_(codePage), converter_(codePage)
{
    // Each ASCII character is asked alone: the game's Cyrillic glyphs take
    // some Latin letters' bytes, and EBCDIC pages put ASCII elsewhere and
    // back. A string of ASCII characters that each survive alone survives
    // whole: no supported conversion joins two of them into another.
    allAsciiSurvives_ = true;
    std::string_view readBack;
    for (int byte = 1; byte < 0x80; ++byte) {
        const char c = static_cast<char>(byte);
        survivingAscii_[byte] = roundTrip(std::string_view(&c, 1), readBack) && readBack == std::string_view(&c, 1);
        allAsciiSurvives_ = allAsciiSurvives_ && survivingAscii_[byte];
    }
}

bool FaithfulTextCheck::roundTrip(std::string_view text, std::string_view& readBack) const
{
    // The buffers only grow, so a table's strings reuse them.
    RoundTripBuffers& kept = buffers();
    if (kept.written.size() < converter_.maxEncodedSize(text.size()))
        kept.written.resize(converter_.maxEncodedSize(text.size()));
    const char* writtenEnd = converter_.encodeTo(text, kept.written.data());
    const std::string_view written(kept.written.data(), static_cast<size_t>(writtenEnd - kept.written.data()));
    if (kept.readBack.size() < MaxDecodedSize(written.size()))
        kept.readBack.resize(MaxDecodedSize(written.size()));
    const char* readEnd = converter_.decodeTo(written, kept.readBack.data());
    readBack = std::string_view(kept.readBack.data(), static_cast<size_t>(readEnd - kept.readBack.data()));
    return written.find('\0') == std::string_view::npos;
}

bool FaithfulTextCheck::isFaithful(std::string_view text) const
{
    if (allAsciiSurvives_) {
        if (isNulFreeAscii(text))
            return true;
    } else if (std::all_of(text.begin(), text.end(),
                           [this](char c) { return survivingAscii_[static_cast<unsigned char>(c)]; })) {
        return true;
    }
    if (text.find('\0') != std::string_view::npos)
        return false;
    std::string_view readBack;
    return roundTrip(text, readBack) && readBack == text;
}

std::vector<std::string> FaithfulTextCheck::lostCharacters(std::string_view text) const
{
    std::vector<std::string> lost;
    for (size_t at = 0; at < text.size();) {
        const size_t length = characterLength(text, at);
        const std::string_view character = text.substr(at, length);
        if (!isFaithful(character))
            addOnce(lost, character);
        at += length;
    }
    if (!lost.empty() || isFaithful(text))
        return lost;
    // Every character survives alone: show the one where the text read back
    // first departs from it, and the one after it.
    std::string_view readBack;
    roundTrip(text, readBack);
    const auto [mine, theirs] = std::mismatch(text.begin(), text.end(), readBack.begin(), readBack.end());
    size_t at = static_cast<size_t>(mine - text.begin());
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    at = std::min(at, text.empty() ? 0 : text.size() - 1);
    for (int shown = 0; shown < 2 && at < text.size(); ++shown) {
        const size_t length = characterLength(text, at);
        addOnce(lost, text.substr(at, length));
        at += length;
    }
    return lost;
}

std::string ShownCharacter(std::string_view utf8)
{
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    int32_t i = 0;
    UChar32 c = -1;
    if (!utf8.empty())
        U8_NEXT(s, i, static_cast<int32_t>(utf8.size()), c);
    char shown[16];
    if (c < 0 || static_cast<size_t>(i) != utf8.size()) {
        std::snprintf(shown, sizeof shown, "byte %02X", utf8.empty() ? 0u : static_cast<unsigned>(s[0]));
        return shown;
    }
    if (u_iscntrl(c) || u_charType(c) == U_FORMAT_CHAR || u_charType(c) == U_SPACE_SEPARATOR) {
        std::snprintf(shown, sizeof shown, "U+%04X", static_cast<unsigned>(c));
        return shown;
    }
    return "\"" + std::string(utf8) + "\"";
}

}  // namespace ghs
