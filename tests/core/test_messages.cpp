// Messages for the user are one line whatever the names in them hold.
#include "base/errors.h"
#include "base/message.h"
#include "base/text.h"
#include "formats/file_io.h"
#include "formats/read_report.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace ghs {
namespace {

using namespace std::string_literals;

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class EscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, ControlCharactersBecomeEscapes)
{
    EXPECT_EQ(EscapeControlCharacters(GetParam().text), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeTest,
    testing::Values(EscapeCase{"Plain", "text_rus.dat", "text_rus.dat"},
                    EscapeCase{"LineBreaks", "a\nb\r\nc", "a\\nb\\r\\nc"},
                    EscapeCase{"TabAndNul", "a\tb\0c"s, "a\\tb\\0c"},
                    EscapeCase{"OtherControls", "\x1B[31m\x7F\x01", "\\x1B[31m\\x7F\\x01"},
                    EscapeCase{"BackslashAndUtf8Kept", "C:\\\xD0\x96\xFF", "C:\\\xD0\x96\xFF"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stand-in for the window's catalogues: a few patterns in French.
std::string French(const char* pattern)
{
    static const std::map<std::string, std::string> kFrench = {
        {"Unable to open file \"%1\": %2", "Impossible d'ouvrir le fichier « %1 » : %2"},
        {"No such file or directory", "Aucun fichier ou dossier de ce nom"},
        {"%1:%2: warning: %3", "%1, ligne %2 : avertissement : %3"},
        {"leading blanks: %1, the source has %2", "blancs en tête : %1, la source en a %2"},
        {"%1 and %2", "%1 et %2"},
        {"%1 spaces", "%1 espaces"},
        {"1 tab", "1 tabulation"},
        {"none", "aucun"},
    };
    const auto found = kFrench.find(pattern);
    return found == kFrench.end() ? pattern : found->second;
}

// A NUL in a name would end the message where what() is read as a C
// string: the whole message is kept, on one line.
TEST(Messages, ErrorsKeepTheWholeMessageOnOneLine)
{
    const FileError error("Unable to open file \"a\0b\nc.txt\": No such file or directory"s);
    EXPECT_STREQ(error.what(), "Unable to open file \"a\\0b\\nc.txt\": No such file or directory");

    TempDir dir;
    const std::string path = dir.file("two\nlines.txt");
    try {
        ReadWholeFile(path);
        ADD_FAILURE() << "a missing file was read";
    } catch (const FileError& e) {
        const std::string english = "Unable to open file \"" + dir.file("two\\nlines.txt") + "\": ";
        const std::string french = "Impossible d'ouvrir le fichier « " + path + " » : ";
        // The error keeps its pattern: the window shows it in the interface
        // language, the converter prints the English.
        if (*kLineBreakNameReason) {
            EXPECT_EQ(std::string(e.what()), english + "No such file or directory");
            EXPECT_EQ(e.message().text(French), french + "Aucun fichier ou dossier de ce nom");
        } else {
            EXPECT_TRUE(std::string(e.what()).starts_with(english)) << e.what();
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
            EXPECT_TRUE(e.message().text(French).starts_with(french)) << e.message().text(French);
        }
    }
}

TEST(Messages, WarningsAreOneLine)
{
    EXPECT_EQ(FormatWarning({"cat\nalogue.po", 3, "a \"bad\0\" text"s}),
              "cat\\nalogue.po:3: warning: a \"bad\\0\" text");
    EXPECT_EQ(FormatWarning({"text.po", 0, "fine"s}), "text.po: warning: fine");
}

struct MessageCase {
    const char* name;
    Message message;
    std::string english;
    std::string french;
};

void PrintTo(const MessageCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageTest, PatternsAreTranslatedBeforeTheValuesGoIn)
{
    EXPECT_EQ(GetParam().message.text(), GetParam().english);
    EXPECT_EQ(GetParam().message.text(French), GetParam().french);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageTest,
    testing::Values(
        // A value is put in once: a file name holding "%2" stays as it is.
        MessageCase{"ValuesGoInOnce",
                    Message("Unable to open file \"%1\": %2", {"100%2.dat"s, Message("No such file or directory")}),
                    "Unable to open file \"100%2.dat\": No such file or directory",
                    "Impossible d'ouvrir le fichier « 100%2.dat » : Aucun fichier ou dossier de ce nom"},
        // Values that are messages are translated too, at any depth.
        MessageCase{"NestedMessages",
                    Message("leading blanks: %1, the source has %2",
                            {Message("%1 and %2", {Message("%1 spaces", {"2"s}), Message("1 tab")}), Message("none")}),
                    "leading blanks: 2 spaces and 1 tab, the source has none",
                    "blancs en tête : 2 espaces et 1 tabulation, la source en a aucun"},
        MessageCase{"ListsAndUntranslatedPatterns", Message::List({Message("none"), "\"%d\""s, Message("new")}),
                    "none, \"%d\", new", "aucun, \"%d\", new"},
        // A number with no value, or "%" before anything but a digit, is text.
        MessageCase{"StrayPercents", Message("100% of %1 and %3", {"x"s}), "100% of x and %3", "100% of x and %3"}),
    [](const auto& info) { return std::string(info.param.name); });

// A warning keeps its pattern too.
TEST(Messages, WarningsCarryTheirPatterns)
{
    const FileWarning warning{"a.csv", 4, Message("none")};
    EXPECT_EQ(FormatWarning(warning, French), "a.csv, ligne 4 : avertissement : aucun");
    EXPECT_EQ(FormatWarning(warning), "a.csv:4: warning: none");
}

}  // namespace
}  // namespace ghs
