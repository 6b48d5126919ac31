#include "formats/po_file.h"

#include "base/errors.h"
#include "base/paths.h"
#include "base/text.h"
#include "encoding/codepage.h"
#include "formats/file_io.h"
#include "formats/line_reader.h"
#include "formats/po_catalogue.h"
#include "formats/pot_file.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace ghs {
namespace {

struct PrefixForName {
    std::string_view nameStem;
    std::string_view prefix;
};
constexpr PrefixForName kPrefixesByName[] = {
    {"speech", "speech:"},
    {"landview", "landview:"},
};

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
    // Warnings for entries whose references name no string, and for the
    // strings below the highest one named that no entry names.
    void reportGaps(ReadReport& report) const;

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
    std::vector<long> namelessEntryLines_;
};

// What an entry puts into its rows. A fuzzy entry is a guess that msgfmt
// leaves out, so its rows get the source text; so do untranslated ones. An
// entry with an empty msgid (a template's empty text, whose msgstr some
// editors fill with header fields) keeps its rows empty.
std::string_view textForRows(const PoMessage& message)
{
    if (message.id.empty())
        return {};
    if (message.hasFlag("fuzzy") || message.translation().empty())
        return message.id;
    return message.translation();
}

// How many to name in a warning before "...".
constexpr size_t kNamedInWarning = 10;

template <typename T>
std::string firstFew(const std::vector<T>& values)
{
    std::string text;
    for (size_t i = 0; i < values.size() && i < kNamedInWarning; ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    if (values.size() > kNamedInWarning)
        text += ", ...";
    return text;
}

void CatalogueFills::addEntry(const PoMessage& message)
{
    const size_t fillsBefore = fills_.size();
    for (const std::string& referenceText : message.referenceLines) {
        if (!isReferenceLineFor(referenceText, prefix_))
            continue;
        anyReferenceLine_ = true;
        forEachDigitRun(referenceText, [&](std::string_view digits) { addNumber(message, digits); });
    }
    if (fills_.size() == fillsBefore) {
        // An empty msgid carries no text that could be lost.
        if (!message.id.empty())
            namelessEntryLines_.push_back(message.line);
        return;
    }
    texts_.append(textForRows(message));
    textStarts_.push_back(texts_.size());
}

void CatalogueFills::reportGaps(ReadReport& report) const
{
    if (!namelessEntryLines_.empty()) {
        const size_t count = namelessEntryLines_.size();
        report.warn(path_, namelessEntryLines_.front(),
                    (count == 1 ? std::string("1 entry names") : std::to_string(count) + " entries name") +
                        " no string number (\"#: " + std::string(prefix_) + "N\"), so " +
                        (count == 1 ? "its text fills" : "their texts fill") + " no row (line" +
                        (count == 1 ? " " : "s ") + firstFew(namelessEntryLines_) + ")");
    }
    if (highest_ < 0)
        return;
    std::vector<bool> named(static_cast<size_t>(highest_) + 1, false);
    for (const Fill& f : fills_)
        named[f.number] = true;
    // Only the first few are named; the rest are counted.
    std::vector<long> unnamed;
    size_t count = 0;
    for (size_t number = 0; number < named.size(); ++number) {
        if (named[number])
            continue;
        if (count++ <= kNamedInWarning)
            unnamed.push_back(static_cast<long>(number));
    }
    if (count == 0)
        return;
    report.warn(path_, 0,
                (count == 1 ? std::string("1 string is") : std::to_string(count) + " strings are") +
                    " named by no entry and left empty: " + firstFew(unnamed));
}

void CatalogueFills::addNumber(const PoMessage& message, std::string_view digits)
{
    const std::optional<long> number = CatalogueStringNumber(digits);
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

// The language tag a catalogue's header names ("Language: ru"), or empty.
std::string_view headerLanguage(const PoMessage& header)
{
    LineReader lines(header.translation());
    std::string_view line;
    constexpr std::string_view kField = "language:";
    while (lines.next(line)) {
        line = TrimBlanks(line);
        if (line.size() > kField.size() && AsciiLower(line.substr(0, kField.size())) == kField)
            return TrimBlanks(line.substr(kField.size()));
    }
    return {};
}

}  // namespace

std::optional<long> CatalogueStringNumber(std::string_view digits)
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

std::string ReferencePrefixFor(std::string_view path)
{
    const std::string name = FileNameOf(path);
    const std::string_view stem = std::string_view(name).substr(0, name.find('_'));
    for (const PrefixForName& entry : kPrefixesByName)
        if (stem == entry.nameStem)
            return std::string(entry.prefix);
    return std::string(kTemplateReferencePrefix);
}

bool ParsePoIntoTable(StringTable& table, std::string_view bytes, const std::string& path, ReadReport& report)
{
    const std::string prefix = ReferencePrefixFor(path);
    CatalogueFills fills(prefix, path);
    bool anyEntry = false;
    std::optional<int> namedCodePage;
    std::string_view namedLanguage;
    ParsePoEntries(bytes, path, [&](PoEntryKind kind, PoMessage&& message) {
        if (kind == PoEntryKind::Header) {
            const std::string_view tag = headerLanguage(message);
            namedCodePage = CodePageForLanguageTag(tag);
            namedLanguage = GameLanguageForTag(tag);
        }
        if (kind != PoEntryKind::Message)
            return;
        anyEntry = true;
        fills.addEntry(message);
    });
    if (!anyEntry)
        return false;
    fills.reportGaps(report);
    if (!fills.anyReferenceLine())
        return false;

    StringTable fresh;
    copyTitleRow(table, fresh);
    fresh.setRowCount(fills.rowCount());
    fills.fill(fresh);
    fresh.dropTrailingEmptyRows();
    table.swap(fresh);
    report.namedCodePage = namedCodePage;
    report.namedLanguage = namedLanguage;
    return true;
}

bool ParsePoIntoTable(StringTable& table, std::string_view bytes, const std::string& path)
{
    ReadReport ignored;
    return ParsePoIntoTable(table, bytes, path, ignored);
}

bool LoadPOFile(StringTable& table, const std::string& path, int, ReadReport& report)
{
    return ParsePoIntoTable(table, ReadWholeFile(path), path, report);
}

}  // namespace ghs
