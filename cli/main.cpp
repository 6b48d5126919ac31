// ghstrings-cli: the editor's file commands without the window, for
// translators' and modders' build scripts.

#include "cli/check.h"
#include "cli/options.h"
#include "cli/output.h"

#include "base/errors.h"
#include "base/program_arguments.h"
#include "checks/translation_checks.h"
#include "checks/unwritable_strings.h"
#include "encoding/codepage.h"
#include "encoding/shown_text.h"
#include "formats/file_commands.h"
#include "formats/save_signals.h"
#include "script/script_import.h"
#include "table/string_table.h"
#include "version.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace ghs::cli {
namespace {

constexpr int kExitUsage = 2;

// A code page can also come from a file's name; say which file needed it.
template <typename Work>
void namingFileOnCodePageError(const char* verb, const std::string& path, Work work)
{
    try {
        work();
    } catch (const UnsupportedCodePage& e) {
        throw Error(std::string("Unable to ") + verb + " \"" + path + "\": " + e.what());
    }
}

// How many unfaithful strings --allow-lossy names one by one.
constexpr size_t kLossyStringsNamed = 20;

// Writes OUTPUT. A game strings file that would not hold every string as it
// is, is refused unless the user allowed it; then the refusal's line is a
// warning, followed by one per string written unfaithfully (the first 20,
// then where to see all). The check runs in the pass that encodes the
// strings, so a save walks the table once.
void saveOutput(const StringTable& table, int codePage, const Options& options)
{
    if (!WritesGameStrings(options.output)) {
        SaveFile(table, codePage, options.output);
        return;
    }
    UnfaithfulStrings found;
    try {
        found = SaveDatFileChecked(table, options.output, codePage, options.allowLossy,
                                   options.allowLossy ? kLossyStringsNamed : 1);
    } catch (const std::bad_alloc&) {
        throw FileError("Not enough memory to write file \"" + options.output + "\"");
    }
    if (found.empty())
        return;
    if (!options.allowLossy)
        throw Error(UnfaithfulStringsMessage(options.output, found).text() +
                    "; nothing written (--allow-lossy writes it anyway)");
    PrintWarning({options.output, 0, DescribeUnfaithfulStrings(found).text()});
    const ShownText shown(codePage);
    for (const UnfaithfulString& string : found.first) {
        RowToCheck row;
        row.text = table.text(string.stringNumber + 1);
        Message message;
        CheckOfKind(CheckKind::Unwritable).check(shown, row, &message);
        PrintWarning({options.output, 0, "string " + std::to_string(string.stringNumber) + ": " + message.text()});
    }
    if (found.count > found.first.size())
        PrintWarning({options.output, 0,
                      std::to_string(found.count - found.first.size()) + " more strings; " + kProgram +
                          " check --codepage " + std::to_string(codePage) + " lists them all"});
}

// The code page a .dat OUTPUT is written under: --save-codepage, else the
// language code of OUTPUT's name, else the one in force after reading.
int codePageForWriting(const Options& options, int codePageAfterReading)
{
    if (options.saveCodePage)
        return *options.saveCodePage;
    return CodePageForFileName(options.output).value_or(codePageAfterReading);
}

// Reading a game strings file whose name holds no language code uses
// --codepage: check it before anything is read.
void checkCodePageForReading(const Options& options)
{
    if (options.codePage && WritesGameStrings(options.input) && !CodePageForFileName(options.input))
        RequireCodePageOption("--codepage", *options.codePage);
}

void convert(const Options& options)
{
    RequireConvertibleExtension(options.input);
    RequireSavableExtension(options.output);
    checkCodePageForReading(options);
    const bool writesGameStrings = WritesGameStrings(options.output);
    if (options.saveCodePage && writesGameStrings)
        RequireCodePageOption("--save-codepage", *options.saveCodePage);

    StringTable table;
    int codePage = options.codePage.value_or(kDefaultCodePage);
    namingFileOnCodePageError("read", options.input, [&] { ReadInput(table, codePage, options.input); });
    const int writing = codePageForWriting(options, codePage);
    if (writesGameStrings && options.codePage && writing == *options.codePage)
        RequireCodePageOption("--codepage", writing);
    namingFileOnCodePageError("write", options.output, [&] {
        saveOutput(table, writing, options);
    });
}

void importScript(const Options& options)
{
    const int codePage = options.codePage.value_or(kDefaultCodePage);
    RequireCodePageOption("--codepage", codePage);
    RequireSavableExtension(options.output);

    StringTable table;
    ImportFromScript(table, options.input, codePage);
    saveOutput(table, codePage, options);
}

int run(const std::vector<std::string_view>& arguments)
{
    try {
        const Options options = ParseArguments(arguments);
        switch (options.command) {
        case Command::Help: WriteToStandardOutput(UsageText()); break;
        case Command::Version: WriteToStandardOutput(std::string(kProgram) + " " + GHS_VERSION + "\n"); break;
        case Command::Convert: convert(options); break;
        case Command::ImportScript: importScript(options); break;
        case Command::Check: return CheckFile(options);
        }
        return 0;
    } catch (const UsageError& e) {
        return Fail(kExitUsage, std::string(e.what()) + " (see " + kProgram + " --help)");
    } catch (const std::exception& e) {
        return Fail(kExitFailure, e.what());
    }
}

}  // namespace
}  // namespace ghs::cli

int main(int argc, char** argv)
{
    ghs::UseUtf8StandardStreams();
    const std::vector<std::string> given = ghs::ProgramArguments(argc, argv);
    const std::vector<std::string_view> arguments(given.begin() + (given.empty() ? 0 : 1), given.end());
    ghs::RemoveTemporaryFilesOnInterrupt();
    ghs::FailWritesPastTheFileSizeLimit();
    return ghs::cli::run(arguments);
}
