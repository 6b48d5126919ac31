#include "formats/dat_file.h"

#include "base/errors.h"
#include "encoding/codepage.h"
#include "encoding/faithful_text.h"
#include "encoding/string_converter.h"
#include "formats/file_io.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ghs {
namespace {

// The string that starts at `start`: up to the next NUL or the end of the
// image, whichever comes first.
std::string_view StringAt(std::string_view image, size_t start)
{
    const void* nul = std::memchr(image.data() + start, '\0', image.size() - start);
    const size_t end = nul ? static_cast<size_t>(static_cast<const char*>(nul) - image.data()) : image.size();
    return image.substr(start, end - start);
}

// The NUL bytes of `bytes`, eight at a time (a file of a million strings is
// counted before it is read): a byte is NUL exactly when neither it nor its
// low seven bits plus 0x7F have the high bit set. The flags add up in byte
// lanes, which are emptied before any of them can overflow.
size_t CountNulBytes(std::string_view bytes)
{
    constexpr uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7Full;
    constexpr uint64_t kLowBits = 0x0101010101010101ull;
    constexpr uint64_t kEvenLanes = 0x00FF00FF00FF00FFull;
    constexpr size_t kWordsPerRound = 255;
    const char* p = bytes.data();
    size_t left = bytes.size();
    size_t count = 0;
    while (left >= 8) {
        const size_t words = std::min(left / 8, kWordsPerRound);
        uint64_t lanes = 0;
        for (size_t i = 0; i < words; ++i, p += 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            lanes += (~(((word & kLowSevenBits) + kLowSevenBits) | word) >> 7) & kLowBits;
        }
        left -= words * 8;
        // Eight lanes of up to 255 make pairs of up to 510, summed in the top
        // sixteen bits.
        const uint64_t pairs = (lanes & kEvenLanes) + ((lanes >> 8) & kEvenLanes);
        count += (pairs * 0x0001000100010001ull) >> 48;
    }
    return count + static_cast<size_t>(std::count(p, p + left, '\0'));
}

// The new table keeps the caller's title row: a load replaces the strings,
// not the grid's captions.
void CopyTitleRow(const StringTable& from, StringTable& to)
{
    for (int column = 0; column < StringTable::kColumnCount; ++column)
        to.setCell(column, 0, from.cell(column, 0));
}

// Room reserved for the decoded text, per byte of the file. Most strings
// grow little (ASCII stays one byte), Cyrillic doubles; room never written
// costs address space only, and a text that outgrows it regrows once.
constexpr size_t kDecodedBytesPerFileByte = 2;

// The image without the empty strings at its end, which a load drops: a
// file of nothing but NUL bytes must not first become a row for each.
std::string_view WithoutTrailingEmptyStrings(std::string_view image)
{
    size_t end = image.size();
    uint64_t word;
    while (end >= 8 && (std::memcpy(&word, image.data() + end - 8, 8), word == 0))
        end -= 8;
    while (end > 0 && image[end - 1] == '\0')
        --end;
    return image.substr(0, end);
}

// Decodes `image` into `table`; `source` names it in errors.
bool ParseImage(StringTable& table, std::string_view image, int codePage, const Message& source)
{
    const StringConverter converter(codePage);
    if (image.empty())
        return false;
    const std::string_view kept = WithoutTrailingEmptyStrings(image);
    const size_t count = CountStrings(kept);
    if (count > static_cast<size_t>(StringTable::kMaxStrings))
        throw FormatError(
            Message(GHS_TRANSLATE_NOOP("Core", "Unable to read %1: it holds more strings than a table can hold"), {source}));

    // Texts read under a code page that writes them back to the same bytes
    // are marked so, and the checks of the table skip them.
    const int knownFaithful = DecodedTextsSurvive(codePage) ? codePage : StringTable::kNoCodePage;
    StringTable fresh;
    CopyTitleRow(table, fresh);
    fresh.reserve(static_cast<int>(count), kept.size() * kDecodedBytesPerFileByte);
    fresh.setRowCount(static_cast<int>(count) + 1);
    int row = 1;
    for (size_t start = 0; start < kept.size(); ++row) {
        const std::string_view bytes = StringAt(kept, start);
        if (!bytes.empty())
            fresh.writeText(
                row, MaxDecodedSize(bytes.size()), [&](char* out) { return converter.decodeTo(bytes, out); },
                knownFaithful);
        start += bytes.size() + 1;
    }
    // A string of shift escapes alone (ISO 2022, HZ) decodes to nothing.
    fresh.dropTrailingEmptyRows();
    table.swap(fresh);
    return true;
}

// Appends the file bytes of one non-empty text, cut at their first NUL when
// `cutAtNul`: a string cannot hold one, so whatever follows it is lost.
// Returns whether the encoder proved the text comes back whole.
bool AppendEncoded(ByteBuffer& image, const StringConverter& converter, std::string_view text, bool cutAtNul)
{
    const size_t start = image.size();
    image.resize(start + converter.maxEncodedSize(text.size()));
    char* const begin = image.data() + start;
    bool comesBack = false;
    const char* end = converter.encodeProvingTo(text, begin, comesBack);
    if (cutAtNul) {
        if (const void* nul = std::memchr(begin, '\0', static_cast<size_t>(end - begin)))
            end = static_cast<const char*>(nul);
    }
    image.resize(start + static_cast<size_t>(end - begin));
    return comesBack;
}

// Fills `image` with the strings of `table` and returns the number of NUL
// bytes it wrote itself (the terminators and the closing one). `encoded`
// sees each non-empty text just after it was written, while it is still in
// the cache, and whether the encoder proved it comes back whole: the
// faithfulness check of a save rides on this pass.
template <typename Encoded>
size_t EncodeRows(const StringTable& table, const StringConverter& converter, bool cutAtNul, ByteBuffer& image,
                  Encoded encoded)
{
    image.clear();
    const int rows = table.rowCount();
    for (int row = 1; row < rows; ++row) {
        const std::string_view text = table.text(row);
        if (!text.empty()) {
            const bool comesBack = AppendEncoded(image, converter, text, cutAtNul);
            encoded(row, text, comesBack);
        }
        image.push_back('\0');
    }
    // Files end with an empty string; an empty last row already is one.
    if (rows > 1 && !table.text(rows - 1).empty()) {
        image.push_back('\0');
        return static_cast<size_t>(rows);
    }
    return static_cast<size_t>(rows - 1);
}

template <typename Encoded>
ByteBuffer BuildImage(const StringTable& table, int codePage, Encoded encoded)
{
    const StringConverter converter(codePage);
    const int rows = table.rowCount();
    // Encoding makes no text longer on the table-driven pages, so this is
    // room for all of it there; the rare pages whose characters take more
    // bytes (GB18030, EUC-JP) let the image grow.
    size_t room = static_cast<size_t>(rows) + kConversionSlack;
    for (int row = 1; row < rows; ++row)
        room += table.text(row).size();

    ByteBuffer image;
    image.reserve(room);
    // Texts holding a NUL are rare. So the texts are written whole and the
    // image is checked once: when it holds no NUL bytes besides the ones
    // written between the strings, there was nothing to cut; otherwise it
    // is written again with each text cut at its first NUL.
    const size_t terminators = EncodeRows(table, converter, false, image, encoded);
    if (CountNulBytes({image.data(), image.size()}) != terminators)
        EncodeRows(table, converter, true, image, [](int, std::string_view, bool) {});
    return image;
}

ByteBuffer BuildImage(const StringTable& table, int codePage)
{
    return BuildImage(table, codePage, [](int, std::string_view, bool) {});
}

}  // namespace

