#include "table/find_replace.h"

#include "base/ascii.h"

#include <unicode/casemap.h>
#include <unicode/uniset.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ghs {
namespace {


char asciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The full upper case of one character under the root locale, as UTF-8;
// the character's own bytes if ICU cannot map it.
std::string upperCaseOf(std::string_view utf8Character)
{
    char mapped[32];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t size = icu::CaseMap::utf8ToUpper("", 0, utf8Character.data(),
                                                   static_cast<int32_t>(utf8Character.size()), mapped,
                                                   sizeof mapped, nullptr, status);
    if (U_FAILURE(status) || size <= 0)
        return std::string(utf8Character);
    return std::string(mapped, static_cast<size_t>(size));
}

// The few characters beyond ASCII whose upper case holds ASCII letters
// ("ß" -> "SS", "ı" -> "I", the "ﬁ" ligatures, ...), taken once from ICU's
// data rather than listed here.
class CharactersUpperCasingToAscii {
public:
    static const CharactersUpperCasingToAscii& instance()
    {
        static const CharactersUpperCasingToAscii characters;
        return characters;
    }

    bool contains(UChar32 c) const
    {
        if (c < 0x10000)
            return basicPlane_[static_cast<size_t>(c)];
        return std::binary_search(beyond_.begin(), beyond_.end(), c);
    }

    // Whether a character beginning with this byte can be one of them: a
    // cheap test that spares decoding most of the text.
    bool mayStartWith(uint8_t leadByte) const { return leadBytes_[leadByte]; }

private:
    CharactersUpperCasingToAscii()
    {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeSet changing(u"[:Changes_When_Uppercased:]", status);
        if (U_FAILURE(status))
            return;
        for (int32_t range = 0; range < changing.getRangeCount(); ++range)
            for (UChar32 c = changing.getRangeStart(range); c <= changing.getRangeEnd(range); ++c)
                if (c >= 0x80 && upperCaseHasAscii(c))
                    add(c);
    }

    static bool upperCaseHasAscii(UChar32 c)
    {
        char utf8[U8_MAX_LENGTH];
        int32_t length = 0;
        U8_APPEND_UNSAFE(utf8, length, c);
        const std::string upper = upperCaseOf(std::string_view(utf8, static_cast<size_t>(length)));
        return std::any_of(upper.begin(), upper.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
    }

    void add(UChar32 c)
    {
        char utf8[U8_MAX_LENGTH];
        int32_t length = 0;
        U8_APPEND_UNSAFE(utf8, length, c);
        leadBytes_[static_cast<uint8_t>(utf8[0])] = true;
        if (c < 0x10000)
            basicPlane_[static_cast<size_t>(c)] = true;
        else
            beyond_.push_back(c);  // ranges come in ascending order
    }

    std::bitset<0x10000> basicPlane_;
    std::vector<UChar32> beyond_;
    std::array<bool, 256> leadBytes_{};
};

// Whether upper-casing `text` byte by byte within ASCII gives exactly the
// ASCII part of its full upper case: true unless it holds a character whose
// upper case brings in ASCII letters. In such text an ASCII find text can be
// searched for without ICU: every byte of an occurrence is then an ASCII
// character of the stored text, and the other bytes never equal the find
// text's.
bool upperCasesLikeAscii(std::string_view text)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    const CharactersUpperCasingToAscii& special = CharactersUpperCasingToAscii::instance();
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int64_t length = static_cast<int64_t>(text.size());
    int64_t i = 0;
    while (i < length) {
        uint64_t word;
        if (i + 8 <= length && (std::memcpy(&word, bytes + i, 8), (word & kHighBits) == 0)) {
            i += 8;
            continue;
        }
        // Lead bytes are never taken as continuation bytes, valid or not, so
        // looking at each byte alone finds every character that could count.
        if (!special.mayStartWith(bytes[i])) {
            ++i;
            continue;
        }
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c >= 0 && special.contains(c))
            return false;
    }
    return true;
}

