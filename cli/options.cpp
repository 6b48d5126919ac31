/*
 * Turns the words of the command line into an Options value, or throws UsageError with a message
 * that names the offending word or rule. ParseArguments first looks for a request for help, then
 * picks the command from the first word and hands the remaining words to a CommandParser. The
 * parser walks them once, storing options as it meets them and collecting file names, and checks
 * the file names only when all the words are read. Nothing here opens a file or checks that a code
 * page is supported. UsageText builds the help text separately, so a change to the options has to
 * be made in both places.
 */
#include "cli/options.h"

#include "checks/translation_checks.h"
#include "encoding/codepage.h"
#include "formats/file_commands.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace ghs::cli {
namespace {

// These names are matched whole in takeOption, so an abbreviation such as "--code" is an unknown
// option. UsageText spells the names out again instead of using these constants.
constexpr std::string_view kCodePageOption = "--codepage";
constexpr std::string_view kSaveCodePageOption = "--save-codepage";
constexpr std::string_view kAllowLossyOption = "--allow-lossy";
constexpr std::string_view kSourceOption = "--source";
constexpr std::string_view kPreviousSourceOption = "--previous-source";
constexpr std::string_view kChecksOption = "--checks";
constexpr std::string_view kStrictOption = "--strict";
constexpr std::string_view kSpellingOption = "--spelling";
constexpr std::string_view kDictionaryOption = "--dictionary";

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Accepts a decimal number only if it fills the whole value and lies in the permitted range. With
// "850x" from_chars stops at the "x", so end falls short of the value's end and the value is
// refused; "99999999999" sets error because it does not fit an int. A leading minus is read, which
// lets -1 through, but from_chars takes no leading plus or space.
int parseCodePage(std::string_view option, std::string_view value)
{
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || number < kMinCodePage ||
        number > kMaxCodePage)
        throw UsageError(std::string(option) + ": " + quoted(value) + " is not a code page number (" +
                         std::to_string(kMinCodePage) + " to " + std::to_string(kMaxCodePage) + ")");
    return number;
}

// Splits "--name=value" into its two parts; "--name" alone has no value yet.
struct OptionWord {
    // Both parts are views into the argument word, so they are valid only as long as the caller's
    // arguments are.
    std::string_view name;
    // Absent differs from empty: "--codepage=" has an empty value, which parseCodePage refuses,
    // while "--codepage" alone makes valueOf take the next word.
    std::optional<std::string_view> value;
};

OptionWord splitOption(std::string_view word)
{
    // Only the first equals sign splits, so a value may contain more of them: "--source=a=b.dat"
    // gives the name "--source" and the value "a=b.dat".
    const size_t equals = word.find('=');
    if (equals == std::string_view::npos)
        return {word, std::nullopt};
    return {word.substr(0, equals), word.substr(equals + 1)};
}

// Parses the words after the command name for one command. parse and valueOf share the position
// next_, which is how an option consumes the word behind it. The words are only viewed, not
// copied, so they must outlive the parser; the file names and texts put into Options are copied
// into strings, and the result does not depend on them.
class CommandParser {
public:
    CommandParser(Command command, std::string_view commandName, std::span<const std::string_view> words)
        : words_(words), commandName_(commandName)
    {
        options_.command = command;
    }

    Options parse()
    {
        std::vector<std::string_view> files;
        bool onlyFilesFollow = false;
        for (next_ = 0; next_ < words_.size();) {
            // The position moves on before the word is handled, so that valueOf finds the
            // following word at next_. In "--codepage 852 a.dat b.txt" the option is word 0,
            // valueOf takes word 1 and leaves next_ at 2, and the loop goes on with "a.dat".
            const std::string_view word = words_[next_++];
            // A lone "-" counts as a file name, as does every word after the first "--", even a
            // second "--".
            if (onlyFilesFollow || word == "-" || !word.starts_with("-"))
                files.push_back(word);
            else if (word == "--")
                onlyFilesFollow = true;
            else
                takeOption(word);
        }
        // Runs after the loop because its checks need the complete set of options and files, in
        // whatever order they were given.
        takeFiles(files);
        return options_;
    }

private:
    // Each branch except the one for --codepage also tests the command, so an option that belongs
    // to another command falls through to the last branch and is reported as unknown:
    // "import-script --strict" fails this way. A new option needs its command test here.
    void takeOption(std::string_view word)
    {
        const OptionWord option = splitOption(word);
        const Command command = options_.command;
        if (option.name == kCodePageOption)
            setOnce(options_.codePage, option);
        else if (option.name == kSaveCodePageOption && command == Command::Convert)
            setOnce(options_.saveCodePage, option);
        else if (option.name == kAllowLossyOption && command != Command::Check)
            setFlag(options_.allowLossy, option);
        else if (option.name == kSourceOption && command == Command::Check)
            setFileOnce(options_.source, option);
        else if (option.name == kPreviousSourceOption && command == Command::Check)
            setFileOnce(options_.previousSource, option);
        else if (option.name == kChecksOption && command == Command::Check)
            setChecksOnce(option);
        else if (option.name == kStrictOption && command == Command::Check)
            setFlag(options_.strict, option);
        else if (option.name == kSpellingOption && command == Command::Check)
            setFlag(options_.spelling, option);
        else if (option.name == kDictionaryOption && command == Command::Check)
            setTextOnce(options_.dictionary, option, "a dictionary name");
        else
            throw UsageError(std::string(commandName_) + ": unknown option " + quoted(option.name));
    }

