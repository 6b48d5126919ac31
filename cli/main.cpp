// ghstrings-cli: the editor's file commands without the window, for
// translators' and modders' build scripts.

#include "cli/interrupts.h"
#include "cli/options.h"

#include "encoding/codepage.h"
#include "base/errors.h"
#include "formats/file_commands.h"
#include "formats/file_io.h"
#include "script/script_import.h"
#include "table/string_table.h"
#include "version.h"
#include "base/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace ghs::cli {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr const char* kProgram = "ghstrings-cli";

void requireCodePage(std::string_view option, int codePage)
{
    if (!IsSupportedCodePage(codePage))
        throw Error(std::string(option) + " " + std::to_string(codePage) + ": " + UnsupportedCodePage(codePage).what());
}

// A code page can also come from the input's name; say which file needed it.
template <typename Work>
void namingFileOnCodePageError(const char* verb, const std::string& path, Work work)
{
    try {
        work();
    } catch (const UnsupportedCodePage& e) {
        throw Error(std::string("Unable to ") + verb + " \"" + path + "\": " + e.what());
    }
}

void printWarnings(const ReadReport& report)
{
    for (const FileWarning& warning : report.warnings)
        std::cerr << FormatWarning(warning) << '\n';
}

void readInput(StringTable& table, int& codePage, const std::string& path)
{
    ReadReport report;
    const bool read = ConvertFile(table, codePage, path, report);
    printWarnings(report);
    if (!read)
        throw FormatError("Unable to read \"" + path + "\": it holds no strings to convert");
}

void convert(const Options& options)
{
    int codePage = options.codePage.value_or(kDefaultCodePage);
    requireCodePage("--codepage", codePage);
    if (options.saveCodePage)
        requireCodePage("--save-codepage", *options.saveCodePage);
    RequireConvertibleExtension(options.input);
    RequireSavableExtension(options.output);

    StringTable table;
    namingFileOnCodePageError("read", options.input, [&] { readInput(table, codePage, options.input); });
    if (options.saveCodePage)
        codePage = *options.saveCodePage;
    namingFileOnCodePageError("write", options.output, [&] { SaveFile(table, codePage, options.output); });
}

void importScript(const Options& options)
{
    const int codePage = options.codePage.value_or(kDefaultCodePage);
    requireCodePage("--codepage", codePage);
    RequireSavableExtension(options.output);

    StringTable table;
    ImportFromScript(table, options.input, codePage);
    SaveFile(table, codePage, options.output);
}

int fail(int status, const std::string& message)
{
    std::cerr << kProgram << ": " << EscapeControlCharacters(message) << '\n';
    return status;
}

// Help and version text that never reached standard output (a closed
// descriptor, a full disk) is a failure a script must see.
void writeToStandardOutput(const std::string& text)
{
    errno = 0;
    std::cout << text;
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int err = errno != 0 ? errno : EIO;
        throw Error(std::string("Unable to write to standard output: ") + std::strerror(err));
    }
}

int run(const std::vector<std::string_view>& arguments)
{
    try {
        const Options options = ParseArguments(arguments);
        switch (options.command) {
        case Command::Help: writeToStandardOutput(UsageText()); break;
        case Command::Version: writeToStandardOutput(std::string(kProgram) + " " + GHS_VERSION + "\n"); break;
        case Command::Convert: convert(options); break;
        case Command::ImportScript: importScript(options); break;
        }
        return 0;
    } catch (const UsageError& e) {
        return fail(kExitUsage, std::string(e.what()) + " (see " + kProgram + " --help)");
    } catch (const std::exception& e) {
        return fail(kExitFailure, e.what());
    }
}

}  // namespace
}  // namespace ghs::cli

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    ghs::cli::RemoveTemporaryFilesOnInterrupt();
    return ghs::cli::run(arguments);
}