// Finds an ASCII find text, given upper-cased, in stored text ignoring ASCII
// letter case, without copying the text. Candidate places are found eight
// bytes at a time: setting bit 0x20 makes a letter's two cases one byte, so
// a place whose byte may begin an occurrence is a zero byte of
// (word | fold) ^ target.
class AsciiFoldSearch {
public:
    explicit AsciiFoldSearch(std::string_view upperPattern) : pattern_(upperPattern)
    {
        if (pattern_.empty())
            return;
        const auto first = static_cast<uint8_t>(pattern_.front());
        const bool letter = first >= 'A' && first <= 'Z';
        foldByte_ = letter ? 0x20 : 0;
        targetByte_ = static_cast<uint8_t>(first | foldByte_);
    }

    size_t find(std::string_view text, size_t from) const
    {
        const size_t size = pattern_.size();
        if (size == 0 || text.size() < size || from > text.size() - size)
            return std::string_view::npos;
        const size_t lastStart = text.size() - size;
        const uint64_t fold = kOnes * foldByte_;
        const uint64_t target = kOnes * targetByte_;
        size_t at = from;
        for (; at + 8 <= lastStart + 1; at += 8) {
            uint64_t word;
            std::memcpy(&word, text.data() + at, 8);
            const uint64_t difference = (word | fold) ^ target;
            if (((difference - kOnes) & ~difference & kHighBits) == 0)
                continue;
            for (size_t place = at; place < at + 8; ++place)
                if (startsAt(text, place))
                    return place;
        }
        for (; at <= lastStart; ++at)
            if (startsAt(text, at))
                return at;
        return std::string_view::npos;
    }

private:
    static constexpr uint64_t kOnes = 0x0101010101010101ull;
    static constexpr uint64_t kHighBits = 0x8080808080808080ull;

    bool startsAt(std::string_view text, size_t at) const
    {
        if ((static_cast<uint8_t>(text[at]) | foldByte_) != targetByte_)
            return false;
        for (size_t i = 1; i < pattern_.size(); ++i)
            if (asciiUpper(text[at + i]) != pattern_[i])
                return false;
        return true;
    }

    std::string_view pattern_;
    uint8_t foldByte_ = 0;
    uint8_t targetByte_ = 0;
};

// Upper-cases UTF-8 text one character at a time and remembers, for every
// byte of the result, the stored byte it came from, so that a match in the
// upper-cased text can be taken back to whole characters of the original.
// Under the root locale the upper-case mapping needs no context, so mapping
// character by character gives the same text as mapping the whole string.
// Offsets are kept as `Offset`: four bytes for every text but one of 4 GiB
// or more, since the map takes four times the text's bytes and more.
template <typename Offset>
class UpperCaser {
public:
    static constexpr Offset kInsideCharacter = std::numeric_limits<Offset>::max();
    // The longest text whose every offset, its end included, fits.
    static constexpr size_t kMaxTextBytes = std::numeric_limits<Offset>::max() - 1;

    // Upper-cases `text` into upper(); sourceOffset(i) is then the stored
    // offset where upper()[i] begins a character (or the end of the text),
    // kInsideCharacter for a byte within one character's mapping.
    void fold(std::string_view text)
    {
        size_ = 0;
        // Upper case rarely takes more than three times the bytes.
        reserve(3 * text.size() + 1);
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        const int64_t length = static_cast<int64_t>(text.size());
        for (int64_t i = 0; i < length;) {
            const int64_t start = i;
            if (bytes[i] < 0x80) {
                put(start, asciiUpper(static_cast<char>(bytes[i])));
                ++i;
                continue;
            }
            UChar32 c;
            U8_NEXT(bytes, i, length, c);
            const std::string_view stored = text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start));
            if (c < 0)  // ill-formed bytes stay as they are
                put(start, stored);
            else
                put(start, upperOf(c, stored));
        }
        reserve(1);
        sourceOf_[size_] = static_cast<Offset>(text.size());
    }

    std::string_view upper() const { return std::string_view(upper_.data(), size_); }
    Offset sourceOffset(size_t upperOffset) const { return sourceOf_[upperOffset]; }

