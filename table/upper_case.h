#pragma once

// Upper-casing text for finding it without regard to letter case: the full
// Unicode upper-case mapping of the root locale, character by character with
// the way back to the stored bytes, and the fast path for ASCII find texts.

#include <unicode/umachine.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ghs {

inline char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The full upper case of one character under the root locale, as UTF-8;
// the character's own bytes if ICU cannot map it.
std::string UpperCaseOf(std::string_view utf8Character);

// Whether upper-casing `text` byte by byte within ASCII gives exactly the
// ASCII part of its full upper case: true unless it holds a character whose
// upper case brings in ASCII letters. In such text an ASCII find text can be
// searched for without ICU: every byte of an occurrence is then an ASCII
// character of the stored text, and the other bytes never equal the find
// text's.
bool UpperCasesLikeAscii(std::string_view text);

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

    // Where the find text next begins at or after `from`, or npos.
    size_t find(std::string_view text, size_t from) const;

private:
    static constexpr uint64_t kOnes = 0x0101010101010101ull;
    static constexpr uint64_t kHighBits = 0x8080808080808080ull;

    bool startsAt(std::string_view text, size_t at) const
    {
        if ((static_cast<uint8_t>(text[at]) | foldByte_) != targetByte_)
            return false;
        for (size_t i = 1; i < pattern_.size(); ++i)
            if (AsciiUpper(text[at + i]) != pattern_[i])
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
                put(start, AsciiUpper(static_cast<char>(bytes[i])));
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
                const std::string upper = UpperCaseOf(utf8);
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
            it = cache_.emplace(c, UpperCaseOf(utf8)).first;
        return it->second;
    }

    std::string upper_;
    std::vector<Offset> sourceOf_;
    size_t size_ = 0;
    std::vector<TwoByteUpper> twoByte_ = std::vector<TwoByteUpper>(0x800 - 0x80);
    std::unordered_map<UChar32, std::string> cache_;
};

}  // namespace ghs
