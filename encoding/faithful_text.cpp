#include "encoding/faithful_text.h"

#include "encoding/ascii_run.h"
#include "encoding/codepage.h"
#include "encoding/conversion_sizes.h"
#include "encoding/cyrillic.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace ghs {

constexpr char32_t kPlaneSize = 0x10000;

// One bit per character of the Basic Multilingual Plane: it comes back
// alone. Where characters meet through their bytes (the game's Korean glyph
// set), also each character's first and last written byte, and one bit per
// (last byte of one, first byte of the next): the two come back side by
// side. Two bytes are all a meeting can involve, since the moved syllables
// are byte pairs.
struct FaithfulTextCheck::CharacterTables {
    std::vector<uint64_t> survives = std::vector<uint64_t>(kPlaneSize / 64);
    bool meetings = false;
    std::vector<uint8_t> firstByte, lastByte;
    std::vector<uint64_t> meetingSurvives;
    // Every pair of ASCII characters comes back, each alone and side by side.
    bool asciiSurvives = false;
    // Where characters do not meet: a verdict on every two adjacent bytes
    // of a text of ASCII and two-byte characters (Latin, Greek, Cyrillic),
    // so that each byte position is looked at on its own, with no branch
    // and no position depending on another.
    std::vector<uint8_t> pairVerdicts;
};

