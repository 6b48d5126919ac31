// Messages for the user are one line whatever the names in them hold.
#include "base/errors.h"
#include "base/text.h"
#include "formats/file_io.h"
#include "formats/read_report.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(std::string(e.what()),
                  "Unable to open file \"" + dir.file("two\\nlines.txt") + "\": No such file or directory");
    }
}

TEST(Messages, WarningsAreOneLine)
{
    EXPECT_EQ(FormatWarning({"cat\nalogue.po", 3, "a \"bad\0\" text"s}),
              "cat\\nalogue.po:3: warning: a \"bad\\0\" text");
    EXPECT_EQ(FormatWarning({"text.po", 0, "fine"}), "text.po: warning: fine");
}

}  // namespace
}  // namespace ghs
