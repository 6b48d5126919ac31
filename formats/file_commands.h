#pragma once

#include "formats/read_report.h"
#include "table/string_table.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

// Every reader and every writer has one of these two shapes, so that one
// table of formats can drive Open, Reload, Save and the converter. A reader
// fills `table` (built aside by the caller, who keeps its own table until
// the reader returns) and returns false, with `table` untouched, when the
// file holds nothing to show; errors are thrown as ghs::Error. Formats that
// do not depend on a code page ignore it.
using FileReader = bool (*)(StringTable& table, const std::string& path, int codePage, ReadReport& report);
using FileWriter = void (*)(const StringTable& table, const std::string& path, int codePage);

// One entry of a file dialog's filter: a caption and the name patterns it
// offers, separated by ';' ("*.po;*.pot"). The captions are the English
// texts the window translates.
struct DialogEntry {
    std::string_view caption;
    std::string_view patterns;
};

// The file dialogs whose filters the format table gives.
enum class FileDialog { Open, SaveAs };

// One file format, keyed by its extension.
struct FileFormat {
    std::string_view extension;
    std::span<const DialogEntry> openEntries;  // what the Open dialog lists for it
    std::span<const DialogEntry> saveEntries;  // what the Save As dialog lists for it
    FileReader open;           // null: Open refuses the extension
    FileReader reload;         // null: Reload reads nothing
    FileWriter save;           // null: no writer takes the extension
    bool codePageFromName;     // Open first sets the code page from the file's language code
    bool savedFileIsCurrent;   // false for an export: after it there is no current file
};

// The format the lower-cased extension of `path` selects, or null.
const FileFormat* FindFileFormat(std::string_view path);

// Loads `path` as Open (and a file drop or a command-line file) does: the
// lower-cased extension picks the reader (.dat, .txt, .po, .pot); for .dat,
// .po and .pot the file name's language code first sets `codePage`, which
// stays set even when the reader then fails; a file whose name holds no
// code but whose content names one (a catalogue's Language header) sets it
// from the content after a successful read.
// Returns false, with the table untouched, when no reader takes the
// extension or the reader found nothing to show. Errors (unreadable file,
// unsupported code page, impossible catalogue, a file whose table does not
// fit in the memory left or in a table) are thrown as ghs::Error naming the
// file, with the table untouched. Warnings go to `report`.
bool LoadFile(StringTable& table, int& codePage, const std::string& path, ReadReport& report);

// Reads `path` again as Reload does: .dat, .txt, .csv, .po and .pot, under
// the code page as it stands. Returns false when nothing was read.
bool ReloadFile(StringTable& table, int codePage, const std::string& path, ReadReport& report);

// Reads `path` as the converter does: as Open reads it, or as Reload reads
// it when Open refuses the extension (a .csv file).
bool ConvertFile(StringTable& table, int& codePage, const std::string& path, ReadReport& report);

// Writes the table in the format the lower-cased extension picks (.dat,
// .txt, .csv, .pot) and returns the current file name that follows: the
// path, or empty after a template export. An extension no writer takes
// throws UnknownExtension naming the ones it takes, and writes nothing; a
// file image that does not fit in the memory left throws FileError.
std::string SaveFile(const StringTable& table, int codePage, const std::string& path);

// Throws the UnknownExtension that SaveFile would throw for `path`, so that
// a caller can refuse a target before it reads or asks anything.
void RequireSavableExtension(const std::string& path);
// Throws UnknownExtension unless ConvertFile reads `path`'s extension.
void RequireConvertibleExtension(const std::string& path);

// Whether `path` names a game strings file (.dat), the one format written
// under a code page, and so the one whose save may lose characters.
bool WritesGameStrings(std::string_view path);

// Whether Save writes the table back to `path` itself: a writer takes its
// extension and the written file stays the current one. A catalogue is
// never written back under its own name, so Save asks for a new one.
bool SavesBackInPlace(const std::string& path);

// The extensions that Open, Reload, Save As and the converter take, in the
// order the dialogs list them.
std::vector<std::string> LoadableExtensions();
std::vector<std::string> SavableExtensions();
std::vector<std::string> ConvertibleExtensions();
// Those that only Reload reads (Open refuses them).
std::vector<std::string> ReloadOnlyExtensions();

// The filter of `dialog`, "Caption|patterns|Caption|patterns", from the
// entries of the formats in the table's order.
std::string DialogFilter(FileDialog dialog);
// The filter of the Import from Script dialog: level scripts.
std::string ScriptImportFilter();

// "a, b, c" from a list of extensions.
std::string JoinedExtensions(const std::vector<std::string>& extensions, std::string_view separator = ", ");

}  // namespace ghs