namespace {

using CharacterTables = FaithfulTextCheck::CharacterTables;

bool bitAt(const std::vector<uint64_t>& bits, size_t at)
{
    return (bits[at >> 6] >> (at & 63)) & 1;
}

void setBit(std::vector<uint64_t>& bits, size_t at)
{
    bits[at >> 6] |= uint64_t{1} << (at & 63);
}

std::string utf8Of(char32_t c)
{
    char utf8[4];
    int32_t length = 0;
    U8_APPEND_UNSAFE(utf8, length, static_cast<UChar32>(c));
    return std::string(utf8, static_cast<size_t>(length));
}

// The character of `s` at `i` (moved past it), or -1 for an ill-formed part
// or a character beyond the Basic Multilingual Plane. Two- and three-byte
// characters are read inline; the rest as U8_NEXT reads them.
int32_t nextBmpCharacter(const uint8_t* s, int32_t& i, int32_t size)
{
    const uint8_t lead = s[i];
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size && (s[i + 1] & 0xC0) == 0x80) {
        const int32_t c = ((lead & 0x1F) << 6) | (s[i + 1] & 0x3F);
        i += 2;
        return c;
    }
    UChar32 c;
    U8_NEXT(s, i, size, c);
    return c >= 0 && c < static_cast<UChar32>(kPlaneSize) ? c : -1;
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

constexpr uint8_t kPairFine = FaithfulTextCheck::kPairFine;
constexpr uint8_t kPairLost = FaithfulTextCheck::kPairLost;
constexpr uint8_t kPairUnjudged = FaithfulTextCheck::kPairUnjudged;

bool isContinuation(unsigned byte)
{
    return (byte & 0xC0) == 0x80;
}

bool isTwoByteLead(unsigned byte)
{
    return byte >= 0xC2 && byte <= 0xDF;
}

// The verdict on bytes `first` and `second` standing side by side: the
// character that starts at `first`, if it starts there, and whether
// `second`, if it continues a character, continues one of two bytes that
// started at `first`.
uint8_t pairVerdict(const CharacterTables& tables, unsigned first, unsigned second)
{
    if (isContinuation(second) && !isTwoByteLead(first))
        return kPairUnjudged;
    if (first < 0x80)
        return bitAt(tables.survives, first) ? kPairFine : kPairLost;
    if (isTwoByteLead(first)) {
        if (!isContinuation(second))
            return kPairUnjudged;
        return bitAt(tables.survives, (first & 0x1F) << 6 | (second & 0x3F)) ? kPairFine : kPairLost;
    }
    // A continuation byte was judged with the byte before it.
    return isContinuation(first) ? kPairFine : kPairUnjudged;
}

void fillPairVerdicts(CharacterTables& tables)
{
    tables.pairVerdicts.resize(0x10000);
    for (unsigned first = 0; first < 256; ++first)
        for (unsigned second = 0; second < 256; ++second)
            tables.pairVerdicts[first | second << 8] = pairVerdict(tables, first, second);
}

// Fills the tables by asking `survives` of every character alone and, where
// characters meet through their bytes, of one pair of characters for each
// way a last byte and a first byte can meet.
template <typename Survives, typename Write>
std::unique_ptr<CharacterTables> buildTables(bool meetings, Survives survives, Write write)
{
    auto tables = std::make_unique<CharacterTables>();
    tables->meetings = meetings;
    if (meetings) {
        tables->firstByte.resize(kPlaneSize);
        tables->lastByte.resize(kPlaneSize);
        tables->meetingSurvives.resize(0x10000 / 64);
    }
    // A character of each first and each last byte, to stand for them all.
    std::vector<char32_t> withFirst(256, 0), withLast(256, 0);
    for (char32_t c = 1; c < kPlaneSize; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const std::string utf8 = utf8Of(c);
        if (!survives(utf8))
            continue;
        setBit(tables->survives, c);
        if (!meetings)
            continue;
        const std::string bytes = write(utf8);
        const auto first = static_cast<uint8_t>(bytes.front()), last = static_cast<uint8_t>(bytes.back());
        tables->firstByte[c] = first;
        tables->lastByte[c] = last;
        if (!withFirst[first])
            withFirst[first] = c;
        if (!withLast[last])
            withLast[last] = c;
    }
    for (unsigned last = 0; meetings && last < 256; ++last) {
        for (unsigned first = 0; withLast[last] && first < 256; ++first)
            if (withFirst[first] && survives(utf8Of(withLast[last]) + utf8Of(withFirst[first])))
                setBit(tables->meetingSurvives, last << 8 | first);
    }
    bool ascii = true;
    for (char32_t a = 1; a < 0x80; ++a) {
        ascii = ascii && bitAt(tables->survives, a);
        for (char32_t b = 1; meetings && ascii && b < 0x80; ++b)
            ascii = bitAt(tables->meetingSurvives, tables->lastByte[a] << 8 | tables->firstByte[b]);
    }
    tables->asciiSurvives = ascii;
    if (!meetings)
        fillPairVerdicts(*tables);
    return tables;
}

// Built on first use for each code page and kept for the life of the
// program (some 20 ms each).
template <typename Build>
const CharacterTables& tablesFor(int codePage, Build build)
{
    static std::mutex guard;
    static std::map<int, std::unique_ptr<const CharacterTables>> built;
    const std::lock_guard lock(guard);
    std::unique_ptr<const CharacterTables>& entry = built[codePage];
    if (!entry)
        entry = build();
    return *entry;
}

}  // namespace

