#include "encoding/shown_text.h"

#include "base/text_hash.h"
#include "encoding/cyrillic.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

namespace ghs {
namespace {

// Characters below this take one or two bytes of UTF-8.
constexpr char32_t kTwoByteEnd = 0x800;

// Written bytes of the two texts compared, kept per thread so that
// comparing a million rows allocates nothing after the first.
struct ComparisonBuffers {
    std::string first, second;
};

std::string_view encodeInto(const StringConverter& converter, std::string_view text, std::string& buffer)
{
    const size_t room = converter.maxEncodedSize(text.size());
    if (buffer.size() < room)
        buffer.resize(room);
    const char* end = converter.encodeTo(text, buffer.data());
    return {buffer.data(), static_cast<size_t>(end - buffer.data())};
}

// The first characters of `text` that make up at most `limit` bytes.
std::string_view leadingCharacters(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

bool isContinuationByte(std::string_view text, size_t at)
{
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// Where the character holding the first differing byte of `a` and `b`
// begins: the bytes before it are shared, so it begins a character in both.
size_t firstDifferingCharacter(std::string_view a, std::string_view b)
{
    size_t at = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    while (at > 0 && (isContinuationByte(a, at) || isContinuationByte(b, at)))
        --at;
    return at;
}

// The one byte each character below U+0800 is written to alone, or -1
// where it takes more bytes (or none).
std::vector<int16_t> singleBytesOf(const StringConverter& converter)
{
    std::vector<int16_t> bytes(kTwoByteEnd, -1);
    char utf8[2];
    for (char32_t c = 0; c < kTwoByteEnd; ++c) {
        const size_t length = c < 0x80 ? 1 : 2;
        utf8[0] = static_cast<char>(c < 0x80 ? c : 0xC0 | c >> 6);
        utf8[1] = static_cast<char>(0x80 | (c & 0x3F));
        const std::string written = converter.encode(std::string_view(utf8, length));
        if (written.size() == 1)
            bytes[c] = static_cast<uint8_t>(written[0]);
    }
    return bytes;
}

bool writesAsciiAsItself(const std::vector<int16_t>& singleBytes)
{
    for (char32_t c = 1; c < 0x80; ++c)
        if (singleBytes[c] != static_cast<int16_t>(c))
            return false;
    return true;
}

// The flags of a pairWrites_ entry beside its written byte: the first byte
// begins a character, whose byte is written (a continuation byte is
// written with its lead; in a text the pairs judge, every one follows
// one), or the pair cannot be judged (a character of more bytes, one
// written to more than one byte, ill-formed UTF-8).
constexpr unsigned kWritesByte = 0x100, kUnjudgedPair = 0x400;

bool isTwoByteLead(unsigned byte)
{
    return byte >= 0xC2 && byte <= 0xDF;
}

std::vector<uint16_t> pairWritesOf(const FaithfulTextCheck& faithful, const std::vector<int16_t>& singleBytes)
{
    std::vector<uint16_t> entries(0x10000);
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            const bool twoByteCharacter = isTwoByteLead(first) && (second & 0xC0) == 0x80;
            // A continuation byte is written with its lead: nothing of its own.
            int written = 0;
            if (first < 0x80)
                written = singleBytes[first];
            else if (twoByteCharacter)
                written = singleBytes[(first & 0x1Fu) << 6 | (second & 0x3Fu)];
            const FaithfulTextCheck::PairVerdict verdict = faithful.pairVerdict(first, second);
            unsigned entry = written < 0 ? kUnjudgedPair : static_cast<unsigned>(written);
            entry |= ((first & 0xC0) != 0x80 ? kWritesByte : 0) |
                     (verdict == FaithfulTextCheck::kPairUnjudged ? kUnjudgedPair : 0);
            entries[first | second << 8] = static_cast<uint16_t>(entry);
        }
    }
    return entries;
}

// What `converter` reads for each ASCII byte alone, as asciiReadBack_ keeps
// it (shown_text.h); empty unless every ASCII byte but NUL is read as one
// character of one or two bytes that `singleBytes` writes back to it, the
// same alone as among the others.
std::vector<uint32_t> asciiReadBackOf(const StringConverter& converter, const std::vector<int16_t>& singleBytes)
{
    // 0 for the bytes that are not ASCII, and NUL: a text that holds one
    // is not plain, and is compared in full.
    std::vector<uint32_t> entries(256, 0);
    std::string all, joined;
    for (unsigned byte = 1; byte < 0x80; ++byte) {
        const std::string one = converter.decode(std::string(1, static_cast<char>(byte)));
        const bool twoBytes = one.size() == 2 && isTwoByteLead(static_cast<unsigned char>(one[0])) &&
                              isContinuationByte(one, 1);
        if (!(one.size() == 1 && static_cast<unsigned char>(one[0]) < 0x80) && !twoBytes)
            return {};
        const unsigned character = twoBytes ? (static_cast<unsigned char>(one[0]) & 0x1Fu) << 6 |
                                                  (static_cast<unsigned char>(one[1]) & 0x3Fu)
                                            : static_cast<unsigned char>(one[0]);
        if (singleBytes[character] != static_cast<int16_t>(byte))
            return {};
        entries[byte] = twoBytes ? (static_cast<unsigned char>(one[0]) | static_cast<unsigned char>(one[1]) << 8 |
                                    0xFFFFu << 16)
                                 : (static_cast<unsigned char>(one[0]) | 0xFFu << 16);
        all += static_cast<char>(byte);
        joined += one;
    }
    if (converter.decode(all) != joined)
        return {};
    return entries;
}

}  // namespace

ShownText::ShownText(int codePage)
    : faithful_(codePage),
      converter_(codePage),
      independent_(converter_.neighbours() == StringConverter::Neighbours::Independent)
{
    if (!independent_)
        return;
    singleBytes_ = singleBytesOf(converter_);
    asciiAsItself_ = writesAsciiAsItself(singleBytes_);
    if (asciiAsItself_) {
        asciiReadBack_ = asciiReadBackOf(converter_, singleBytes_);
        readsAsciiAsItself_ = !asciiReadBack_.empty();
        for (unsigned byte = 1; byte < 0x80 && readsAsciiAsItself_; ++byte)
            readsAsciiAsItself_ = asciiReadBack_[byte] == (byte | 0xFFu << 16);
    }
    if (faithful_.hasPairVerdicts())
        pairWrites_ = std::make_shared<const std::vector<uint16_t>>(pairWritesOf(faithful_, singleBytes_));
}

int ShownText::singleByteAt(std::string_view text, size_t at) const
{
    if (at >= text.size())
        return -1;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return singleBytes_[lead];
    if (lead < 0xC2 || lead > 0xDF || !isContinuationByte(text, at + 1))
        return -1;
    return singleBytes_[(lead & 0x1Fu) << 6 | (static_cast<unsigned char>(text[at + 1]) & 0x3Fu)];
}

// Walks both texts from `from` (where a character begins in both), a
// character of each at a time, while each is written to one byte: the
// answer once the bytes differ or both texts end together, or nothing when
// a character takes other than one byte (or is ill-formed) and the bytes
// must be written out to tell.
std::optional<bool> ShownText::sameBySingleBytes(std::string_view a, std::string_view b, size_t from) const
{
    size_t atA = from, atB = from;
    while (atA < a.size() || atB < b.size()) {
        // -1 past the end: a text that has ended differs from one whose
        // next character is written to a byte.
        const int byteA = singleByteAt(a, atA), byteB = singleByteAt(b, atB);
        if ((byteA < 0 && atA < a.size()) || (byteB < 0 && atB < b.size()))
            return std::nullopt;
        if (byteA != byteB)
            return false;
        atA += static_cast<unsigned char>(a[atA]) < 0x80 ? 1 : 2;
        atB += static_cast<unsigned char>(b[atB]) < 0x80 ? 1 : 2;
    }
    return true;
}

// One walk over `text`, which stops at its first written byte that differs
// from `plain`'s: a Russian translation kept as its English source, or one
// that begins with "OK", is told from the source without writing either out.
std::optional<bool> ShownText::writtenAsPlain(std::string_view text, std::string_view plain) const
{
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    const uint16_t* entries = pairWrites_->data();
    size_t written = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The last byte stands beside a NUL.
        const unsigned entry = i + 1 < text.size() ? entries[BytePairIndex(in + i)] : entries[in[i]];
        if (entry & kUnjudgedPair)
            return std::nullopt;
        if (!(entry & kWritesByte))
            continue;
        if (written == plain.size() || static_cast<char>(entry) != plain[written])
            return false;
        ++written;
    }
    return written == plain.size();
}

