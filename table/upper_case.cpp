#include "table/upper_case.h"

#include <unicode/casemap.h>
#include <unicode/uniset.h>

#include <array>
#include <bitset>

namespace ghs {
namespace {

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
        const std::string upper = UpperCaseOf(std::string_view(utf8, static_cast<size_t>(length)));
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

}  // namespace

// The full upper case of one character under the root locale, as UTF-8;
// the character's own bytes if ICU cannot map it.
std::string UpperCaseOf(std::string_view utf8Character)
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

// Whether upper-casing `text` byte by byte within ASCII gives exactly the
// ASCII part of its full upper case: true unless it holds a character whose
// upper case brings in ASCII letters. In such text an ASCII find text can be
// searched for without ICU: every byte of an occurrence is then an ASCII
// character of the stored text, and the other bytes never equal the find
// text's.
bool UpperCasesLikeAscii(std::string_view text)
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

size_t AsciiFoldSearch::find(std::string_view text, size_t from) const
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

}  // namespace ghs
