#pragma once

#include "base/large_memory.h"
#include "formats/read_report.h"
#include "table/string_table.h"

#include <functional>
#include <string>
#include <string_view>

namespace ghs {

// The game strings file (.dat): a bare sequence of strings, each ended by a
// NUL byte, with no header. Bytes after the last NUL are one more string.
// The file does not say how its bytes are encoded; the code page passed in
// (from the file name's language code, or the user's choice) does.

// The number of strings in a file image: its NUL bytes, plus one when the
// image is not empty and does not end with NUL.
size_t CountStrings(std::string_view image);

// Decodes a file image into `table`, one string per row, dropping the empty
// strings at the end. The rows are built aside and replace the table's only
// when the image holds at least one string; otherwise returns false and the
// table is untouched. Throws UnsupportedCodePage first when `codePage`
// cannot be converted.
bool ParseDatImage(StringTable& table, std::string_view image, int codePage);

// The file image of `table`: every row's text encoded and cut at its first
// NUL byte, then a NUL; one more NUL when the last text is not empty. A
// table without strings gives an empty image.
std::string BuildDatImage(const StringTable& table, int codePage);

// Reads `path` into `table` as ParseDatImage does. Throws FileError, with the
// table untouched, when the file cannot be read; returns false, with the
// table untouched, for an empty file.
bool LoadDatFile(StringTable& table, const std::string& path, int codePage, ReadReport& report);

// Replaces `path` with the image of `table`, atomically: on any failure the
// old file stays as it was and FileError names the file and the reason.
void SaveDatFile(const StringTable& table, const std::string& path, int codePage);

// The image of `table` as BuildDatImage makes it, with `encoded` told of
// each non-empty text just after it was encoded, while it is still in the
// cache: its row, its text, and whether the encoder proved that it comes
// back whole. A save's faithfulness check rides on this pass.
using EncodedText = std::function<void(int row, std::string_view text, bool comesBack)>;
ByteBuffer BuildDatImage(const StringTable& table, int codePage, const EncodedText& encoded);

}  // namespace ghs
