#include "cli/check.h"

#include "cli/check_spelling.h"
#include "cli/output.h"

#include "checks/check_runner.h"
#include "encoding/codepage.h"
#include "formats/file_commands.h"
#include "table/string_table.h"

#include <optional>
#include <string>

namespace ghs::cli {
namespace {

// FILE under --codepage when given (its name's code does not override it),
// else as convert reads an INPUT, and checked under the code page of the
// name's language code (whatever the format), a catalogue's Language
// header, or 850.
int readChecked(StringTable& table, const Options& options, ReadReport& report)
{
    if (!options.codePage) {
        int codePage = kDefaultCodePage;
        ReadInput(table, codePage, options.input, report);
        return CodePageForFileName(options.input).value_or(codePage);
    }
    RequireCodePageOption("--codepage", *options.codePage);
    RequireConvertibleExtension(options.input);
    RequireStringsRead(ReloadFile(table, *options.codePage, options.input, report), report, options.input);
    return *options.codePage;
}

// A source, current or previous, read as an INPUT under its own code page.
StringTable readSourceFile(const std::string& path)
{
    StringTable table;
    int codePage = kDefaultCodePage;
    ReadInput(table, codePage, path);
    return table;
}

// The source FILE is checked against: --source, else a catalogue's own
// msgids (`ownSource`, which the read of FILE filled), else none.
std::optional<StringTable> readSource(const Options& options, StringTable& ownSource)
{
    if (options.source)
        return readSourceFile(*options.source);
    if (ownSource.stringCount() > 0)
        return std::move(ownSource);
    return std::nullopt;
}

std::optional<StringTable> readPrevious(const Options& options)
{
    if (!options.previousSource)
        return std::nullopt;
    return readSourceFile(*options.previousSource);
}

std::string plural(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "FILE: 4 strings need a translation, 2 translated (50%), 2 untranslated;
// 1 with an empty source left out", then one line of the selected checks
// (and of the misspelt words, when spelling was checked).
std::string summaryLines(const std::string& file, const TranslationChecker& checker, std::optional<size_t> misspelt)
{
    const TranslationChecker::Summary s = checker.summary();
    const int percent = s.progress().percent();
    std::string lines = file + ": " + plural(s.needed, "string needs", "strings need") + " a translation, " +
                        std::to_string(s.translated) + " translated (" + std::to_string(percent) + "%), " +
                        std::to_string(s.needed - s.translated) + " untranslated";
    if (s.notNeeded)
        lines += "; " + plural(s.notNeeded, "string", "strings") + " with an empty source left out";
    lines += "\n" + file + ": ";
    bool first = true;
    for (const TranslationCheck& check : TranslationChecks()) {
        if (!(checker.selected() & BitOf(check.kind)))
            continue;
        lines += std::string(first ? "" : ", ") + check.name + " " +
                 std::to_string(s.strings[static_cast<size_t>(check.kind)]);
        first = false;
    }
    if (misspelt)
        lines += ", spelling " + std::to_string(*misspelt) + " misspelt words";
    return lines + " (" + plural(s.errors, "string", "strings") + " with errors, " + std::to_string(s.warnings) +
           " with warnings only)\n";
}

}  // namespace

int CheckFile(const Options& options)
{
    StringTable table;
    StringTable ownSource;
    ReadReport report;
    report.ownSource = &ownSource;
    const int codePage = readChecked(table, options, report);
    const std::optional<StringTable> source = readSource(options, ownSource);
    const std::optional<StringTable> previous = readPrevious(options);
    TranslationChecker checker(codePage, options.checks.value_or(kAllChecks));
    checker.run(table, source ? &*source : nullptr, previous ? &*previous : nullptr);

    std::string out;
    for (std::optional<int> s = checker.nextWithProblem(-1, true); s; s = checker.nextWithProblem(*s, true)) {
        for (const Problem& problem : checker.describe(*s)) {
            out += options.input + ": string " + std::to_string(problem.stringNumber) + ": " +
                   CheckOfKind(problem.kind).name + ": " + problem.message.text() + "\n";
        }
        if (out.size() > (1u << 16)) {
            WriteToStandardOutput(out);
            out.clear();
        }
    }
    WriteToStandardOutput(out);
    // Spelling is a warning: it fails only under --strict.
    const std::optional<size_t> misspelt =
        options.spelling ? std::optional<size_t>(PrintMisspellings(options, table, source ? &*source : nullptr,
                                                                   checker.shown(), report.namedLanguage))
                         : std::nullopt;
    WriteToStandardOutput(summaryLines(options.input, checker, misspelt));
    const TranslationChecker::Summary summary = checker.summary();
    const bool warned = summary.warnings > 0 || misspelt.value_or(0) > 0;
    const bool fails = summary.errors > 0 || (options.strict && warned);
    return fails ? kExitFailure : 0;
}

}  // namespace ghs::cli
