/*
 * Carries the commands' results to standard output and their errors and warnings to standard
 * error, and turns failed reads and writes into exceptions. ReadInput passes what ConvertFile
 * returned, with its report, to RequireStringsRead, which either prints the warnings or throws.
 */
#include "cli/output.h"

#include "base/errors.h"
#include "base/text.h"
#include "encoding/codepage.h"
#include "formats/file_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace ghs::cli {

int Fail(int status, const std::string& message)
{
    std::cerr << kProgram << ": " << EscapeControlCharacters(message) << '\n';
    return status;
}

void WriteToStandardOutput(const std::string& text)
{
    // Cleared so that a nonzero errno below stems from this write and not from an earlier call; if
    // the write fails without setting it, EIO stands in as the reason.
    errno = 0;
    std::cout << text;
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int err = errno != 0 ? errno : EIO;
        throw Error(std::string("Unable to write to standard output: ") + std::strerror(err));
    }
}

void PrintWarning(const FileWarning& warning)
{
    std::cerr << FormatWarning(warning) << '\n';
}

void PrintWarnings(const ReadReport& report)
{
    for (const FileWarning& warning : report.warnings)
        PrintWarning(warning);
}

void RequireCodePageOption(std::string_view option, int codePage)
{
    if (!IsSupportedCodePage(codePage))
        throw Error(std::string(option) + " " + std::to_string(codePage) + ": " + UnsupportedCodePage(codePage).what());
}

void RequireStringsRead(bool read, const ReadReport& report, const std::string& path)
{
    if (read) {
        PrintWarnings(report);
        return;
    }
    // One line on failure: the first warning, if any, says why.
    std::string message = "Unable to read \"" + path + "\": it holds no strings to convert";
    if (!report.warnings.empty())
        message += " (" + report.warnings.front().text() + ")";
    throw FormatError(message);
}

void ReadInput(StringTable& table, int& codePage, const std::string& path, ReadReport& report)
{
    // The report is passed by reference, so RequireStringsRead sees the warnings ConvertFile
    // added, whichever argument is evaluated first.
    RequireStringsRead(ConvertFile(table, codePage, path, report), report, path);
}

void ReadInput(StringTable& table, int& codePage, const std::string& path)
{
    ReadReport report;
    ReadInput(table, codePage, path, report);
}

}  // namespace ghs::cli
