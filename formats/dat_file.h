#pragma once

#include "formats/read_report.h"
#include "formats/unfaithful_strings.h"
#include "table/string_table.h"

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

// SaveDatFile with the faithfulness check in the same pass over the
// strings: each text is checked (FaithfulTextCheck) just after it is
// encoded, and the strings that would not come back are counted and the
// first `limit` listed, as FindUnfaithfulStrings does. The file is written
// only when there are none, or when `writeLossy`.
UnfaithfulStrings SaveDatFileChecked(const StringTable& table, const std::string& path, int codePage, bool writeLossy,
                                     size_t limit);

}  // namespace ghs
