#include "formats/pot_file.h"

#include "formats/errors.h"
#include "formats/file_io.h"
#include "formats/po_catalogue.h"

#include <charconv>
#include <ctime>
#include <optional>
#include <unordered_map>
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
    size_t at = 0;
    while (at < text.size()) {
        const size_t special = text.find_first_of("\\\"\r\n", at);
        if (special == std::string_view::npos) {
            out.append(text.substr(at));
            return;
        }
        out.append(text.substr(at, special - at));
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
    std::unordered_map<std::string_view, int> entryOfText;
    entryOfText.reserve(static_cast<size_t>(strings));
    for (int row = 1; row <= strings; ++row) {
        const auto [it, isNew] = entryOfText.try_emplace(table.text(row), static_cast<int>(entries.firstRows.size()));
        if (isNew) {
            entries.firstRows.push_back(row);
            lastRows.push_back(row);
            continue;
        }
        int& lastRow = lastRows[static_cast<size_t>(it->second)];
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

// Calls `visit(message, digits, number)` for every string number that a
// live entry's reference lines name, in file order. Throws FormatError for
// a number above the limit. Returns whether any reference line had the prefix.
template <typename Visit>
bool forEachReference(const PoCatalogue& catalogue, std::string_view prefix, const std::string& path, Visit visit)
{
    bool anyReferenceLine = false;
    for (const PoMessage& message : catalogue.messages) {
        for (const std::string& referenceText : message.referenceLines) {
            if (!isReferenceLineFor(referenceText, prefix))
                continue;
            anyReferenceLine = true;
            forEachDigitRun(referenceText, [&](std::string_view digits) {
                const std::optional<long> number = stringNumberOf(digits);
                if (!number)
                    throw FormatError("Catalogue \"" + path + "\", entry at line " + std::to_string(message.line) +
                                      ": string number " + std::string(digits) + " is above the limit of " +
                                      std::to_string(kMaxCatalogueStringNumber));
                visit(message, digits, *number);
            });
        }
    }
    return anyReferenceLine;
}

const std::string& textForRows(const PoMessage& message)
{
    return message.translation().empty() ? message.id : message.translation();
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
    const PoCatalogue catalogue = ParsePoCatalogue(bytes, path);
    if (catalogue.messages.empty())
        return false;
    const std::string prefix = ReferencePrefixFor(path);
    long highest = -1;
    const bool anyReferenceLine = forEachReference(
        catalogue, prefix, path, [&](const PoMessage&, std::string_view, long number) { highest = std::max(highest, number); });
    if (!anyReferenceLine)
        return false;

    StringTable fresh;
    copyTitleRow(table, fresh);
    fresh.setRowCount(static_cast<int>(highest) + 2);
    forEachReference(catalogue, prefix, path, [&](const PoMessage& message, std::string_view digits, long number) {
        const int row = static_cast<int>(number) + 1;
        fresh.setNumber(row, digits);
        fresh.setText(row, textForRows(message));
    });
    fresh.dropTrailingEmptyRows();
    table.swap(fresh);
    return true;
}

bool LoadPOFile(StringTable& table, const std::string& path)
{
    return ParsePoIntoTable(table, ReadWholeFile(path), path);
}

}  // namespace ghs