// Where the pairs tell the written bytes, a rest of plain ASCII is compared
// with the bytes the other is written to as they come; otherwise both rests
// are written out on the stack in one walk each and compared. Elsewhere (or
// for long texts) they are compared a character at a time.
std::optional<bool> ShownText::sameByBytesWritten(std::string_view a, std::string_view b) const
{
    if (asciiAsItself_ && walksPairs(a) && walksPairs(b)) {
        std::optional<bool> told;
        if (IsPlainAscii(b))
            told = writtenAsPlain(a, b);
        else if (IsPlainAscii(a))
            told = writtenAsPlain(b, a);
        if (told)
            return told;
    }
    constexpr size_t kOnStack = 256;
    if (a.size() >= kOnStack || b.size() >= kOnStack || !walksPairs(a) || !walksPairs(b))
        return sameBySingleBytes(a, b, 0);
    char writtenA[kOnStack], writtenB[kOnStack];
    const PairWalk walkA = walkPairs(a, writtenA), walkB = walkPairs(b, writtenB);
    if ((walkA.flags | walkB.flags) & kUnjudgedPair)
        return sameBySingleBytes(a, b, 0);
    return std::string_view(writtenA, walkA.written) == std::string_view(writtenB, walkB.written);
}

bool ShownText::same(std::string_view a, std::string_view b) const
{
    return a == b || same(a, b, IsPlainAscii(a) && IsPlainAscii(b));
}

