#pragma once

#include "formats/read_report.h"
#include "table/string_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ghs {

// Reading a filled-in catalogue (or a template) back into the string table:
// each entry's translation goes to the rows its reference lines name.

// The largest string number a catalogue may name: a table of ten million
// strings is far beyond any game file, and a larger number is a typo or a
// damaged file rather than a row to create.
inline constexpr int64_t kMaxCatalogueStringNumber = 10'000'000;

// The string number that decimal `digits` name (leading zeros allowed), or
// nothing when it exceeds kMaxCatalogueStringNumber, however many digits.
std::optional<int64_t> CatalogueStringNumber(std::string_view digits);

// The reference prefix a catalogue's file name selects: "speech:" or
// "landview:" when the name (without directory) up to its first "_" is
// exactly "speech" or "landview", else "guitext:".
std::string ReferencePrefixFor(std::string_view path);

// Fills `table` from the catalogue in `bytes` (read from `path`, whose name
// selects the reference prefix). Each entry's string numbers come from its
// own reference lines (lines beginning "#:" that contain the prefix): every
// run of digits on such a line names one string; column 0 of its row gets
// the digits as written, column 1 the text, as msgfmt would compile it: the
// msgstr (msgstr[0] of a plural entry), or the msgid when the msgstr is
// empty or the entry is marked fuzzy. An entry with an empty msgid keeps
// its rows empty whatever its msgstr says. A later reference to the same
// row wins. The table grows to the highest string named; rows no reference
// names stay empty, and empty rows at the end are dropped. Obsolete entries
// fill nothing; the header is the entry with an empty msgid and no
// reference.
//
// `report` gets warnings (FILE:LINE) for: the entries whose references name
// no string (how many, the first lines); the strings below the highest
// named that no entry names (how many, the first numbers); a highest
// number far beyond the strings given; a reference line that also names
// another file ("#: src/menu.c:5 guitext:1"), whose digits count all the
// same, with the strings they filled; a string that a later entry names
// with another text (both lines; the later text is kept); text that is not
// UTF-8 after decoding (kept byte for byte). It also gets the code page of
// the language the header's Language field names, if it is one of the
// game's.
//
// With `msgids`, that table is replaced by one of the same rows whose
// string n is the msgid of the entry that filled string n (the source text
// the catalogue carries), empty where no entry filled it: what a count of
// translated strings compares against when no other source is at hand.
//
// Returns false, leaving the table untouched, when the catalogue has no
// entries or no reference line for the prefix. Throws FormatError, with the
// table untouched, for a malformed catalogue, a charset it cannot read or a
// string number above kMaxCatalogueStringNumber. The table's title row is
// kept.
bool ParsePoIntoTable(StringTable& table, std::string_view bytes, const std::string& path, ReadReport& report,
                      StringTable* msgids = nullptr);
bool ParsePoIntoTable(StringTable& table, std::string_view bytes, const std::string& path);

// Reads `path` and parses it with ParsePoIntoTable; the catalogue names its
// own charset, so the code page passed in plays no part. Fills
// `report.ownSource`, when set, with the msgids. Throws FileError.
bool LoadPOFile(StringTable& table, const std::string& path, int codePage, ReadReport& report);


}  // namespace ghs
