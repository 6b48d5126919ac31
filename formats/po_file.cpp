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
    CatalogueFills(std::string_view prefix, const std::string& path, ReadReport& report, bool keepIds)
        : prefix_(prefix), path_(path), report_(report), keepIds_(keepIds), otherReferences_(report, path)
    {
    }

    void addEntry(const PoMessage& message);
    bool anyReferenceLine() const { return anyReferenceLine_; }
    // Row count the table needs: the highest number named, plus the title row.
    int rowCount() const { return static_cast<int>(highest_) + 2; }
    // Fills the rows, and `msgids` (sized as `table`) with each row's msgid
    // when it is given; warns of strings two entries give different texts.
    void fill(StringTable& table, StringTable* msgids);
    // Warnings for entries whose references name no string, for the
    // strings below the highest one named that no entry names, and for
    // references to other files.
    void reportGaps();

private:
    struct Fill {
        uint32_t number;
        uint32_t entry;
        // Index into oddDigits_ when the digits are not the plain number
        // ("007"), else -1.
        int32_t oddDigits;
    };

    void addReferenceLine(const PoMessage& message, std::string_view referenceText, int64_t line);
    void warnOfOtherReferences(std::string_view referenceText, int64_t line);
    void addNumber(const PoMessage& message, std::string_view digits, int64_t line);
    std::string_view entryText(uint32_t entry) const;
    std::string_view entryId(uint32_t entry) const;
    void warnOfReplacedText(uint32_t number, uint32_t earlier, uint32_t later, RepeatedWarning& replaced) const;

    std::string_view prefix_;
    const std::string& path_;
    ReadReport& report_;
    bool keepIds_;
    bool anyReferenceLine_ = false;
    int64_t highest_ = -1;
    int64_t highestLine_ = 0;
    std::string texts_;                 // the text of every filling entry, back to back
    std::vector<size_t> textStarts_{0};  // entry i is texts_[textStarts_[i], textStarts_[i + 1])
    std::string ids_;                   // their msgids likewise, when kept
    std::vector<size_t> idStarts_{0};
    std::vector<int64_t> entryLines_;
    std::vector<Fill> fills_;
    std::vector<std::string> oddDigits_;
    std::vector<int64_t> namelessEntryLines_;
    RepeatedWarning otherReferences_;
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

void CatalogueFills::addEntry(const PoMessage& message)
{
    const size_t fillsBefore = fills_.size();
    for (size_t i = 0; i < message.referenceLines.size(); ++i)
        addReferenceLine(message, message.referenceLines[i], message.referenceLineNumbers[i]);
    if (fills_.size() == fillsBefore) {
        // An empty msgid carries no text that could be lost.
        if (!message.id.empty())
            namelessEntryLines_.push_back(message.line);
        return;
    }
    texts_.append(textForRows(message));
    textStarts_.push_back(texts_.size());
    if (keepIds_) {
        ids_.append(message.id);
        idStarts_.push_back(ids_.size());
    }
    entryLines_.push_back(message.line);
}

void CatalogueFills::addReferenceLine(const PoMessage& message, std::string_view referenceText, int64_t line)
{
    if (!isReferenceLineFor(referenceText, prefix_))
        return;
    anyReferenceLine_ = true;
    forEachDigitRun(referenceText, [&](std::string_view digits) { addNumber(message, digits, line); });
    warnOfOtherReferences(referenceText, line);
}

// Every run of digits on a reference line names a string, also one inside
// a reference to another file ("src/menu.c:5", as msgcat writes when it
// merges catalogues of several sources): such a line is read as it always
// was, and the user learns which strings it filled.
void CatalogueFills::warnOfOtherReferences(std::string_view referenceText, int64_t line)
{
    std::string others;
    std::vector<int64_t> numbers;
    size_t at = 0;
    while ((at = referenceText.find_first_not_of(kBlanks, at)) != std::string_view::npos) {
        const size_t end = std::min(referenceText.find_first_of(kBlanks, at), referenceText.size());
        const std::string_view token = referenceText.substr(at, end - at);
        at = end;
        if (token.starts_with(prefix_) || token.find_first_of("0123456789") == std::string_view::npos)
            continue;
        if (!others.empty())
            others += ' ';
        others += token;
        forEachDigitRun(token, [&](std::string_view digits) { numbers.push_back(*CatalogueStringNumber(digits)); });
    }
    if (numbers.empty())
        return;
    Message message;
    if (otherReferences_.nextIsShown())
        //: %1 a reference line's text, %2 the reference form ("guitext:"), %3 string numbers.
        message = Message(numbers.size() == 1
                              ? GHS_TRANSLATE_NOOP("Core", "\"%1\" is not a \"%2\" reference, but every number on a "
                                                           "reference line counts: it filled string %3")
                              : GHS_TRANSLATE_NOOP("Core", "\"%1\" is not a \"%2\" reference, but every number on a "
                                                           "reference line counts: it filled strings %3"),
                          {others, std::string(prefix_), FirstNumbers(numbers)});
    otherReferences_.add(line, std::move(message));
}

