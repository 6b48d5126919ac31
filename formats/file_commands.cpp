/*
 * Picks the reader or writer for a path by looking up its extension in one table, then runs it and
 * turns some failures into errors that name the file. Opening, reloading, converting and saving
 * each find their row first, and the extension lists and the open and save filters are built from
 * the same rows, so a changed row shows in all of them. Opening and converting may also change the
 * caller's code page, from the file name or from what the content names. Unknown extensions make
 * opening and reloading return false, while converting and saving throw.
 */
#include "formats/file_commands.h"

#include "base/errors.h"
#include "base/paths.h"
#include "encoding/codepage.h"
#include "formats/csv_file.h"
#include "formats/dat_file.h"
#include "formats/file_io.h"
#include "formats/po_file.h"
#include "formats/pot_file.h"
#include "formats/text_file.h"

#include <utility>

namespace ghs {
namespace {

// The dialogs' entries: the game's kinds of strings file by name, then every
// file a format reads or writes by its extension.
constexpr DialogEntry kOpenDat[] = {
    {"GUI strings files", "gtext_*.dat"},
    {"Text strings files", "text_*.dat"},
    {"Map strings files", "map*.*.dat"},
    {"Original strings files", "text.dat"},
    {"The Undervaults strings files", "uv1text.dat"},
    {"All dat files", "*.dat"},
};
constexpr DialogEntry kSaveDat[] = {{"GH strings file", "*.dat"}};
constexpr DialogEntry kOpenTxt[] = {{"Text files", "*.txt"}};
constexpr DialogEntry kSaveTxt[] = {{"Text file", "*.txt"}};
// A catalogue and a template share one entry.
constexpr DialogEntry kOpenCatalogues[] = {{"Portable Object files", "*.po;*.pot"}};
constexpr DialogEntry kSavePot[] = {{"POT Translation Template", "*.pot"}};
constexpr DialogEntry kSaveCsv[] = {{"CSV file", "*.csv"}};
constexpr DialogEntry kImportScript[] = {{"Level Script", "map*.txt"}};

// In the order the dialogs list them. A CSV file comes back only through
// Reload, and a catalogue is never written back under its own name.
constexpr FileFormat kFileFormats[] = {
    {".dat", kOpenDat, kSaveDat, LoadDatFile, LoadDatFile, SaveDatFile, true, true},
    {".txt", kOpenTxt, kSaveTxt, LoadTextFile, LoadTextFile, SaveTextFile, false, true},
    {".po", kOpenCatalogues, {}, LoadPOFile, LoadPOFile, nullptr, true, false},
    {".pot", {}, kSavePot, LoadPOFile, LoadPOFile, SavePOTFile, true, false},
    {".csv", {}, kSaveCsv, nullptr, LoadCsvFile, SaveCsvFile, false, true},
};

// Appends each entry as "caption|patterns", so kSaveTxt followed by kSaveCsv gives "Text
// file|*.txt|CSV file|*.csv". The extra bar is written only when the filter already holds text, so
// a format without entries leaves no stray bar.
std::string joinedFilter(std::string filter, std::span<const DialogEntry> entries)
{
    for (const DialogEntry& entry : entries) {
        if (!filter.empty())
            filter += '|';
        filter.append(entry.caption).append("|").append(entry.patterns);
    }
    return filter;
}

// Open's reader wins when a format has both; ".csv" has only Reload's, so converting uses that
// one. Null means the format cannot be read at all, which RequireConvertibleExtension tests for.
FileReader convertingReader(const FileFormat& format)
{
    return format.open ? format.open : format.reload;
}

// The result keeps the order of kFileFormats, which is also the order users see in the refusal
// messages.
template <typename Takes>
std::vector<std::string> extensionsWhere(Takes takes)
{
    std::vector<std::string> extensions;
    for (const FileFormat& format : kFileFormats)
        if (takes(format))
            extensions.emplace_back(format.extension);
    return extensions;
}

// "Unable to save "PATH": no format is written with the extension ".xyz"
// (extensions taken: .dat, ...)".
struct Refusal {
    const char* noExtension;       // %1 the path, %2 the extensions taken
    const char* unknownExtension;  // %1 the path, %2 the extension, %3 the extensions taken
};
constexpr Refusal kSaveRefusal{
    GHS_TRANSLATE_NOOP("Core", "Unable to save \"%1\": the file name has no extension (extensions taken: %2)"),
    GHS_TRANSLATE_NOOP("Core", "Unable to save \"%1\": no format is written with the extension \"%2\" (extensions "
                               "taken: %3)")};
constexpr Refusal kReadRefusal{
    GHS_TRANSLATE_NOOP("Core", "Unable to read \"%1\": the file name has no extension (extensions read: %2)"),
    GHS_TRANSLATE_NOOP("Core", "Unable to read \"%1\": no format is read with the extension \"%2\" (extensions "
                               "read: %3)")};

// Call it only once the path is known to be refused: it always throws, and looks at the extension
// just to choose between the two messages.
[[noreturn]] void refuseExtension(const std::string& path, const Refusal& refusal,
                                  const std::vector<std::string>& taken)
{
    const std::string extension = LowerExtensionOf(path);
    if (extension.empty())
        throw UnknownExtension(Message(refusal.noExtension, {path, JoinedExtensions(taken)}));
    throw UnknownExtension(Message(refusal.unknownExtension, {path, extension, JoinedExtensions(taken)}));
}

// Runs `read` for `format`, taking the code page from the file name first
// and, when the name holds none, from what the content names.
bool readWithNamedCodePage(const FileFormat& format, FileReader read, StringTable& table, int& codePage,
                           const std::string& path, ReadReport& report)
{
    // Captures by reference, so the reader gets the code page as it stands when this runs, after
    // GetCodePage below has had its say.
    const auto readWithin = [&] {
        return ReadingWithinLimits(path, [&] { return read(table, path, codePage, report); });
    };
    if (!format.codePageFromName)
        return readWithin();
    const bool nameHoldsCode = CodePageForFileName(path).has_value();
    GetCodePage(path, codePage);
    const bool loaded = readWithin();
    // What the content names counts only after a successful load, and never over a code in the
    // file name.
    if (loaded && !nameHoldsCode && report.namedCodePage)
        codePage = *report.namedCodePage;
    return loaded;
}

}  // namespace

// The result points into the constant table, so it stays valid and must not be freed. Null means
// no row has this extension.
const FileFormat* FindFileFormat(std::string_view path)
{
    const std::string extension = LowerExtensionOf(path);
    for (const FileFormat& format : kFileFormats)
        if (format.extension == extension)
            return &format;
    return nullptr;
}

// A ".csv" path returns false here, before the table or the code page is touched, because its row
// has no open reader. The reader's own false, as for an empty ".dat" file, looks the same to the
// caller.
bool LoadFile(StringTable& table, int& codePage, const std::string& path, ReadReport& report)
{
    const FileFormat* format = FindFileFormat(path);
    if (!format || !format->open)
        return false;
    return readWithNamedCodePage(*format, format->open, table, codePage, path, report);
}

// The code page is taken by value and used as given: neither the file name nor the content
// overrides it.
bool ReloadFile(StringTable& table, int codePage, const std::string& path, ReadReport& report)
{
    const FileFormat* format = FindFileFormat(path);
    if (!format || !format->reload)
        return false;
    return ReadingWithinLimits(path, [&] { return format->reload(table, path, codePage, report); });
}

bool ConvertFile(StringTable& table, int& codePage, const std::string& path, ReadReport& report)
{
    // Throws when no row or no reader fits, which is why the next line can dereference the lookup
    // without a null check.
    RequireConvertibleExtension(path);
    const FileFormat& format = *FindFileFormat(path);
    return readWithNamedCodePage(format, convertingReader(format), table, codePage, path, report);
}

// Having a row is not enough: ".po" is read but has no writer, so it is refused like an unknown
// extension.
void RequireSavableExtension(const std::string& path)
{
    const FileFormat* format = FindFileFormat(path);
    if (!format || !format->save)
        refuseExtension(path, kSaveRefusal, SavableExtensions());
}

void RequireConvertibleExtension(const std::string& path)
{
    const FileFormat* format = FindFileFormat(path);
    if (!format || !convertingReader(*format))
        refuseExtension(path, kReadRefusal, ConvertibleExtensions());
}

// Returns the path when the saved file now stands for the table, as for ".dat", ".txt" and ".csv",
// and an empty string for ".pot", which is only an export.
std::string SaveFile(const StringTable& table, int codePage, const std::string& path)
{
    RequireSavableExtension(path);
    const FileFormat* format = FindFileFormat(path);
    try {
        format->save(table, path, codePage);
    } catch (const std::bad_alloc&) {
        // Only running out of memory is reworded, so that the message names the file; other
        // exceptions from the writer pass through unchanged.
        throw FileError(Message(GHS_TRANSLATE_NOOP("Core", "Not enough memory to write file \"%1\""), {path}));
    }
    return format->savedFileIsCurrent ? path : std::string();
}

bool WritesGameStrings(std::string_view path)
{
    return LowerExtensionOf(path) == ".dat";
}

// False for ".po", which has no writer, and for ".pot", whose saved file does not become the
// current one.
bool SavesBackInPlace(const std::string& path)
{
    const FileFormat* format = FindFileFormat(path);
    return format && format->save && format->savedFileIsCurrent;
}

std::vector<std::string> LoadableExtensions()
{
    return extensionsWhere([](const FileFormat& f) { return f.open != nullptr; });
}

std::vector<std::string> SavableExtensions()
{
    return extensionsWhere([](const FileFormat& f) { return f.save != nullptr; });
}

std::vector<std::string> ConvertibleExtensions()
{
    // Open's extensions first, then those only Reload takes.
    std::vector<std::string> extensions = LoadableExtensions();
    // The temporary list lives until the loop ends, so its strings can be moved out. The two lists
    // cannot overlap, since one needs an open reader and the other needs none.
    for (std::string& extension : ReloadOnlyExtensions())
        extensions.push_back(std::move(extension));
    return extensions;
}

std::vector<std::string> ReloadOnlyExtensions()
{
    return extensionsWhere([](const FileFormat& f) { return !f.open && f.reload; });
}

// The ".pot" row adds nothing when opening, as the ".po" entry already covers both patterns.
std::string DialogFilter(FileDialog dialog)
{
    std::string filter;
    for (const FileFormat& format : kFileFormats)
        filter = joinedFilter(std::move(filter), dialog == FileDialog::Open ? format.openEntries : format.saveEntries);
    return filter;
}

std::string ScriptImportFilter()
{
    return joinedFilter({}, kImportScript);
}

// The separator goes between extensions only, and an empty list gives an empty string.
std::string JoinedExtensions(const std::vector<std::string>& extensions, std::string_view separator)
{
    std::string text;
    for (const std::string& extension : extensions) {
        if (!text.empty())
            text += separator;
        text += extension;
    }
    return text;
}

}  // namespace ghs
