// Gettext catalogue reader and the table it fills: never a row outside the
// table it reports, never a number past the row limit.
#include "base/errors.h"
#include "formats/po_catalogue.h"
#include "formats/po_file.h"
#include "formats/pot_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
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
        return 0;
    }
    if (!loaded) {
        FUZZ_CHECK(table == before);
        return 0;
    }
    FUZZ_CHECK(table.rowCount() <= 10000002);
    FUZZ_CHECK(table.stringCount() == 0 || !table.text(table.rowCount() - 1).empty());
    return 0;
}