bool ShownText::same(std::string_view a, std::string_view b, bool bothPlainAscii) const
{
    if (a == b)
        return true;
    if (bothPlainAscii && asciiAsItself_)
        return false;
    thread_local ComparisonBuffers buffers;
    // Where each character is written on its own, texts that begin with
    // the same characters are written to the same bytes there, and the
    // bytes of the first characters after them begin the rest: texts whose
    // first differing characters differ in bytes (most translations, at
    // once) differ, without encoding them whole.
    if (independent_) {
        const size_t from = firstDifferingCharacter(a, b);
        // Most often each of those characters is written to one byte.
        const int byteA = singleByteAt(a, from), byteB = singleByteAt(b, from);
        if (byteA >= 0 && byteB >= 0 && byteA != byteB)
            return false;
        // So are the rest, mostly: their written bytes settle it without
        // the converter.
        const std::optional<bool> settled = sameByBytesWritten(a.substr(from), b.substr(from));
        if (settled)
            return *settled;
        constexpr size_t kPrefix = 8;
        const std::string_view headA = encodeInto(converter_, leadingCharacters(a.substr(from), kPrefix), buffers.first);
        const std::string_view headB = encodeInto(converter_, leadingCharacters(b.substr(from), kPrefix), buffers.second);
        const size_t common = std::min(headA.size(), headB.size());
        if (headA.substr(0, common) != headB.substr(0, common))
            return false;
    }
    // Texts of different bytes can only meet where a character is written
    // to another's byte: a look-alike, or one the code page cannot hold.
    return encodeInto(converter_, a, buffers.first) == encodeInto(converter_, b, buffers.second);
}

bool ShownText::sameAsPlain(std::string_view readBack, std::string_view plain) const
{
    if (asciiReadBack_.empty())
        return same(readBack, plain);
    if (readsAsciiAsItself_)
        return readBack == plain;
    // Each byte of `plain` reads back as one or two bytes.
    const size_t size = readBack.size();
    if (size < plain.size() || size > 2 * plain.size())
        return false;
    const auto* in = reinterpret_cast<const uint8_t*>(readBack.data());
    size_t at = 0;
    for (const char byte : plain) {
        if (at == size)
            return false;
        const uint32_t entry = asciiReadBack_[static_cast<uint8_t>(byte)];
        if (!entry)
            return same(readBack, plain);
        // Two bytes compared under the entry's mask, the last byte alone:
        // no branch on how many bytes the character read back takes.
        const unsigned next = at + 1 < size ? in[at] | in[at + 1] << 8 : in[at];
        if ((next ^ entry) & entry >> 16)
            return false;
        at += 1 + (entry >> 24 & 1);
    }
    return at == size;
}

size_t ShownText::writtenHash(std::string_view text) const
{
    return writtenHash(text, IsPlainAscii(text));
}

size_t ShownText::writtenHash(std::string_view text, bool plainAscii) const
{
    if (plainAscii && asciiAsItself_)
        return TextHash(text);
    thread_local ComparisonBuffers buffers;
    return TextHash(encodeInto(converter_, text, buffers.first));
}

// The walk writes each byte's entry and moves on where the byte begins a
// character: no branch on the bytes, and nothing carried from one byte to
// the next but the output position. `out` has room for text.size() + 1
// bytes; the text is not empty and does not begin with a continuation byte.
ShownText::PairWalk ShownText::walkPairs(std::string_view text, char* out) const
{
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    const size_t size = text.size();
    const uint16_t* entries = pairWrites_->data();
    char* const begin = out;
    unsigned all = 0;
    for (size_t i = 0; i + 1 < size; ++i) {
        const unsigned entry = entries[BytePairIndex(in + i)];
        *out = static_cast<char>(entry);
        out += (entry & kWritesByte) >> 8;
        all |= entry;
    }
    // The last byte stands beside a NUL.
    const unsigned last = entries[in[size - 1]];
    *out = static_cast<char>(last);
    out += (last & kWritesByte) >> 8;
    all |= last;
    return {static_cast<size_t>(out - begin), all};
}

bool ShownText::walksPairs(std::string_view text) const
{
    return pairWrites_ && !text.empty() && !isContinuationByte(text, 0);
}

std::string ShownText::folded(std::string_view text) const
{
    return foldsLookAlikes() ? FoldCyrillicLookAlikes(text) : std::string(text);
}

}  // namespace ghs
