#pragma once

#include "table/string_table.h"

#include <string>
#include <vector>

namespace ghs {

// Loads `path` as Open (and a file drop or a command-line file) does: the
// lower-cased extension picks the reader (.dat, .txt, .po, .pot); for .dat,
// .po and .pot the file name's language code first sets `codePage`, which
// stays set even when the reader then fails.
// Returns false, with the table untouched, when no reader takes the
// extension or the reader found nothing to show. Errors (unreadable file,
// unsupported code page, impossible catalogue) are thrown as ghs::Error
// with the table untouched.
bool LoadFile(StringTable& table, int& codePage, const std::string& path);

// Reads `path` again as Reload does: .dat, .txt, .csv, .po and .pot, under
// the code page as it stands. Returns false when nothing was read.
bool ReloadFile(StringTable& table, int codePage, const std::string& path);

// Writes the table in the format the lower-cased extension picks (.dat,
// .txt, .csv, .pot) and returns the current file name that follows: the
// path, or empty after a template export. An extension no writer takes
// throws UnknownExtension naming the ones it takes, and writes nothing.
std::string SaveFile(const StringTable& table, int codePage, const std::string& path);

// Throws the UnknownExtension that SaveFile would throw for `path`, so that
// a caller can refuse a target before it reads anything.
void RequireSavableExtension(const std::string& path);

// The extensions that Open, Reload and Save As take, in the order the
// dialogs list them.
std::vector<std::string> LoadableExtensions();
std::vector<std::string> ReloadableExtensions();
std::vector<std::string> SavableExtensions();

}  // namespace ghs