FaithfulTextCheck::FaithfulTextCheck(int codePage) : codePage_(codePage), converter_(codePage)
{
    const StringConverter::Neighbours neighbours = converter_.neighbours();
    if (neighbours == StringConverter::Neighbours::Throughout)
        return;
    const bool meetings = neighbours == StringConverter::Neighbours::MeetingBytes;
    tables_ = &tablesFor(codePage, [&] {
        return buildTables(
            meetings, [this](std::string_view text) { return survivesWhole(text); },
            [this](std::string_view text) { return converter_.encode(text); });
    });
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

bool FaithfulTextCheck::survivesWhole(std::string_view text) const
{
    std::string_view readBack;
    if (!roundTrip(text, readBack))
        return false;
    // Under -1 the Latin look-alikes read back as the Cyrillic letters the
    // game draws on their bytes: the same shapes, so the same text on screen.
    return readBack == text || (codePage_ == kRussianGlyphCodePage && readBack == FoldCyrillicLookAlikes(text));
}

namespace {

// 1 or 0 as the tables decide for `text`, -1 for ill-formed text and
// characters beyond the Basic Multilingual Plane.
template <bool kMeetings>
int decideCharacterByCharacter(const CharacterTables& t, const uint8_t* s, int32_t size)
{
    const uint64_t* survives = t.survives.data();
    // Runs of ASCII go eight bytes at a time where every ASCII character
    // comes back, alone and beside any other.
    const bool skipAscii = t.asciiSurvives && !kMeetings;
    unsigned previousLast = 0;
    for (int32_t i = 0; i < size;) {
        // ASCII and two-byte characters (Latin, Greek, Cyrillic) inline.
        int32_t c = s[i];
        if (c < 0x80) {
            if (skipAscii) {
                while (i + 8 <= size && IsEightNulFreeAscii(s + i))
                    i += 8;
                if (i < size && s[i] < 0x80) {
                    if (s[i] == 0)
                        return 0;
                    ++i;
                }
                continue;
            }
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF && i + 1 < size && (s[i + 1] & 0xC0) == 0x80) {
            c = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            i += 2;
        } else if (c >= 0xE1 && c <= 0xEC && i + 2 < size && (s[i + 1] & 0xC0) == 0x80 &&
                   (s[i + 2] & 0xC0) == 0x80) {
            // Hangul, kana and CJK: three bytes without the special cases
            // of E0 and ED.
            c = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            i += 3;
        } else {
            c = nextBmpCharacter(s, i, size);
            if (c < 0)
                return -1;
        }
        if (!((survives[c >> 6] >> (c & 63)) & 1))
            return 0;
        if constexpr (kMeetings) {
            // previousLast carries bit 8 once there is a previous character.
            if (previousLast && !bitAt(t.meetingSurvives, (previousLast & 0xFF) << 8 | t.firstByte[c]))
                return 0;
            previousLast = t.lastByte[c] | 0x100u;
        }
    }
    return 1;
}

// The same through pairVerdicts, for characters that do not meet. The last
// byte stands beside an imagined NUL: a character cut short there is
// unjudged, a continuation byte was judged with its lead.
int decideByPairs(const CharacterTables& t, const uint8_t* s, int32_t size)
{
    if (size == 0)
        return 1;
    // A continuation byte is judged with the byte before it; the first has none.
    if (isContinuation(s[0]))
        return decideCharacterByCharacter<false>(t, s, size);
    const uint8_t* verdicts = t.pairVerdicts.data();
    unsigned all = 0;
    for (int32_t i = 0; i + 1 < size; ++i)
        all |= verdicts[BytePairIndex(s + i)];
    all |= verdicts[s[size - 1]];
    if (all & kPairUnjudged)
        return decideCharacterByCharacter<false>(t, s, size);
    return all & kPairLost ? 0 : 1;
}

}  // namespace

int FaithfulTextCheck::decideByTables(std::string_view text) const
{
    if (text.size() > static_cast<size_t>(INT32_MAX))
        return -1;
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto size = static_cast<int32_t>(text.size());
    return tables_->meetings ? decideCharacterByCharacter<true>(*tables_, s, size)
                             : decideByPairs(*tables_, s, size);
}

bool FaithfulTextCheck::isFaithful(std::string_view text, bool plainAscii) const
{
    if (!plainAscii || !tables_ || tables_->meetings)
        return isFaithful(text);
    if (tables_->asciiSurvives)
        return true;
    // Under -1 the Latin b, whose byte shows Ъ, does not come back.
    const uint64_t low = tables_->survives[0], high = tables_->survives[1];
    uint64_t all = 1;
    for (const unsigned char c : text)
        all &= (c < 64 ? low >> c : high >> ((c - 64) & 63)) & 1;
    return all != 0;
}

// Where characters do not meet, a text's bytes are its characters' one
// after the other, so it is enough that each byte but NUL read alone is a
// character that is written back to it (and so reads back as itself), and
// that no byte from 80 on reads together with the next as another
// character (as the lead byte of a double-byte page would). Asked once per
// code page, without the tables: a reader asks it before every load.
bool DecodedTextsSurvive(int codePage)
{
    static std::mutex guard;
    static std::map<int, bool> known;
    const std::lock_guard lock(guard);
    const auto found = known.find(codePage);
    if (found != known.end())
        return found->second;
    const StringConverter converter(codePage);
    bool survive = converter.neighbours() == StringConverter::Neighbours::Independent;
    std::string decoded[256];
    for (unsigned byte = 1; survive && byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        decoded[byte] = converter.decode(one);
        survive = !decoded[byte].empty() && converter.encode(decoded[byte]) == one;
    }
    char two[2], out[MaxDecodedSize(2)];
    for (unsigned first = 0x80; survive && first < 256; ++first) {
        two[0] = static_cast<char>(first);
        for (unsigned second = 1; survive && second < 256; ++second) {
            two[1] = static_cast<char>(second);
            const std::string_view both(out, static_cast<size_t>(converter.decodeTo(std::string_view(two, 2), out) - out));
            survive = both.size() == decoded[first].size() + decoded[second].size() &&
                      both.starts_with(decoded[first]) && both.ends_with(decoded[second]);
        }
    }
    known.emplace(codePage, survive);
    return survive;
}

bool FaithfulTextCheck::hasPairVerdicts() const
{
    return tables_ && !tables_->meetings;
}

FaithfulTextCheck::PairVerdict FaithfulTextCheck::pairVerdict(unsigned first, unsigned second) const
{
    if (!hasPairVerdicts())
        return kPairUnjudged;
    return static_cast<PairVerdict>(tables_->pairVerdicts[(first & 0xFF) | (second & 0xFF) << 8]);
}

bool IsPlainAscii(std::string_view text)
{
    // Without an early exit the loop is vectorised.
    bool highOrNul = false;
    for (const char c : text)
        highOrNul |= static_cast<unsigned char>(c) - 1u >= 0x7Fu;
    return !highOrNul;
}

bool FaithfulTextCheck::isFaithful(std::string_view text) const
{
    // NUL never comes back (its bit is clear), so the tables decide it too.
    if (tables_) {
        const int decided = decideByTables(text);
        if (decided >= 0)
            return decided == 1;
    }
    if (text.find('\0') != std::string_view::npos)
        return false;
    return survivesWhole(text);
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
    const auto mine = std::mismatch(text.begin(), text.end(), readBack.begin(), readBack.end()).first;
    size_t at = std::min(static_cast<size_t>(mine - text.begin()), text.size() - 1);
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    for (int shown = 0; shown < 2 && at < text.size(); ++shown) {
        const size_t length = characterLength(text, at);
        addOnce(lost, text.substr(at, length));
        at += length;
    }
    return lost;
}

Message ShownCharacterName(std::string_view utf8)
{
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    int32_t i = 0;
    UChar32 c = -1;
    if (!utf8.empty())
        U8_NEXT(s, i, static_cast<int32_t>(utf8.size()), c);
    char shown[16];
    if (c < 0 || static_cast<size_t>(i) != utf8.size()) {
        std::snprintf(shown, sizeof shown, "%02X", utf8.empty() ? 0u : static_cast<unsigned>(s[0]));
        //: A byte that is no character of UTF-8; %1 is its value in hexadecimal.
        return Message(GHS_TRANSLATE_NOOP("Core", "byte %1"), {std::string(shown)});
    }
    if (u_iscntrl(c) || u_charType(c) == U_FORMAT_CHAR || u_charType(c) == U_SPACE_SEPARATOR) {
        std::snprintf(shown, sizeof shown, "U+%04X", static_cast<unsigned>(c));
        return Message(std::string(shown));
    }
    std::string quoted;
    quoted.reserve(utf8.size() + 2);
    quoted.append(1, '"').append(utf8).append(1, '"');
    return Message(std::move(quoted));
}

std::string ShownCharacter(std::string_view utf8)
{
    return ShownCharacterName(utf8).text();
}

}  // namespace ghs