private:
    // The upper case of a character of two UTF-8 bytes (Latin, Greek,
    // Cyrillic, ...), looked up in ICU once per character and kept inline.
    struct TwoByteUpper {
        uint8_t size = 0;  // 0: not looked up yet
        char bytes[15] = {};
    };

    void reserve(size_t more)
    {
        if (upper_.size() < size_ + more) [[unlikely]] {
            upper_.resize(std::max(upper_.size() * 2, size_ + more));
            sourceOf_.resize(upper_.size() + 1);
        }
    }

    void put(int64_t sourceStart, char upper)
    {
        reserve(1);
        upper_[size_] = upper;
        sourceOf_[size_] = static_cast<Offset>(sourceStart);
        ++size_;
    }

    void put(int64_t sourceStart, std::string_view mapped)
    {
        reserve(mapped.size());
        std::memcpy(upper_.data() + size_, mapped.data(), mapped.size());
        sourceOf_[size_] = static_cast<Offset>(sourceStart);
        std::fill(sourceOf_.begin() + static_cast<std::ptrdiff_t>(size_ + 1),
                  sourceOf_.begin() + static_cast<std::ptrdiff_t>(size_ + mapped.size()), kInsideCharacter);
        size_ += mapped.size();
    }

    std::string_view upperOf(UChar32 c, std::string_view utf8)
    {
        if (c < 0x800) {
            TwoByteUpper& entry = twoByte_[static_cast<size_t>(c - 0x80)];
            if (entry.size == 0) {
                const std::string upper = upperCaseOf(utf8);
                if (upper.size() > sizeof entry.bytes)
                    return cachedUpperOf(c, utf8);
                std::memcpy(entry.bytes, upper.data(), upper.size());
                entry.size = static_cast<uint8_t>(upper.size());
            }
            return std::string_view(entry.bytes, entry.size);
        }
        return cachedUpperOf(c, utf8);
    }

    std::string_view cachedUpperOf(UChar32 c, std::string_view utf8)
    {
        auto it = cache_.find(c);
        if (it == cache_.end())
            it = cache_.emplace(c, upperCaseOf(utf8)).first;
        return it->second;
    }

    std::string upper_;
    std::vector<Offset> sourceOf_;
    size_t size_ = 0;
    std::vector<TwoByteUpper> twoByte_ = std::vector<TwoByteUpper>(0x800 - 0x80);
    std::unordered_map<UChar32, std::string> cache_;
};

// The find text prepared once for a whole search or replacement, with the
// buffers that every string reuses.
class Matcher {
public:
    Matcher(std::string_view findText, bool matchCase)
        : matchCase_(matchCase), pattern_(matchCase ? std::string(findText) : foldedPattern(findText)),
          patternIsAscii_(IsAscii(pattern_)), asciiSearch_(pattern_), searcher_(pattern_.begin(), pattern_.end())
    {
    }
    Matcher(const Matcher&) = delete;
    Matcher& operator=(const Matcher&) = delete;

    // Calls onMatch(begin, end) with the stored byte range of each
    // occurrence, from left to right, until it returns false.
    template <typename OnMatch>
    void forEachMatch(std::string_view text, OnMatch onMatch)
    {
        if (pattern_.empty())
            return;
        if (matchCase_) {
            return forEachFound(
                text.size(), [&](size_t from) { return text.find(pattern_, from); }, onMatch);
        }
        if (patternIsAscii_ && upperCasesLikeAscii(text)) {
            return forEachFound(
                text.size(), [&](size_t from) { return asciiSearch_.find(text, from); }, onMatch);
        }
        // ASCII upper-cases to ASCII, so a find text with other characters
        // cannot occur in ASCII text.
        if (!patternIsAscii_ && IsAscii(text))
            return;
        forEachInFolded(text, onMatch);
    }

    bool contains(std::string_view text)
    {
        bool found = false;
        forEachMatch(text, [&](size_t, size_t) {
            found = true;
            return false;
        });
        return found;
    }

    // Writes `text` with every occurrence replaced into `out`; returns
    // whether there was any occurrence.
    bool replace(std::string_view text, std::string_view replacement, std::string& out)
    {
        out.clear();
        size_t copied = 0;
        bool replaced = false;
        forEachMatch(text, [&](size_t begin, size_t end) {
            out.append(text.substr(copied, begin - copied));
            out.append(replacement);
            copied = end;
            replaced = true;
            return true;
        });
        if (!replaced)
            return false;
        out.append(text.substr(copied));
        return true;
    }

private:
    static std::string foldedPattern(std::string_view findText)
    {
        UpperCaser<uint64_t> caser;
        caser.fold(findText);
        return std::string(caser.upper());
    }

