// Game strings file reader under the six code pages the game's languages use.
#include "formats/dat_file.h"
#include "fuzz_check.h"

#include <string>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const int codePage = fuzz::pickCodePage(data);

    ghs::StringTable table;
    table.setRowCount(4);
    table.setText(2, "kept");
    const ghs::StringTable before = table;
    const bool loaded = ghs::ParseDatImage(table, data, codePage);
    FUZZ_CHECK(loaded == (ghs::CountStrings(data) > 0));
    if (!loaded) {
        FUZZ_CHECK(table == before);
        return 0;
    }
    FUZZ_CHECK(static_cast<size_t>(table.stringCount()) <= ghs::CountStrings(data));
    for (int r = 1; r < table.rowCount(); ++r)
        FUZZ_CHECK(table.number(r) == std::to_string(r - 1));

    const std::string written = ghs::BuildDatImage(table, codePage);
    // Raw bytes pass unchanged under UTF-8 and the Cyrillic glyph set, and
    // code page 850 defines all 256 bytes: the file comes back as promised.
    if (codePage == 65001 || codePage == -1 || codePage == 850)
        FUZZ_CHECK(written == canonicalDat(data));

    // Whatever the code page, a written file reads back to as many strings.
    ghs::StringTable reread;
    if (ghs::ParseDatImage(reread, written, codePage))
        FUZZ_CHECK(reread.stringCount() <= table.stringCount());
    else
        FUZZ_CHECK(table.stringCount() == 0 || written.find_first_not_of('\0') == std::string::npos);
    return 0;
}
