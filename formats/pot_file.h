#pragma once

#include "table/string_table.h"

#include <string>
#include <string_view>

namespace ghs {

// The reference prefix of every template entry: "guitext:N".
inline constexpr std::string_view kTemplateReferencePrefix = "guitext:";

// The translation template of the table, byte for byte: the ten header
// lines (creationDate on the POT-Creation-Date line, e.g.
// "2026-12-17 14:08+0100"), then one entry per distinct text in the order
// of the row where it first occurs, each listing every row that holds it
// as "guitext:N". UTF-8, CR LF line ends, and one more LF after the header
// and after every entry except that of the last row, so that gettext tools
// see one empty line between entries.
std::string BuildPotImage(const StringTable& table, const std::string& creationDate);

// Writes BuildPotImage to `path`, dated from the local clock, replacing the
// file atomically; the template is UTF-8 whatever the code page. Throws
// FileError, or FormatError naming the first string that is not UTF-8
// (nothing is written then).
void SavePOTFile(const StringTable& table, const std::string& path, int codePage);

// The local time as gettext tools write it: "2026-12-17 14:08+0100".
std::string CurrentPotDate();

}  // namespace ghs
