// Level script import under every supported code page: string 0 empty,
// then one non-empty message per row.
#include "fuzz_check.h"
#include "script/script_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const int codePage = fuzz::pickCodePage(data);
    const ghs::StringTable table = ghs::ParseScriptImage(std::string(data), codePage);
    FUZZ_CHECK(table.stringCount() >= 1);
    FUZZ_CHECK(table.text(1).empty());
    for (int r = 2; r < table.rowCount(); ++r)
        FUZZ_CHECK(!table.text(r).empty());
    return 0;
}