void CatalogueFills::reportGaps()
{
    otherReferences_.finish(GHS_TRANSLATE_NOOP("Core", "%1 more reference lines name other files (from here on)"));
    if (!namelessEntryLines_.empty()) {
        const size_t count = namelessEntryLines_.size();
        //: %1 how many entries, %2 the reference form ("guitext:"), %3 line numbers.
        report_.warn(path_, namelessEntryLines_.front(),
                     Message(count == 1 ? GHS_TRANSLATE_NOOP("Core", "1 entry names no string number (\"#: %2N\"), so "
                                                                     "its text fills no row (line %3)")
                                        : GHS_TRANSLATE_NOOP("Core", "%1 entries name no string number (\"#: %2N\"), "
                                                                     "so their texts fill no row (lines %3)"),
                             {std::to_string(count), std::string(prefix_), FirstNumbers(namelessEntryLines_)}));
    }
    if (highest_ < 0)
        return;
    std::vector<bool> named(static_cast<size_t>(highest_) + 1, false);
    for (const Fill& f : fills_)
        named[f.number] = true;
    ReportNumberGaps(report_, path_, named, Namer::Entry, [this] { return highestLine_; });
}

void CatalogueFills::addNumber(const PoMessage& message, std::string_view digits, int64_t line)
{
    const std::optional<int64_t> number = CatalogueStringNumber(digits);
    if (!number)
        throw FormatError(Message(
            GHS_TRANSLATE_NOOP("Core", "Catalogue \"%1\", entry at line %2: string number %3 is above the limit of %4"),
            {path_, std::to_string(message.line), std::string(digits), std::to_string(kMaxCatalogueStringNumber)}));
    if (*number > highest_) {
        highest_ = *number;
        highestLine_ = line;
    }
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

std::string_view CatalogueFills::entryId(uint32_t entry) const
{
    return std::string_view(ids_).substr(idStarts_[entry], idStarts_[entry + 1] - idStarts_[entry]);
}

void CatalogueFills::warnOfReplacedText(uint32_t number, uint32_t earlier, uint32_t later,
                                        RepeatedWarning& replaced) const
{
    if (entryText(earlier) == entryText(later))
        return;
    const int64_t line = entryLines_[later];
    replaced.add(line, Message(GHS_TRANSLATE_NOOP("Core", "string %1 is named by the entry at line %2 and by this "
                                                          "one, with another text; this one's text is kept"),
                               {std::to_string(number), std::to_string(entryLines_[earlier])}));
}

void CatalogueFills::fill(StringTable& table, StringTable* msgids)
{
    constexpr uint32_t kNoEntry = UINT32_MAX;
    std::vector<uint32_t> entryOfNumber(static_cast<size_t>(highest_) + 1, kNoEntry);
    RepeatedWarning replaced(report_, path_);
    // Later fills of a row overwrite earlier ones: the later reference wins.
    for (const Fill& f : fills_) {
        uint32_t& entry = entryOfNumber[f.number];
        if (entry != kNoEntry && entry != f.entry)
            warnOfReplacedText(f.number, entry, f.entry, replaced);
        entry = f.entry;
        const int row = static_cast<int>(f.number) + 1;
        if (f.oddDigits >= 0) {
            table.setNumber(row, oddDigits_[static_cast<size_t>(f.oddDigits)]);
        } else {
            char digits[16];
            const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, f.number);
            table.setNumber(row, std::string_view(digits, static_cast<size_t>(end - digits)));
        }
        table.setText(row, entryText(f.entry));
        if (msgids)
            msgids->setText(row, entryId(f.entry));
    }
    replaced.finish(GHS_TRANSLATE_NOOP("Core", "%1 more strings named again with another text (from here on)"));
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

std::optional<int64_t> CatalogueStringNumber(std::string_view digits)
{
    const size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == std::string_view::npos)
        return 0;
    digits.remove_prefix(firstSignificant);
    if (digits.size() > 9)
        return std::nullopt;
    int64_t value = 0;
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

bool ParsePoIntoTable(StringTable& table, std::string_view bytes, const std::string& path, ReadReport& report,
                      StringTable* msgids)
{
    const std::string prefix = ReferencePrefixFor(path);
    CatalogueFills fills(prefix, path, report, msgids != nullptr);
    bool anyEntry = false;
    std::optional<int> namedCodePage;
    std::string_view namedLanguage;
    const auto visit = [&](PoEntryKind kind, PoMessage&& message) {
        if (kind == PoEntryKind::Header) {
            const std::string_view tag = headerLanguage(message);
            namedCodePage = CodePageForLanguageTag(tag);
            namedLanguage = GameLanguageForTag(tag);
        }
        if (kind != PoEntryKind::Message)
            return;
        anyEntry = true;
        fills.addEntry(message);
    };
    // Told after the others: when nothing is read, the first warning says why.
    ReadReport encoding;
    ParsePoEntries(bytes, path, visit, &encoding);
    const auto reportEncoding = [&] {
        report.warnings.insert(report.warnings.end(), encoding.warnings.begin(), encoding.warnings.end());
    };
    if (!anyEntry) {
        reportEncoding();
        return false;
    }
    fills.reportGaps();
    reportEncoding();
    if (!fills.anyReferenceLine())
        return false;

    StringTable fresh;
    copyTitleRow(table, fresh);
    fresh.setRowCount(fills.rowCount());
    StringTable freshIds;
    if (msgids)
        freshIds.setRowCount(fills.rowCount());
    fills.fill(fresh, msgids ? &freshIds : nullptr);
    fresh.dropTrailingEmptyRows();
    if (msgids) {
        freshIds.setRowCount(fresh.rowCount());
        for (int row = 1; row < fresh.rowCount(); ++row)
            freshIds.setNumber(row, fresh.number(row));
        msgids->swap(freshIds);
    }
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
    return ParsePoIntoTable(table, ReadWholeFile(path), path, report, report.ownSource);
}

}  // namespace ghs
