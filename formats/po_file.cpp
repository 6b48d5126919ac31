#include "formats/po_file.h"

#include "base/errors.h"
#include "base/paths.h"
#include "formats/file_io.h"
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

std::string ReferencePrefixFor(std::string_view path)
{
    const std::string name = FileNameOf(path);
    const std::string_view stem = std::string_view(name).substr(0, name.find('_'));
    for (const PrefixForName& entry : kPrefixesByName)
        if (stem == entry.nameStem)
            return std::string(entry.prefix);
    return std::string(kTemplateReferencePrefix);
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

bool LoadPOFile(StringTable& table, const std::string& path, int, ReadReport&)
{
    return ParsePoIntoTable(table, ReadWholeFile(path), path);
}

}  // namespace ghs
