#include "formats/pot_file.h"

#include "base/errors.h"
#include "base/local_time.h"
#include "formats/file_io.h"
#include "formats/utf8_check.h"
#include "base/paths.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace ghs {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// One more LF before a line's CR LF: gettext tools see it as an empty line.
constexpr std::string_view kLineEndAndGap = "\n\r\n";

constexpr std::string_view kHeaderBeforeDate[] = {
    "msgid \"\"",
    "msgstr \"\"",
    "\"Project-Id-Version: \\n\"",
};
constexpr std::string_view kHeaderAfterDate[] = {
    "\"PO-Revision-Date: \\n\"",
    "\"Last-Translator: \\n\"",
    "\"Language-Team: \\n\"",
    "\"MIME-Version: 1.0\\n\"",
    "\"Content-Type: text/plain; charset=utf-8\\n\"",
};
constexpr std::string_view kHeaderLastLine = "\"Content-Transfer-Encoding: 8bit\\n\"";


void appendHeader(std::string& out, const std::string& creationDate)
{
    for (std::string_view line : kHeaderBeforeDate)
        out.append(line).append(kLineEnd);
    out.append("\"POT-Creation-Date: ").append(creationDate).append("\\n\"").append(kLineEnd);
    for (std::string_view line : kHeaderAfterDate)
        out.append(line).append(kLineEnd);
    out.append(kHeaderLastLine).append(kLineEndAndGap);
}

void appendNumber(std::string& out, int value)
{
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// The text between the quotes of a msgid line: backslash and double quote
// escaped, every line break (CR LF, LF or CR) as \n, other bytes as they are.
void appendEscaped(std::string& out, std::string_view text)
{
    const auto isSpecial = [](char c) { return c == '\\' || c == '"' || c == '\r' || c == '\n'; };
    size_t at = 0;
    while (at < text.size()) {
        // A plain loop: find_first_of calls memchr once per character.
        size_t special = at;
        while (special < text.size() && !isSpecial(text[special]))
            ++special;
        out.append(text.substr(at, special - at));
        if (special == text.size())
            return;
        const char c = text[special];
        at = special + 1;
        if (c == '\\' || c == '"') {
            out.push_back('\\');
            out.push_back(c);
            continue;
        }
        out.append("\\n");
        if (c == '\r' && at < text.size() && text[at] == '\n')
            ++at;
    }
}

// The entry of each distinct text, for grouping a million rows quickly: an
// open-addressing table of 8-byte slots (part of the text's hash and the
// entry). A lookup touches one slot and, only when the hashes agree, the
// text itself; a node-based map costs an allocation and two more cache
// misses per row, which were most of the time of a large export.
class EntryOfText {
public:
    explicit EntryOfText(size_t texts) : slots_(std::bit_ceil(texts * 2 + 2)), mask_(slots_.size() - 1) {}

    // The entry that holds `text`, or `fresh` after recording it as the
    // entry of `text`. `textOfEntry(entry)` gives back an entry's text.
    template <typename TextOfEntry>
    uint32_t findOrAdd(std::string_view text, uint32_t fresh, TextOfEntry textOfEntry)
    {
        const size_t hash = std::hash<std::string_view>{}(text);
        const uint32_t tag = static_cast<uint32_t>(hash >> 32) ^ static_cast<uint32_t>(hash);
        for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.entryPlusOne == 0) {
                slot = {tag, fresh + 1};
                return fresh;
            }
            if (slot.tag == tag && textOfEntry(slot.entryPlusOne - 1) == text)
                return slot.entryPlusOne - 1;
        }
    }

private:
    struct Slot {
        uint32_t tag = 0;
        uint32_t entryPlusOne = 0;  // 0: free
    };
    std::vector<Slot> slots_;
    size_t mask_;
};

// The rows of the table grouped by equal text (bytes compared, case counts):
// one entry per distinct text in the order of its first row, and for every
// row the next row holding the same text (0 after the last).
struct TextEntries {
    std::vector<int> firstRows;
    std::vector<int> nextRowWithSameText;
};

TextEntries groupRowsByText(const StringTable& table)
{
    const int strings = table.stringCount();
    TextEntries entries;
    entries.nextRowWithSameText.assign(static_cast<size_t>(strings) + 1, 0);
    std::vector<int> lastRows;
    EntryOfText entryOfText(static_cast<size_t>(strings));
    const auto textOfEntry = [&](uint32_t entry) { return table.text(entries.firstRows[entry]); };
    for (int row = 1; row <= strings; ++row) {
        const uint32_t fresh = static_cast<uint32_t>(entries.firstRows.size());
        const uint32_t entry = entryOfText.findOrAdd(table.text(row), fresh, textOfEntry);
        if (entry == fresh) {
            entries.firstRows.push_back(row);
            lastRows.push_back(row);
            continue;
        }
        int& lastRow = lastRows[entry];
        entries.nextRowWithSameText[static_cast<size_t>(lastRow)] = row;
        lastRow = row;
    }
    return entries;
}

void appendEntry(std::string& out, const StringTable& table, const TextEntries& entries, int firstRow)
{
    out.append("#: ").append(kTemplateReferencePrefix);
    appendNumber(out, firstRow - 1);
    for (int row = entries.nextRowWithSameText[static_cast<size_t>(firstRow)]; row != 0;
         row = entries.nextRowWithSameText[static_cast<size_t>(row)]) {
        out.push_back(' ');
        out.append(kTemplateReferencePrefix);
        appendNumber(out, row - 1);
    }
    out.append(kLineEnd);
    out.append("msgctxt \"\"").append(kLineEnd);
    out.append("msgid \"");
    appendEscaped(out, table.text(firstRow));
    out.append("\"").append(kLineEnd);
    const bool lastRow = firstRow == table.rowCount() - 1;
    out.append("msgstr \"\"").append(lastRow ? kLineEnd : kLineEndAndGap);
}

}  // namespace

std::string BuildPotImage(const StringTable& table, const std::string& creationDate)
{
    const TextEntries entries = groupRowsByText(table);
    std::string out;
    size_t textBytes = 0;
    for (int row : entries.firstRows)
        textBytes += table.text(row).size();
    out.reserve(400 + textBytes + static_cast<size_t>(table.stringCount()) * 24 + entries.firstRows.size() * 48);
    appendHeader(out, creationDate);
    for (int firstRow : entries.firstRows)
        appendEntry(out, table, entries, firstRow);
    return out;
}

std::string CurrentPotDate()
{
    return LocalMinuteWithOffset();
}

void SavePOTFile(const StringTable& table, const std::string& path, int)
{
    // gettext's tools refuse a catalogue that says UTF-8 and is not: a
    // string read byte for byte from a file in another encoding stops the
    // export instead of giving a template no tool takes.
    for (int row = 1; row < table.rowCount(); ++row)
        if (!IsUtf8(table.text(row)))
            throw FormatError(Message(
                GHS_TRANSLATE_NOOP("Core", "Unable to write \"%1\": string %2 is not UTF-8 (read from a file in "
                                           "another encoding?), and a template must be; nothing was written"),
                {path, std::to_string(row - 1)}));
    WriteFileAtomically(path, BuildPotImage(table, CurrentPotDate()));
}

}  // namespace ghs
