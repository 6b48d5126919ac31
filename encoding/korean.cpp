#include "encoding/korean.h"

#include "encoding/codepage.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace ghs {
namespace {

constexpr int kKoreanCodePage = 949;

// The 24 moved syllables, k = 0..23: code page 949 (B1 + k, A1), that is
// 괌 깹 끝 뇟 덧 땀 래 륫 묀 벙 빨 샥 숯 쐴 에 웩 점 징 찼 치 큄 퉤 퐈 혤,
// are game bytes (CA, 44 + k).
constexpr int kMovedSyllableCount = 24;
constexpr uint8_t kFirstMovedLead = 0xB1;
constexpr uint8_t kMovedTrail = 0xA1;
constexpr uint8_t kGameLead = 0xCA;
constexpr uint8_t kFirstGameTrail = 0x44;  // 'D'

// k of a byte that starts at `first` when it is one of the 24, else -1.
constexpr int MovedIndex(uint8_t byte, uint8_t first)
{
    const int k = byte - first;
    return k >= 0 && k < kMovedSyllableCount ? k : -1;
}

// Position of the first game pair at or after `from`, or npos.
size_t FindGamePair(std::string_view bytes, size_t from)
{
    while (from + 1 < bytes.size()) {
        // A pair starts before the last byte.
        const void* lead = std::memchr(bytes.data() + from, kGameLead, bytes.size() - 1 - from);
        if (!lead)
            break;
        const auto i = static_cast<size_t>(static_cast<const char*>(lead) - bytes.data());
        if (MovedIndex(static_cast<uint8_t>(bytes[i + 1]), kFirstGameTrail) >= 0)
            return i;
        from = i + 1;
    }
    return std::string_view::npos;
}

// The game bytes with the moved syllables put back at their code page 949
// places, or nothing when the string holds none of them (most strings).
std::optional<std::string> WithSyllablesInPlace(std::string_view gameBytes)
{
    size_t i = FindGamePair(gameBytes, 0);
    if (i == std::string_view::npos)
        return std::nullopt;
    // Rewriting a pair leaves A1 at i + 1, which starts no pair, so the walk
    // goes on from i + 2.
    std::string bytes(gameBytes);
    for (; i != std::string_view::npos; i = FindGamePair(bytes, i + 2)) {
        const int k = MovedIndex(static_cast<uint8_t>(bytes[i + 1]), kFirstGameTrail);
        bytes[i] = static_cast<char>(kFirstMovedLead + k);
        bytes[i + 1] = static_cast<char>(kMovedTrail);
    }
    return bytes;
}

// Moves the 24 syllables in the code page 949 bytes [begin, end) to their
// game places.
void MoveSyllablesToGamePlaces(char* begin, char* end)
{
    for (char* at = begin + 1; at < end; ++at) {
        at = static_cast<char*>(std::memchr(at, kMovedTrail, static_cast<size_t>(end - at)));
        if (!at)
            return;
        const int k = MovedIndex(static_cast<uint8_t>(at[-1]), kFirstMovedLead);
        if (k < 0)
            continue;
        at[-1] = static_cast<char>(kGameLead);
        at[0] = static_cast<char>(kFirstGameTrail + k);
    }
}

}  // namespace

std::string GHToKor(std::string_view gameBytes)
{
    if (const std::optional<std::string> inPlace = WithSyllablesInPlace(gameBytes))
        return CodePageToUtf8(kKoreanCodePage, *inPlace);
    return CodePageToUtf8(kKoreanCodePage, gameBytes);
}

char* GHToKor(std::string_view gameBytes, char* out)
{
    if (const std::optional<std::string> inPlace = WithSyllablesInPlace(gameBytes))
        return CodePageToUtf8(kKoreanCodePage, *inPlace, out);
    return CodePageToUtf8(kKoreanCodePage, gameBytes, out);
}

std::string KorToGH(std::string_view utf8)
{
    std::string bytes = Utf8ToCodePage(kKoreanCodePage, utf8);
    MoveSyllablesToGamePlaces(bytes.data(), bytes.data() + bytes.size());
    return bytes;
}

char* KorToGH(std::string_view utf8, char* out)
{
    char* end = Utf8ToCodePage(kKoreanCodePage, utf8, out);
    MoveSyllablesToGamePlaces(out, end);
    return end;
}

}  // namespace ghs
