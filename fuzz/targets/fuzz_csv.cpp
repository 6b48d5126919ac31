// CSV reader: a table read from any bytes and written again reads back to
// the same table.
#include "base/errors.h"
#include "formats/csv_file.h"
#include "fuzz_check.h"

constexpr int kMostRowsWorthRereading = 100'000;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string data(reinterpret_cast<const char*>(bytes), size);
    ghs::StringTable table;
    try {
        table = ghs::ParseCsvImage(data);
    } catch (const ghs::FormatError&) {
        return 0;  // refused: one column, an unclosed quote, a record without a number ...
    }
    // A record numbered in the millions sizes the table to that row, as it
    // should; writing and reading millions of empty rows back would only
    // slow the search down.
    if (table.stringCount() > kMostRowsWorthRereading)
        return 0;
    const std::string written = ghs::BuildCsvImage(table);
    // Written bytes that look like a byte-order mark or like UTF-16 (a zero
    // byte among the first two) are taken for them on the second read.
    const std::string title = table.cell(0, 0);
    const bool looksMarked = title.starts_with("\xEF\xBB\xBF") || title.starts_with("\xFF\xFE") ||
                             title.starts_with("\xFE\xFF") ||
                             (written.size() > 0 && written[0] == '\0') || (written.size() > 1 && written[1] == '\0');
    if (!looksMarked)
        FUZZ_CHECK(ghs::ParseCsvImage(written) == table);
    return 0;
}