    // Occurrences whose bytes are the pattern's own length in the stored text.
    template <typename Find, typename OnMatch>
    void forEachFound(size_t textSize, Find find, OnMatch onMatch)
    {
        size_t from = 0;
        while (from + pattern_.size() <= textSize) {
            const size_t at = find(from);
            if (at == std::string_view::npos || !onMatch(at, at + pattern_.size()))
                return;
            from = at + pattern_.size();
        }
    }

    // Occurrences found in the full upper case of the text and taken back to
    // whole stored characters.
    template <typename OnMatch>
    void forEachInFolded(std::string_view text, OnMatch onMatch)
    {
        if (text.size() <= UpperCaser<uint32_t>::kMaxTextBytes)
            return forEachInFoldedBy(caser_, text, onMatch);
        if (!largeTextCaser_)
            largeTextCaser_ = std::make_unique<UpperCaser<uint64_t>>();
        forEachInFoldedBy(*largeTextCaser_, text, onMatch);
    }

    template <typename Caser, typename OnMatch>
    void forEachInFoldedBy(Caser& caser, std::string_view text, OnMatch onMatch)
    {
        caser.fold(text);
        const std::string_view upper = caser.upper();
        size_t from = 0;
        while (from + pattern_.size() <= upper.size()) {
            // Boyer-Moore-Horspool: in Cyrillic or Greek text the find
            // text's first byte, a lead byte, is on every other place.
            const auto hit = std::search(upper.begin() + static_cast<std::ptrdiff_t>(from), upper.end(), searcher_);
            if (hit == upper.end())
                return;
            const size_t at = static_cast<size_t>(hit - upper.begin());
            const auto begin = caser.sourceOffset(at);
            const auto end = caser.sourceOffset(at + pattern_.size());
            if (begin == Caser::kInsideCharacter || end == Caser::kInsideCharacter) {
                from = at + 1;  // would cut a character in two: not an occurrence
                continue;
            }
            if (!onMatch(static_cast<size_t>(begin), static_cast<size_t>(end)))
                return;
            from = at + pattern_.size();
        }
    }

    const bool matchCase_;
    const std::string pattern_;
    const bool patternIsAscii_;
    const AsciiFoldSearch asciiSearch_;
    const std::boyer_moore_horspool_searcher<std::string::const_iterator> searcher_;
    UpperCaser<uint32_t> caser_;
    std::unique_ptr<UpperCaser<uint64_t>> largeTextCaser_;
};

}  // namespace

std::optional<int> FindNext(const StringTable& table, int selectedRow, std::string_view findText, bool down,
                            bool matchCase)
{
    if (findText.empty())
        return std::nullopt;
    Matcher matcher(findText, matchCase);
    const int lastRow = table.rowCount() - 1;
    if (down) {
        const int first = selectedRow < 1 ? 1 : (selectedRow >= lastRow ? lastRow + 1 : selectedRow + 1);
        for (int row = first; row <= lastRow; ++row)
            if (matcher.contains(table.text(row)))
                return row;
    } else {
        const int first = selectedRow > lastRow ? lastRow : selectedRow - 1;
        for (int row = first; row >= 1; --row)
            if (matcher.contains(table.text(row)))
                return row;
    }
    return std::nullopt;
}

std::string ReplaceInString(std::string_view text, std::string_view find, std::string_view replacement,
                            bool matchCase)
{
    Matcher matcher(find, matchCase);
    std::string result;
    if (!matcher.replace(text, replacement, result))
        return std::string(text);
    return result;
}

bool ReplaceInRow(StringTable& table, int row, std::string_view find, std::string_view replacement,
                  bool matchCase)
{
    if (row < 1 || row >= table.rowCount())
        return false;
    Matcher matcher(find, matchCase);
    std::string result;
    if (!matcher.replace(table.text(row), replacement, result) || result == table.text(row))
        return false;
    table.setText(row, result);
    return true;
}

int ReplaceAll(StringTable& table, std::string_view find, std::string_view replacement, bool matchCase)
{
    Matcher matcher(find, matchCase);
    std::string result;
    int changed = 0;
    for (int row = 1; row < table.rowCount(); ++row) {
        const std::string_view text = table.text(row);
        if (!matcher.replace(text, replacement, result) || result == text)
            continue;
        table.setText(row, result);
        ++changed;
    }
    return changed;
}

}  // namespace ghs
