#pragma once

#include "formats/line_reader.h"
#include "formats/read_report.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ghs {

// Whether every byte sequence of `text` is UTF-8.
bool IsUtf8(std::string_view text);

// The 1-based line of `text` (lines as LineReader ends them) that holds the
// first byte sequence that is not UTF-8, or 0 when all of it is UTF-8.
int64_t FirstLineNotUtf8(std::string_view text);

// Text and CSV files are read byte for byte: one that is not UTF-8 (saved
// in a spreadsheet's ANSI encoding, say) still loads, and `report` gets a
// warning naming its first such line and asking for UTF-8. Text that came
// from UTF-16 is UTF-8 by then.
void WarnIfNotUtf8(const DecodedText& decoded, const std::string& path, ReadReport& report);

}  // namespace ghs
