// Game strings file reader and writer under every supported code page: a
// file read and written reads back to a table that is written the same way
// again (what one round trip loses, the next one keeps), and any bytes
// written as UTF-8 strings under 65001 read back byte for byte.
#include "encoding/codepage.h"
#include "formats/dat_file.h"
#include "fuzz_check.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The bytes a read-then-write promises when every string decodes and
// encodes back unchanged: the strings as they were, trailing empty strings
// dropped, one more NUL after a non-empty last string.
std::string canonicalDat(std::string_view image)
{
    size_t end = image.size();
    while (end > 0 && image[end - 1] == '\0')
        --end;
    if (end == 0)
        return {};
    return std::string(image.substr(0, end)) + std::string(2, '\0');
}

std::vector<std::string> textsOf(const ghs::StringTable& table)
{
    std::vector<std::string> texts;
    for (int r = 1; r < table.rowCount(); ++r)
        texts.emplace_back(table.text(r));
    return texts;
}

// ISO 2022 (Japanese, Korean) and HZ switch between character sets with
// escape sequences.
bool usesShiftStates(int codePage)
{
    constexpr int kShiftStatePages[] = {50220, 50221, 50222, 50225, 50227, 50229, 52936};
    return std::find(std::begin(kShiftStatePages), std::end(kShiftStatePages), codePage) != std::end(kShiftStatePages);
}

void checkReadWriteRead(std::string_view data, int codePage)
{
    ghs::StringTable table;
    table.setRowCount(4);
    table.setText(2, "kept");
    const ghs::StringTable before = table;
    const bool loaded = ghs::ParseDatImage(table, data, codePage);
    FUZZ_CHECK(loaded == !data.empty());
    if (!loaded) {
        FUZZ_CHECK(table == before);
        return;
    }
    FUZZ_CHECK(static_cast<size_t>(table.stringCount()) <= ghs::CountStrings(data));
    for (int r = 1; r < table.rowCount(); ++r)
        FUZZ_CHECK(table.number(r) == std::to_string(r - 1));
    FUZZ_CHECK(table.stringCount() == 0 || !table.text(table.rowCount() - 1).empty());

    const std::string written = ghs::BuildDatImage(table, codePage);
    // Raw bytes pass unchanged under UTF-8 and the Cyrillic glyph set, and
    // code page 850 defines all 256 bytes: the file comes back as promised.
    if (codePage == 65001 || codePage == 0 || codePage == -1 || codePage == 850)
        FUZZ_CHECK(written == canonicalDat(data));

    ghs::StringTable reread;
    if (!ghs::ParseDatImage(reread, written, codePage)) {
        FUZZ_CHECK(written.empty() && table.stringCount() == 0);
        return;
    }
    FUZZ_CHECK(reread.stringCount() <= table.stringCount());
    const std::string rewritten = ghs::BuildDatImage(reread, codePage);
    // Pages with shift states may place their escapes differently from one
    // write to the next; what they write must still read back the same.
    if (!usesShiftStates(codePage)) {
        FUZZ_CHECK(rewritten == written);
        return;
    }
    ghs::StringTable again;
    ghs::ParseDatImage(again, rewritten, codePage);
    FUZZ_CHECK(textsOf(again) == textsOf(reread));
}

// Strings of any bytes but NUL, as the editor may hold them after an edit
// or a text import, written under 65001 and read back unchanged.
void checkUtf8RoundTrip(std::string_view data)
{
    ghs::StringTable table;
    size_t start = 0;
    for (size_t end; (end = data.find('\0', start)) != std::string_view::npos; start = end + 1)
        table.appendRow(data.substr(start, end - start));
    table.appendRow(data.substr(start));
    std::vector<std::string> expected = textsOf(table);
    while (!expected.empty() && expected.back().empty())
        expected.pop_back();

    const std::string written = ghs::BuildDatImage(table, 65001);
    ghs::StringTable back;
    if (ghs::ParseDatImage(back, written, 65001))
        FUZZ_CHECK(textsOf(back) == expected);
    else
        FUZZ_CHECK(written.empty() && table.stringCount() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::string_view data(reinterpret_cast<const char*>(bytes), size);
    checkUtf8RoundTrip(data);
    const int codePage = fuzz::pickCodePage(data);
    checkReadWriteRead(data, codePage);
    return 0;
}