size_t CountStrings(std::string_view image)
{
    if (image.empty())
        return 0;
    const size_t nuls = CountNulBytes(image);
    return image.back() == '\0' ? nuls : nuls + 1;
}

bool ParseDatImage(StringTable& table, std::string_view image, int codePage)
{
    return ParseImage(table, image, codePage, Message(GHS_TRANSLATE_NOOP("Core", "the file image")));
}

std::string BuildDatImage(const StringTable& table, int codePage)
{
    const ByteBuffer image = BuildImage(table, codePage);
    return std::string(image.data(), image.size());
}

bool LoadDatFile(StringTable& table, const std::string& path, int codePage, ReadReport&)
{
    RequireSupportedCodePage(codePage);
    const ByteBuffer image = ReadWholeFileBytes(path);
    return ParseImage(table, {image.data(), image.size()}, codePage,
                      Message(GHS_TRANSLATE_NOOP("Core", "file \"%1\""), {path}));
}

ByteBuffer BuildDatImage(const StringTable& table, int codePage, const EncodedText& encoded)
{
    return BuildImage(table, codePage, encoded);
}

void SaveDatFile(const StringTable& table, const std::string& path, int codePage)
{
    const ByteBuffer image = BuildImage(table, codePage);
    WriteFileAtomically(path, {image.data(), image.size()});
}

}  // namespace ghs