    // Returns the value attached with "=", or else consumes the next word. That word is taken even
    // if it starts with a dash, which is what makes "--codepage -1" work. Each call may advance
    // next_, so it must be called just once per option.
    std::string_view valueOf(const OptionWord& option, const char* what)
    {
        if (option.value)
            return *option.value;
        if (next_ < words_.size())
            return words_[next_++];
        throw UsageError(std::string(option.name) + " needs " + what);
    }

    // The test for a repeat comes before valueOf, so a second "--codepage" is reported as such
    // even when its value is missing or malformed.
    void setOnce(std::optional<int>& target, const OptionWord& option)
    {
        if (target)
            throw UsageError(std::string(option.name) + " is given twice");
        target = parseCodePage(option.name, valueOf(option, "a code page number"));
    }

    // A flag never consumes the next word, and "--strict=yes" is refused. Repeating a flag is
    // accepted, since it only sets true again.
    void setFlag(bool& target, const OptionWord& option)
    {
        if (option.value)
            throw UsageError(std::string(option.name) + " takes no value");
        target = true;
    }

    void setTextOnce(std::optional<std::string>& target, const OptionWord& option, const char* what)
    {
        if (target)
            throw UsageError(std::string(option.name) + " is given twice");
        target = std::string(valueOf(option, what));
    }

    void setFileOnce(std::optional<std::string>& target, const OptionWord& option)
    {
        setTextOnce(target, option, "a file name");
    }

    void setChecksOnce(const OptionWord& option)
    {
        if (options_.checks)
            throw UsageError(std::string(option.name) + " is given twice");
        std::string unknown;
        // An empty result means that a name was not recognised, and unknown then holds the name to
        // quote in the error.
        options_.checks = ParseCheckNames(valueOf(option, "check names"), &unknown);
        if (!options_.checks)
            throw UsageError(std::string(option.name) + ": unknown check " + quoted(unknown) + " (checks: " +
                             CheckNames() + ")");
    }

    void takeFiles(const std::vector<std::string_view>& files)
    {
        if (options_.command == Command::Check) {
            // Checked here and not in takeOption, so that --dictionary may come before --spelling
            // on the command line.
            if (options_.dictionary && !options_.spelling)
                throw UsageError(std::string(kDictionaryOption) + " needs " + std::string(kSpellingOption));
            if (files.size() != 1)
                throw UsageError(std::string(commandName_) + " takes one file name, FILE, not " +
                                 std::to_string(files.size()));
            options_.input = files[0];
            return;
        }
        const char* names = options_.command == Command::Convert ? "INPUT and OUTPUT" : "SCRIPT and OUTPUT";
        if (files.size() != 2)
            throw UsageError(std::string(commandName_) + " takes two file names, " + names + ", not " +
                             std::to_string(files.size()));
        options_.input = files[0];
        options_.output = files[1];
    }

    std::span<const std::string_view> words_;
    std::string_view commandName_;
    // Index in words_ of the first word not yet consumed; it equals words_.size() when none is
    // left.
    size_t next_ = 0;
    Options options_;
};

Options only(Command command)
{
    Options options;
    options.command = command;
    return options;
}

}  // namespace

// Expects the words without the program name. The order of the steps matters: help is looked for
// in all words before the command is examined, so "convert --help" succeeds although its file
// names are missing, and so does "frobnicate -h".
Options ParseArguments(std::span<const std::string_view> arguments)
{
    if (arguments.empty())
        throw UsageError("no command given");
    // Help wins wherever it is asked for, up to a "--" after which every
    // word is a file name ("-h" included).
    for (std::string_view word : arguments) {
        if (word == "--")
            break;
        if (word == "--help" || word == "-h")
            return only(Command::Help);
    }
    const std::string_view first = arguments.front();
    const auto rest = arguments.subspan(1);
    // Recognised only as the first word; after a command name "--version" reaches takeOption and
    // is an unknown option.
    if (first == "--version") {
        if (!rest.empty())
            throw UsageError("--version takes no arguments");
        return only(Command::Version);
    }
    if (first == "convert")
        return CommandParser(Command::Convert, first, rest).parse();
    if (first == "import-script")
        return CommandParser(Command::ImportScript, first, rest).parse();
    if (first == "check")
        return CommandParser(Command::Check, first, rest).parse();
    throw UsageError("unknown command " + quoted(first));
}

