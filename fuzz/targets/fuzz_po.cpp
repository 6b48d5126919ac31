// Gettext catalogue reader and the template writer. Any bytes as a
// catalogue: an error leaves the table untouched, a load never ends on an
// empty row. The same bytes as a table of strings (split at NUL): its
// template, read back as a catalogue, gives every string on its own row.
#include "base/errors.h"
#include "formats/po_catalogue.h"
#include "formats/po_file.h"
#include "formats/pot_file.h"
#include "fuzz_check.h"

#include <string>
#include <vector>

namespace {

// A template carries every line break as "\n", which reads back as CR LF.
std::string withCrLf(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            out += text[i];
            continue;
        }
        out += "\r\n";
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return out;
}

std::vector<std::string> split(std::string_view data)
{
    std::vector<std::string> strings;
    size_t start = 0;
    for (size_t end; (end = data.find('\0', start)) != std::string_view::npos; start = end + 1)
        strings.emplace_back(data.substr(start, end - start));
    strings.emplace_back(data.substr(start));
    return strings;
}

void checkAnyCatalogue(std::string_view data)
{
    try {
        (void)ghs::ParsePoCatalogue(data, "fuzz.po");
    } catch (const ghs::Error&) {
    }
    ghs::StringTable table;
    table.setRowCount(3);
    table.setText(1, "kept");
    const ghs::StringTable before = table;
    bool loaded = false;
    try {
        loaded = ghs::ParsePoIntoTable(table, data, "text_fuzz.po");
    } catch (const ghs::Error&) {
        FUZZ_CHECK(table == before);
        return;
    }
    if (!loaded) {
        FUZZ_CHECK(table == before);
        return;
    }
    FUZZ_CHECK(table.stringCount() == 0 || !table.text(table.rowCount() - 1).empty());
    FUZZ_CHECK(table.cell(1, 0) == before.cell(1, 0));
}

void checkTemplateRoundTrip(std::string_view data)
{
    const std::vector<std::string> strings = split(data);
    ghs::StringTable table;
    for (const std::string& text : strings)
        table.appendRow(text);
    std::vector<std::string> expected;
    for (const std::string& text : strings)
        expected.push_back(withCrLf(text));
    while (!expected.empty() && expected.back().empty())
        expected.pop_back();

    const std::string image = ghs::BuildPotImage(table, "2026-12-17 14:08+0100");
    ghs::StringTable back;
    const bool loaded = ghs::ParsePoIntoTable(back, image, "text_fuzz.pot");
    FUZZ_CHECK(loaded);
    std::vector<std::string> rows;
    for (int r = 1; r < back.rowCount(); ++r) {
        FUZZ_CHECK(back.number(r) == std::to_string(r - 1));
        rows.emplace_back(back.text(r));
    }
    FUZZ_CHECK(rows == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    checkAnyCatalogue(data);
    checkTemplateRoundTrip(data);
    return 0;
}
