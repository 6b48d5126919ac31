#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ghs::cli {

enum class Command { Help, Version, Convert, ImportScript, Check };

// What the command line asks for.
struct Options {
    Command command = Command::Help;
    std::optional<int> codePage;      // --codepage: before the input is read
    std::optional<int> saveCodePage;  // --save-codepage: before the output is written (convert only)
    bool allowLossy = false;          // --allow-lossy: write a game file that loses characters
    std::optional<std::string> source;  // --source SRC (check only)
    std::optional<std::string> previousSource;  // --previous-source FILE (check only)
    std::optional<uint8_t> checks;    // --checks NAME,...: the checks run (check only; default all)
    bool strict = false;              // --strict: warnings fail check too
    bool spelling = false;              // --spelling (check only)
    std::optional<std::string> dictionary;  // --dictionary NAME (check --spelling)
    std::string input;                // INPUT of convert, SCRIPT of import-script, FILE of check
    std::string output;               // empty for check
};

// A command line that asks for nothing this program does.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. Throws UsageError for an
// unknown command or option, an option without a value or with one that is
// no code page number (-1 to 65535), a repeated option, or a wrong number
// of file names. Code page numbers are checked for support only where they
// are used (cli/main.cpp).
Options ParseArguments(std::span<const std::string_view> arguments);

// The --help text, naming the extensions each direction takes.
std::string UsageText();

}  // namespace ghs::cli
