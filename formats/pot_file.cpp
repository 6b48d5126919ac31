#include "formats/pot_file.h"

#include "formats/errors.h"
#include "formats/file_io.h"
#include "formats/po_catalogue.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

namespace ghs {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// One more LF before a line's CR LF: gettext tools see it as an empty line.
constexpr std::string_view kLineEndAndGap = "\n\r\n";
constexpr std::string_view kTemplatePrefix = "guitext:";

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

struct PrefixForName {
    std::string_view nameStem;
    std::string_view prefix;
};
constexpr PrefixForName kPrefixesByName[] = {
    {"speech", "speech:"},
    {"landview", "landview:"},
};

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
    out.append("#: ").append(kTemplatePrefix);
    appendNumber(out, firstRow - 1);
    for (int row = entries.nextRowWithSameText[static_cast<size_t>(firstRow)]; row != 0;
         row = entries.nextRowWithSameText[static_cast<size_t>(row)]) {
        out.push_back(' ');
        out.append(kTemplatePrefix);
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

// ---------------------------------------------------------------------------
// Reading

// Calls `visit` with every maximal run of the digits 0-9 on the line.
template <typename Visit>
void forEachDigitRun(std::string_view line, Visit visit)
{
    size_t at = 0;
    for (;;) {
        at = line.find_first_of("0123456789", at);
        if (at == std::string_view::npos)
            return;
        size_t end = line.find_first_not_of("0123456789", at);
        if (end == std::string_view::npos)
            end = line.size();
        visit(line.substr(at, end - at));
        at = end;
    }
}

// The string number the digits name, or nothing when it exceeds the limit
// (however many digits it has).
std::optional<long> stringNumberOf(std::string_view digits)
{
    const size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == std::string_view::npos)
        return 0;
    digits.remove_prefix(firstSignificant);
    if (digits.size() > 9)
        return std::nullopt;
    long value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (value > kMaxCatalogueStringNumber)
        return std::nullopt;
    return value;
}

bool isReferenceLineFor(std::string_view referenceText, std::string_view prefix)
{
    return referenceText.find(prefix) != std::string_view::npos;
}

// What a catalogue puts into the table, gathered while it is read so that
// the entries themselves need not be kept: every string number its live
// entries name, in file order, with the digits as written and the text.
class CatalogueFills {
public:
    CatalogueFills(std::string_view prefix, const std::string& path) : prefix_(prefix), path_(path) {}

    void addEntry(const PoMessage& message);
    bool anyReferenceLine() const { return anyReferenceLine_; }
    // Row count the table needs: the highest number named, plus the title row.
    int rowCount() const { return static_cast<int>(highest_) + 2; }
    void fill(StringTable& table) const;

private:
    struct Fill {
        uint32_t number;
        uint32_t entry;
        // Index into oddDigits_ when the digits are not the plain number
        // ("007"), else -1.
        int32_t oddDigits;
    };

    void addNumber(const PoMessage& message, std::string_view digits);
    std::string_view entryText(uint32_t entry) const;

    std::string_view prefix_;
    const std::string& path_;
    bool anyReferenceLine_ = false;
    long highest_ = -1;
    std::string texts_;                 // the text of every filling entry, back to back
    std::vector<size_t> textStarts_{0};  // entry i is texts_[textStarts_[i], textStarts_[i + 1])
    std::vector<Fill> fills_;
    std::vector<std::string> oddDigits_;
};

void CatalogueFills::addEntry(const PoMessage& message)
{
    const size_t fillsBefore = fills_.size();
    for (const std::string& referenceText : message.referenceLines) {
        if (!isReferenceLineFor(referenceText, prefix_))
            continue;
        anyReferenceLine_ = true;
        forEachDigitRun(referenceText, [&](std::string_view digits) { addNumber(message, digits); });
    }
    if (fills_.size() == fillsBefore)
        return;
    // The translation, or the source text where it was left empty.
    texts_.append(message.translation().empty() ? message.id : message.translation());
    textStarts_.push_back(texts_.size());
}

void CatalogueFills::addNumber(const PoMessage& message, std::string_view digits)
{
    const std::optional<long> number = stringNumberOf(digits);
    if (!number)
        throw FormatError("Catalogue \"" + path_ + "\", entry at line " + std::to_string(message.line) +
                          ": string number " + std::string(digits) + " is above the limit of " +
                          std::to_string(kMaxCatalogueStringNumber));
    highest_ = std::max(highest_, *number);
    int32_t odd = -1;
    if (digits.size() > 1 && digits.front() == '0') {
        odd = static_cast<int32_t>(oddDigits_.size());
        oddDigits_.emplace_back(digits);
    }
    fills_.push_back({static_cast<uint32_t>(*number), static_cast<uint32_t>(textStarts_.size() - 1), odd});
}

std::string_view CatalogueFills::entryText(uint32_t entry) const
{
    return std::string_view(texts_).substr(textStarts_[entry], textStarts_[entry + 1] - textStarts_[entry]);
}

void CatalogueFills::fill(StringTable& table) const
{
    // Later fills of a row overwrite earlier ones: the later reference wins.
    for (const Fill& f : fills_) {
        const int row = static_cast<int>(f.number) + 1;
        if (f.oddDigits >= 0) {
            table.setNumber(row, oddDigits_[static_cast<size_t>(f.oddDigits)]);
        } else {
            char digits[16];
            const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, f.number);
            table.setNumber(row, std::string_view(digits, static_cast<size_t>(end - digits)));
        }
        table.setText(row, entryText(f.entry));
    }
}

void copyTitleRow(const StringTable& from, StringTable& to)
{
    for (int column = 0; column < StringTable::kColumnCount; ++column)
        to.setCell(column, 0, from.cell(column, 0));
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
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M%z", &local);
    return std::string(text, length);
}

void SavePOTFile(const StringTable& table, const std::string& path)
{
    WriteFileAtomically(path, BuildPotImage(table, CurrentPotDate()));
}

std::string ReferencePrefixFor(std::string_view path)
{
    const std::string name = FileNameOf(path);
    const std::string_view stem = std::string_view(name).substr(0, name.find('_'));
    for (const PrefixForName& entry : kPrefixesByName)
        if (stem == entry.nameStem)
            return std::string(entry.prefix);
    return std::string(kTemplatePrefix);
}

bool ParsePoIntoTable(StringTable& table, std::string_view bytes, const std::string& path)
{
    const std::string prefix = ReferencePrefixFor(path);
    CatalogueFills fills(prefix, path);
    bool anyEntry = false;
    ParsePoEntries(bytes, path, [&](PoEntryKind kind, PoMessage&& message) {
        if (kind != PoEntryKind::Message)
            return;
        anyEntry = true;
        fills.addEntry(message);
    });
    if (!anyEntry || !fills.anyReferenceLine())
        return false;

    StringTable fresh;
    copyTitleRow(table, fresh);
    fresh.setRowCount(fills.rowCount());
    fills.fill(fresh);
    fresh.dropTrailingEmptyRows();
    table.swap(fresh);
    return true;
}

bool LoadPOFile(StringTable& table, const std::string& path)
{
    return ParsePoIntoTable(table, ReadWholeFile(path), path);
}

}  // namespace ghs