// The extension lists and check names are inserted from the functions that supply them, so they
// follow changes made there. The rest is fixed text, including the default of 850 and the exit
// statuses, and must be edited by hand when the behaviour changes.
std::string UsageText()
{
    return "Usage:\n"
           "  ghstrings-cli convert [--codepage N] [--save-codepage N] [--allow-lossy] INPUT OUTPUT\n"
           "  ghstrings-cli import-script [--codepage N] [--allow-lossy] SCRIPT OUTPUT\n"
           "  ghstrings-cli check [--codepage N] [--source SRC] [--previous-source OLD]\n"
           "                      [--checks NAME,...] [--strict] [--spelling [--dictionary NAME]] FILE\n"
           "  ghstrings-cli --help | --version\n"
           "\n"
           "Converts Grimhollow string tables as the editor's Open and Save As do.\n"
           "\n"
           "  convert        reads INPUT (" + JoinedExtensions(ConvertibleExtensions(), " ") + ") and writes OUTPUT (" +
           JoinedExtensions(SavableExtensions(), " ") + ").\n"
           "                 A " + JoinedExtensions(ReloadOnlyExtensions(), " or ") +
           " INPUT is read as the editor's Reload reads it.\n"
           "  import-script  takes the message texts of the level script SCRIPT\n"
           "                 (string 0 empty, then one string per message) and writes OUTPUT.\n"
           "  check          reads FILE as convert reads INPUT, checks each string against\n"
           "                 the same string of SRC and prints one line per problem\n"
           "                 (FILE: string N: NAME: what), then a summary per check.\n"
           "                 Checks (errors: unwritable, placeholders; the rest warnings):\n"
           "                 " + CheckNames() + ".\n"
           "                 A string is translated when it is not empty and the game\n"
           "                 would not show it as its source; a string whose source is\n"
           "                 empty needs no translation. A catalogue without SRC is\n"
           "                 checked against its own msgids.\n"
           "                 Code page: --codepage, else the language code in FILE's name\n"
           "                 (or a catalogue's Language header), else 850.\n"
           "                 With --spelling it also prints each misspelt word\n"
           "                 (FILE: string N: spelling: \"word\" (did you mean: ...)), a\n"
           "                 warning that leaves the exit status as it is.\n"
           "\n"
           "Options:\n"
           "  --codepage N       code page before reading (default 850). For a .dat, .po\n"
           "                     or .pot INPUT the language code in its name selects the\n"
           "                     code page instead, as Open does: text_rus.dat gives -1;\n"
           "                     a catalogue without one in its name takes it from its\n"
           "                     Language header (ru, ru_RU, zh_TW ...).\n"
           "  --save-codepage N  code page for writing a .dat OUTPUT (default: the language\n"
           "                     code in OUTPUT's name, else the one in force after reading)\n"
           "  --allow-lossy      write a .dat OUTPUT even when its code page cannot write\n"
           "                     some strings faithfully (they would read back otherwise);\n"
           "                     without it that is an error and nothing is written;\n"
           "                     with it each such string is named in a warning\n"
           "  --source SRC       the untranslated strings, read as an INPUT, for check\n"
           "  --previous-source OLD  the source the translation was made against: strings\n"
           "                     whose source text changed since are source-changed,\n"
           "                     strings beyond its end untranslated (check)\n"
           "  --checks NAME,...  run only these checks (check)\n"
           "  --strict           check exits 1 on warnings too\n"
           "  --spelling         check the spelling of FILE's strings with the Hunspell\n"
           "                     dictionary of the language code in its name (text_rus.dat:\n"
           "                     ru_RU) or of a catalogue's Language header; words in the\n"
           "                     personal word list ~/.config/GHStrings/spelling/NAME.txt\n"
           "                     count as correct\n"
           "  --dictionary NAME  the dictionary --spelling uses instead (fr_FR, en_US ...)\n"
           "\n"
           "Code pages: -1 the game's Cyrillic glyphs, 852 the game's Central European\n"
           "glyphs, 949 the game's Korean glyphs, 0 and 65001 UTF-8, 1 OEM (437), any\n"
           "other number the Windows code page of that number. Only .dat files and level\n"
           "scripts are converted; .txt, .csv, .po and .pot are UTF-8. A code page is\n"
           "checked only where it is used.\n"
           "\n"
           "Warnings (FILE:LINE: warning: TEXT) go to standard error and leave the exit\n"
           "status 0. Exit status: 0 on success, 1 when a file cannot be read or written\n"
           "faithfully (for check: on any error, with --strict on any problem), 2 for a\n"
           "command line it does not understand. OUTPUT is left untouched on failure.\n";
}

}  // namespace ghs::cli
