#include "cli/check.h"

#include "cli/check_spelling.h"
#include "cli/output.h"

#include "encoding/codepage.h"
#include "encoding/faithful_text.h"
#include "formats/file_commands.h"
#include "formats/unfaithful_strings.h"
#include "table/string_table.h"
#include "table/translation_progress.h"

#include <iostream>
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

std::string shownList(const std::vector<std::string>& characters)
{
    std::string text;
    for (size_t i = 0; i < characters.size(); ++i)
        text += (i ? ", " : "") + ShownCharacter(characters[i]);
    return text;
}

}  // namespace

int CheckFile(const Options& options)
{
    StringTable table;
    ReadReport report;
    const int codePage = readChecked(table, options, report);
    std::optional<StringTable> source;
    if (options.source) {
        source.emplace();
        int sourceCodePage = kDefaultCodePage;
        ReadInput(*source, sourceCodePage, *options.source);
    }
    const FaithfulTextCheck check(codePage);
    const TranslationProgress progress = CountTranslated(table, source ? &*source : nullptr);
    const int strings = table.stringCount();
    const int sourceStrings = source ? source->stringCount() : 0;
    const std::string label = CodePageLabel(codePage);
    size_t unwritable = 0;
    std::string out;
    for (int row = 1; row <= progress.total; ++row) {
        const std::string_view text = row <= strings ? table.text(row) : std::string_view();
        const std::string_view sourceText = row <= sourceStrings ? source->text(row) : std::string_view();
        const std::string where = options.input + ":" + std::to_string(row - 1) + ": ";
        if (!IsTranslated(text, sourceText, source.has_value()))
            out += where + "untranslated\n";
        if (!check.isFaithful(text)) {
            ++unwritable;
            out += where + "code page " + label + " cannot write " + shownList(check.lostCharacters(text)) + "\n";
        }
        if (out.size() > (1u << 16)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out;
    const size_t misspelt = options.spelling ? PrintMisspellings(options, table, source ? &*source : nullptr,
                                                                 report.namedLanguage)
                                             : 0;
    std::cout << options.input << ": " << progress.total << " strings, " << progress.translated
              << " translated (" << progress.percent() << "%), " << progress.total - progress.translated
              << " untranslated, " << unwritable << " that code page " << label << " cannot write";
    if (options.spelling)
        std::cout << ", " << misspelt << " misspelt words";
    std::cout << "\n";
    return unwritable > 0 ? kExitFailure : 0;
}

}  // namespace ghs::cli
