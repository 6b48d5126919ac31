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

namespace ghs {
namespace {

// In the order the dialogs list them. A CSV file comes back only through
// Reload, and a catalogue is never written back under its own name.
constexpr FileFormat kFileFormats[] = {
    {".dat", LoadDatFile, LoadDatFile, SaveDatFile, true, true},
    {".txt", LoadTextFile, LoadTextFile, SaveTextFile, false, true},
    {".po", LoadPOFile, LoadPOFile, nullptr, true, false},
    {".pot", LoadPOFile, LoadPOFile, SavePOTFile, true, false},
    {".csv", nullptr, LoadCsvFile, SaveCsvFile, false, true},
};

FileReader convertingReader(const FileFormat& format)
{
    return format.open ? format.open : format.reload;
}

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
    const char* verb;
    const char* participle;
    const char* listCaption;
};
constexpr Refusal kSaveRefusal{"save", "written", "extensions taken"};
constexpr Refusal kReadRefusal{"read", "read", "extensions read"};

[[noreturn]] void refuseExtension(const std::string& path, const Refusal& refusal,
                                  const std::vector<std::string>& taken)
{
    const std::string extension = LowerExtensionOf(path);
    const std::string reason = extension.empty() ? "the file name has no extension"
                                                 : "no format is " + std::string(refusal.participle) +
                                                       " with the extension \"" + extension + "\"";
    throw UnknownExtension("Unable to " + std::string(refusal.verb) + " \"" + path + "\": " + reason + " (" +
                           refusal.listCaption + ": " + JoinedExtensions(taken) + ")");
}

// Runs `read` for `format`, taking the code page from the file name first
// and, when the name holds none, from what the content names.
bool readWithNamedCodePage(const FileFormat& format, FileReader read, StringTable& table, int& codePage,
                           const std::string& path, ReadReport& report)
{
    const auto readWithin = [&] {
        return ReadingWithinLimits(path, [&] { return read(table, path, codePage, report); });
    };
    if (!format.codePageFromName)
        return readWithin();
    const bool nameHoldsCode = CodePageForFileName(path).has_value();
    GetCodePage(path, codePage);
    const bool loaded = readWithin();
    if (loaded && !nameHoldsCode && report.namedCodePage)
        codePage = *report.namedCodePage;
    return loaded;
}

}  // namespace

const FileFormat* FindFileFormat(std::string_view path)
{
    const std::string extension = LowerExtensionOf(path);
    for (const FileFormat& format : kFileFormats)
        if (format.extension == extension)
            return &format;
    return nullptr;
}

bool LoadFile(StringTable& table, int& codePage, const std::string& path, ReadReport& report)
{
    const FileFormat* format = FindFileFormat(path);
    if (!format || !format->open)
        return false;
    return readWithNamedCodePage(*format, format->open, table, codePage, path, report);
}

bool ReloadFile(StringTable& table, int codePage, const std::string& path, ReadReport& report)
{
    const FileFormat* format = FindFileFormat(path);
    if (!format || !format->reload)
        return false;
    return ReadingWithinLimits(path, [&] { return format->reload(table, path, codePage, report); });
}

bool ConvertFile(StringTable& table, int& codePage, const std::string& path, ReadReport& report)
{
    RequireConvertibleExtension(path);
    const FileFormat& format = *FindFileFormat(path);
    return readWithNamedCodePage(format, convertingReader(format), table, codePage, path, report);
}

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

std::string SaveFile(const StringTable& table, int codePage, const std::string& path)
{
    RequireSavableExtension(path);
    const FileFormat* format = FindFileFormat(path);
    try {
        format->save(table, path, codePage);
    } catch (const std::bad_alloc&) {
        throw FileError("Not enough memory to write file \"" + path + "\"");
    }
    return format->savedFileIsCurrent ? path : std::string();
}

bool WritesGameStrings(std::string_view path)
{
    return LowerExtensionOf(path) == ".dat";
}

bool SavesBackInPlace(const std::string& path)
{
    const FileFormat* format = FindFileFormat(path);
    return format && format->save && format->savedFileIsCurrent;
}

std::vector<std::string> LoadableExtensions()
{
    return extensionsWhere([](const FileFormat& f) { return f.open != nullptr; });
}

std::vector<std::string> ReloadableExtensions()
{
    return extensionsWhere([](const FileFormat& f) { return f.reload != nullptr; });
}

std::vector<std::string> SavableExtensions()
{
    return extensionsWhere([](const FileFormat& f) { return f.save != nullptr; });
}

std::vector<std::string> ConvertibleExtensions()
{
    // Open's extensions first, then those only Reload takes.
    std::vector<std::string> extensions = LoadableExtensions();
    for (const FileFormat& format : kFileFormats)
        if (!format.open && format.reload)
            extensions.emplace_back(format.extension);
    return extensions;
}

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
