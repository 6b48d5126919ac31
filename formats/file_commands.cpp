#include "formats/file_commands.h"

#include "formats/codepage.h"
#include "formats/csv_file.h"
#include "formats/dat_file.h"
#include "formats/errors.h"
#include "formats/file_io.h"
#include "formats/pot_file.h"
#include "formats/text_file.h"

#include <string_view>

namespace ghs {
namespace {

using Reader = bool (*)(StringTable& table, const std::string& path, int codePage);
using Writer = void (*)(const StringTable& table, const std::string& path, int codePage);

bool readDat(StringTable& table, const std::string& path, int codePage)
{
    return LoadDatFile(table, path, codePage);
}

bool readText(StringTable& table, const std::string& path, int)
{
    return LoadTextFile(table, path);
}

bool readCsv(StringTable& table, const std::string& path, int)
{
    return LoadCsvFile(table, path);
}

bool readCatalogue(StringTable& table, const std::string& path, int)
{
    return LoadPOFile(table, path);
}

void writeDat(const StringTable& table, const std::string& path, int codePage)
{
    SaveDatFile(table, path, codePage);
}

void writeText(const StringTable& table, const std::string& path, int)
{
    SaveTextFile(table, path);
}

void writeCsv(const StringTable& table, const std::string& path, int)
{
    SaveCsvFile(table, path);
}

void writeTemplate(const StringTable& table, const std::string& path, int)
{
    SavePOTFile(table, path);
}

struct FileFormat {
    std::string_view extension;
    Reader open;              // null: Open refuses the extension
    Reader reload;            // null: Reload reads nothing
    Writer save;              // null: no writer takes the extension
    bool codePageFromName;    // Open first sets the code page from the file's language code
    bool savedFileIsCurrent;  // a template is an export: after it there is no current file
};

// In the order the dialogs list them. A CSV file comes back only through
// Reload, and a catalogue is never written back under its own name.
constexpr FileFormat kFileFormats[] = {
    {".dat", readDat, readDat, writeDat, true, true},
    {".txt", readText, readText, writeText, false, true},
    {".po", readCatalogue, readCatalogue, nullptr, true, false},
    {".pot", readCatalogue, readCatalogue, writeTemplate, true, false},
    {".csv", nullptr, readCsv, writeCsv, false, true},
};

const FileFormat* formatOf(const std::string& path)
{
    const std::string extension = LowerExtensionOf(path);
    for (const FileFormat& format : kFileFormats)
        if (format.extension == extension)
            return &format;
    return nullptr;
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

std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

}  // namespace

bool LoadFile(StringTable& table, int& codePage, const std::string& path)
{
    const FileFormat* format = formatOf(path);
    if (!format || !format->open)
        return false;
    if (format->codePageFromName)
        GetCodePage(path, codePage);
    return format->open(table, path, codePage);
}

bool ReloadFile(StringTable& table, int codePage, const std::string& path)
{
    const FileFormat* format = formatOf(path);
    if (!format || !format->reload)
        return false;
    return format->reload(table, path, codePage);
}

void RequireSavableExtension(const std::string& path)
{
    const FileFormat* format = formatOf(path);
    if (format && format->save)
        return;
    const std::string extension = LowerExtensionOf(path);
    const std::string reason = extension.empty() ? "the file name has no extension"
                                                 : "no format is written with the extension \"" + extension + "\"";
    throw UnknownExtension("Unable to save \"" + path + "\": " + reason + " (extensions taken: " +
                           joined(SavableExtensions()) + ")");
}

std::string SaveFile(const StringTable& table, int codePage, const std::string& path)
{
    RequireSavableExtension(path);
    const FileFormat* format = formatOf(path);
    format->save(table, path, codePage);
    return format->savedFileIsCurrent ? path : std::string();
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

}  // namespace ghs
