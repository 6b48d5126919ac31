// Plain text reader: every line becomes a string, and a written table reads
// back unchanged.
#include "formats/text_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string data(reinterpret_cast<const char*>(bytes), size);
    const ghs::StringTable table = ghs::ParseTextImage(data);
    for (int r = 1; r < table.rowCount(); ++r) {
        const std::string_view line = table.text(r);
        FUZZ_CHECK(line.find('\n') == std::string_view::npos && line.find('\r') == std::string_view::npos);
    }
    const std::string written = ghs::BuildTextImage(table);
    // A first line that itself starts with the bytes of a byte-order mark is
    // taken for one on the second read, as any text editor would.
    const std::string_view first = table.stringCount() > 0 ? table.text(1) : std::string_view();
    const bool startsWithMark =
        first.starts_with("\xEF\xBB\xBF") || first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF");
    if (!startsWithMark)
        FUZZ_CHECK(ghs::ParseTextImage(written) == table);
    return 0;
}
