// The converter's command line: any words either give a command or a
// usage error, help wins wherever it is asked for before "--", and what a
// command line asks for, written back as a plain command line, asks for the
// same again.
#include "cli/options.h"
#include "fuzz_check.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool sameOptions(const ghs::cli::Options& a, const ghs::cli::Options& b)
{
    return a.command == b.command && a.codePage == b.codePage && a.saveCodePage == b.saveCodePage &&
           a.allowLossy == b.allowLossy && a.source == b.source && a.input == b.input && a.output == b.output;
}

// `words` followed by the options and the file names of a command.
std::vector<std::string> withFiles(std::vector<std::string> words, const ghs::cli::Options& options)
{
    if (options.codePage)
        words.push_back("--codepage=" + std::to_string(*options.codePage));
    if (options.saveCodePage) {
        words.push_back("--save-codepage");
        words.push_back(std::to_string(*options.saveCodePage));
    }
    if (options.allowLossy)
        words.push_back("--allow-lossy");
    if (options.source)
        words.push_back("--source=" + *options.source);
    words.push_back("--");
    words.push_back(options.input);
    if (options.command != ghs::cli::Command::Check)
        words.push_back(options.output);
    return words;
}

// The command line that asks for `options` in the plainest way.
std::vector<std::string> plainWordsOf(const ghs::cli::Options& options)
{
    using ghs::cli::Command;
    switch (options.command) {
    case Command::Help: return {"--help"};
    case Command::Version: return {"--version"};
    case Command::Convert: return withFiles({"convert"}, options);
    case Command::ImportScript: return withFiles({"import-script"}, options);
    case Command::Check: return withFiles({"check"}, options);
    }
    return {};
}

ghs::cli::Options parse(const std::vector<std::string>& words)
{
    const std::vector<std::string_view> views(words.begin(), words.end());
    return ghs::cli::ParseArguments(views);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // Words are separated by NUL bytes, as in an argument vector.
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    std::vector<std::string> words;
    if (!data.empty()) {
        size_t start = 0;
        for (size_t end; (end = data.find('\0', start)) != std::string_view::npos; start = end + 1)
            words.emplace_back(data.substr(start, end - start));
        words.emplace_back(data.substr(start));
    }
    const auto endOfOptions = std::find(words.begin(), words.end(), "--");
    const bool asksForHelp = std::any_of(words.begin(), endOfOptions,
                                         [](const std::string& w) { return w == "--help" || w == "-h"; });

    ghs::cli::Options options;
    try {
        options = parse(words);
    } catch (const ghs::cli::UsageError& e) {
        FUZZ_CHECK(!asksForHelp);
        FUZZ_CHECK(*e.what() != '\0');
        return 0;
    }
    FUZZ_CHECK((options.command == ghs::cli::Command::Help) == asksForHelp);
    if (options.command == ghs::cli::Command::Version)
        FUZZ_CHECK(words.size() == 1 && words[0] == "--version");
    if (options.command == ghs::cli::Command::Convert || options.command == ghs::cli::Command::ImportScript ||
        options.command == ghs::cli::Command::Check) {
        FUZZ_CHECK(std::count(words.begin(), words.end(), options.input) >= 1);
        FUZZ_CHECK(options.command == ghs::cli::Command::Check ? options.output.empty()
                                                                : std::count(words.begin(), words.end(), options.output) >= 1);
        FUZZ_CHECK(!options.source || options.command == ghs::cli::Command::Check);
        FUZZ_CHECK(!options.allowLossy || options.command != ghs::cli::Command::Check);
        for (const auto& codePage : {options.codePage, options.saveCodePage})
            FUZZ_CHECK(!codePage || (*codePage >= -1 && *codePage <= 65535));
        FUZZ_CHECK(!options.saveCodePage || options.command == ghs::cli::Command::Convert);
    }
    FUZZ_CHECK(sameOptions(parse(plainWordsOf(options)), options));
    return 0;
}
