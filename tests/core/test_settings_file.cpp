/*
 * Checks reading and writing of keys in the [GHStrings] section of an INI file. The fixture gives
 * a test its own folder and a SettingsFile for a file there that does not exist yet; tests put raw
 * bytes in it, go through the settings object and compare the values or the whole file. In these
 * cases a read gives the caller's default when the key or the memory is missing, while a write
 * changes one key, leaves the other lines in place and throws FileError when it cannot be done.
 */
#include "formats/settings_file.h"

#include "base/errors.h"
#include "formats/file_io.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace ghs {
namespace {

// Binary mode keeps CR, LF and other bytes as given; text mode would turn LF into CR LF on Windows
// and spoil the line end cases. The stream closes on return, so the file is complete before the
// next read.
void writeRaw(const std::string& path, const std::string& bytes)
{
    std::ofstream out(NativePath(path), std::ios::binary);
    out << bytes;
}

class SettingsFileTest : public testing::Test {
protected:
    // These three are initialised in the order declared: path needs dir, and settings needs path,
    // so they cannot be swapped.
    TempDir dir;
    std::string path = dir.file(SettingsFile::kFileName);
    SettingsFile settings{path};
};

TEST_F(SettingsFileTest, MissingFileGivesEveryDefault)
{
    EXPECT_EQ(ReadGridFont(settings), GridFontSettings{});
    // Comparing with GridFontSettings{} alone would pass whatever the defaults were, so their
    // values are spelled out too.
    const GridFontSettings defaults;
    EXPECT_EQ(defaults.name, "Segoe UI");
    EXPECT_EQ(defaults.size, 9);
    EXPECT_EQ(defaults.colour, 0);
    EXPECT_FALSE(defaults.italic || defaults.strikeThrough || defaults.underline || defaults.bold);
    EXPECT_EQ(settings.readString(kLanguageKey, kDefaultLanguage), "");
    EXPECT_EQ(settings.readString(kDirectoryKey, "/work/dir"), "/work/dir");
    EXPECT_FALSE(std::filesystem::exists(path));
}

struct ReadCase {
    const char* name;
    std::string content;
    const char* key;
    // What readString (default "DEF"), readInteger (default 9) and readBool
    // with both defaults give.
    std::string text;
    int integer;
    bool boolWhenDefaultFalse;
    bool boolWhenDefaultTrue;
};

class SettingsReadTest : public SettingsFileTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsReadTest, ReadsByTheRules)
{
    const ReadCase& c = GetParam();
    // The settings object was made by the fixture before this file existed, so the reads below
    // must look at the file as it is now.
    writeRaw(path, c.content);
    EXPECT_EQ(settings.readString(c.key, "DEF"), c.text);
    EXPECT_EQ(settings.readInteger(c.key, 9), c.integer);
    EXPECT_EQ(settings.readBool(c.key, false), c.boolWhenDefaultFalse);
    EXPECT_EQ(settings.readBool(c.key, true), c.boolWhenDefaultTrue);
}

// An integer needs the whole value to be a number that fits an int: +12 gives 12, while 12pt and
// 99999999999 give the default 9. In these cases a bool goes by the first character: 1, 10, 14 and
// 12pt are true, while 0, +12, yes and a leading blank are false whatever the default. The default
// counts for a bool only when the key is missing or its value is empty, as for Bold= with false
// and true in turn.
INSTANTIATE_TEST_SUITE_P(
    Rules, SettingsReadTest,
    testing::Values(
        ReadCase{"ItalicYesIsFalse", "[GHStrings]\nItalic=yes\n", "Italic", "yes", 9, false, false},
        ReadCase{"BoldOneIsTrue", "[GHStrings]\nBold=1\n", "Bold", "1", 1, true, true},
        ReadCase{"BoldTenIsTrue", "[GHStrings]\nBold=10\n", "Bold", "10", 10, true, true},
        ReadCase{"BoldZeroIsFalse", "[GHStrings]\nBold=0\n", "Bold", "0", 0, false, false},
        ReadCase{"EmptyValueIsDefault", "[GHStrings]\nBold=\n", "Bold", "DEF", 9, false, true},
        ReadCase{"FontSizeBigIsDefault", "[GHStrings]\nFontSize=big\n", "FontSize", "big", 9, false, false},
        ReadCase{"NegativeInteger", "[GHStrings]\nFontColour=-16777201\n", "FontColour", "-16777201", -16777201,
                 false, false},
        ReadCase{"PlusSign", "[GHStrings]\nFontSize=+12\n", "FontSize", "+12", 12, false, false},
        ReadCase{"TrailingJunk", "[GHStrings]\nFontSize=12pt\n", "FontSize", "12pt", 9, true, true},
        ReadCase{"TooLarge", "[GHStrings]\nFontSize=99999999999\n", "FontSize", "99999999999", 9, false, false},
        ReadCase{"NamesIgnoreCase", "[ghstrings]\nFONTSIZE=14\n", "FontSize", "14", 14, true, true},
        // Names match without the blanks around them; values are taken
        // exactly as written, so " 14" is no number and " 1" no true.
        ReadCase{"BlanksAroundKeyAndValue", "[ GHStrings ]\n  FontSize =  14 \t\n", "FontSize", "  14 \t", 9, false,
                 false},
        ReadCase{"ValueKeepsTrailingBlanks", "[GHStrings]\nDirectory=/games/grim hollow  \r\n", "Directory",
                 "/games/grim hollow  ", 9, false, false},
        ReadCase{"ValueKeepsLeadingBlanks", "[GHStrings]\nBold= 1\n", "Bold", " 1", 9, false, false},
        ReadCase{"BlankValueIsNotEmpty", "[GHStrings]\nFont=\t\n", "Font", "\t", 9, false, false},
        ReadCase{"QuotesKept", "[GHStrings]\nFont=\"Noto Sans\"\n", "Font", "\"Noto Sans\"", 9, false, false},
        ReadCase{"ValueKeepsEqualsSigns", "[GHStrings]\nDirectory=C:\\a=b\n", "Directory", "C:\\a=b", 9, false,
                 false},
        ReadCase{"CrLfFile", "[GHStrings]\r\nFont=Arial\r\nFontSize=11\r\n", "Font", "Arial", 9, false, false},
        ReadCase{"OtherSectionIgnored", "[Other]\nFont=Wrong\n[GHStrings]\nFontSize=3\n", "Font", "DEF", 9, false,
                 true},
        ReadCase{"KeyBeforeAnySection", "Font=Wrong\n[GHStrings]\n", "Font", "DEF", 9, false, true},
        ReadCase{"CommentedKeyIgnored", "[GHStrings]\n;Font=Wrong\n#Font=Worse\n", "Font", "DEF", 9, false, true},
        ReadCase{"FirstOfTwoWins", "[GHStrings]\nFont=First\nFont=Second\n", "Font", "First", 9, false, false},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[GHStrings]\nLanguage=ja\n", "Language", "ja", 9, false, false},
        ReadCase{"LastLineWithoutEnd", "[GHStrings]\nLanguage=fr", "Language", "fr", 9, false, false},
        ReadCase{"Utf8Value", "[GHStrings]\nDirectory=/home/\xC3\xA9t\xC3\xA9\n", "Directory",
                 "/home/\xC3\xA9t\xC3\xA9", 9, false, false}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });


TEST_F(SettingsFileTest, WritesCreateTheFileAndReadBack)
{
    GridFontSettings font;
    font.name = "DejaVu Sans";
    font.size = 12;
    font.colour = 255;
    font.strikeThrough = true;
    font.bold = true;
    // Bools are stored as 0 or 1, and writing makes the missing file together with its section
    // header. Language is written last, so it comes after the seven font keys.
    WriteGridFont(settings, font);
    settings.writeString(kLanguageKey, "ja");
    EXPECT_EQ(ReadWholeFile(path),
              "[GHStrings]\nFont=DejaVu Sans\nFontSize=12\nFontColour=255\nItalic=0\nStrikeThrough=1\n"
              "Underline=0\nBold=1\nLanguage=ja\n");
    EXPECT_EQ(ReadGridFont(settings), font);
    EXPECT_EQ(settings.readString(kLanguageKey, ""), "ja");
}

struct WriteCase {
    const char* name;
    std::string before;
    const char* key;
    const char* value;
    std::string after;
};

class SettingsWriteTest : public SettingsFileTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(SettingsWriteTest, ChangesOnlyTheKey)
{
    const WriteCase& c = GetParam();
    writeRaw(path, c.before);
    settings.writeString(c.key, c.value);
    EXPECT_EQ(ReadWholeFile(path), c.after);
}

// An existing key keeps its own spelling and everything up to the equals sign: font = "Old"
// becomes font =New. A new key goes after the last line of the section that is not blank, so
// Bold=1 lands before the blank line above [Tail]; of two sections with the same name the first
// takes it. A missing section is added at the end after one blank line. Added lines end as the
// file's own do, and a last line without an end gets one first.
INSTANTIATE_TEST_SUITE_P(
    KeepsTheRest, SettingsWriteTest,
    testing::Values(
        WriteCase{"ReplacesInPlaceKeepingOthers",
                  "; my settings\n[Other]\nFont=Keep\n\n[GHStrings]\nfont = \"Old\"\nX=y\n\n[Tail]\nA=1\n", "Font",
                  "New", "; my settings\n[Other]\nFont=Keep\n\n[GHStrings]\nfont =New\nX=y\n\n[Tail]\nA=1\n"},
        WriteCase{"ReplacesTheWholeValueBlanksIncluded", "[GHStrings]\nDirectory=  /old \r\n", "Directory",
                  "/games/grim hollow  ", "[GHStrings]\nDirectory=/games/grim hollow  \r\n"},
        WriteCase{"AddsToTheSectionBeforeTheNext", "[GHStrings]\nFont=A\n\n[Tail]\nA=1\n", "Bold", "1",
                  "[GHStrings]\nFont=A\nBold=1\n\n[Tail]\nA=1\n"},
        WriteCase{"AddsTheSectionAtTheEnd", "[Other]\r\nK=v\r\n", "Language", "fr",
                  "[Other]\r\nK=v\r\n\r\n[GHStrings]\r\nLanguage=fr\r\n"},
        WriteCase{"KeepsCrLf", "[GHStrings]\r\nFont=A\r\nFontSize=9\r\n", "Font", "B",
                  "[GHStrings]\r\nFont=B\r\nFontSize=9\r\n"},
        WriteCase{"LastLineWithoutEnd", "[GHStrings]\nFont=A", "Bold", "0", "[GHStrings]\nFont=A\nBold=0\n"},
        // The lone CR ends the line (Font reads "A"); a CR LF after it would
        // make Font read "A\r".
        WriteCase{"LastLineEndsWithLoneCr", "[GHStrings]\r\nFont=A\r", "Bold", "1",
                  "[GHStrings]\r\nFont=A\r\nBold=1\r\n"},
        WriteCase{"LoneCrBeforeTheSectionIsAdded", "[Other]\r\nK=v\r", "Bold", "1",
                  "[Other]\r\nK=v\r\n\r\n[GHStrings]\r\nBold=1\r\n"},
        WriteCase{"KeepsQuotesAndByteOrderMark", "\xEF\xBB\xBF[GHStrings]\nFont=\"A\"\n", "Language", "\"x\"",
                  "\xEF\xBB\xBF[GHStrings]\nFont=\"A\"\nLanguage=\"x\"\n"},
        WriteCase{"EmptySectionHeaderLast", "[GHStrings]", "Font", "A", "[GHStrings]\nFont=A\n"},
        WriteCase{"FirstOfTwoSections", "[GHStrings]\nA=1\n[X]\n[GHSTRINGS]\nB=2\n", "Font", "F",
                  "[GHStrings]\nA=1\nFont=F\n[X]\n[GHSTRINGS]\nB=2\n"},
        WriteCase{"ValueMadeEmpty", "[GHStrings]\nLanguage=ja\n", "Language", "", "[GHStrings]\nLanguage=\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, ValueWithLineBreakIsRefused)
{
    const std::string old = "[GHStrings]\nDirectory=/a\n";
    writeRaw(path, old);
    // Written as it is, the value would start a section of its own, so it is refused and the file
    // keeps its old bytes.
    EXPECT_THROW(settings.writeString(kDirectoryKey, "/a\n[Evil]\nx=1"), FileError);
    EXPECT_EQ(ReadWholeFile(path), old);
}

TEST_F(SettingsFileTest, ValuesReadBackExactlyAsWritten)
{
    for (const char* value : {"/games/grim hollow  ", "  leading", "\tboth\t", " "}) {
        settings.writeString(kDirectoryKey, value);
        EXPECT_EQ(settings.readString(kDirectoryKey, "DEF"), value);
    }
}

// A settings file too large for the memory left reads as defaults, and a
// write says so instead of letting the failed allocation escape.
TEST_F(SettingsFileTest, LittleMemoryGivesDefaultsAndAnErrorNamingTheFile)
{
    // kNoLittleMemory is false when the limit can be used here and otherwise gives the reason,
    // which becomes the skip message.
    if (kNoLittleMemory)
        GTEST_SKIP() << kNoLittleMemory;
    // The 48 MiB of line ends make over 50 million lines, so even all of the child's 256 MiB would
    // leave only about 5 bytes to index each.
    const std::string lines = dir.file("lines.ini");
    // Small enough to read, too many lines to index in the memory left.
    writeRaw(lines, "[GHStrings]\nFont=Big\n" + std::string(size_t{48} << 20, '\n'));
    const std::string sparse = dir.file("sparse.ini");
    // At 1 GiB, four times the child's 256 MiB, this file cannot be held in memory at all; being
    // sparse, it need not take that much disk.
    MakeSparseFile(sparse, int64_t{1} << 30);
    for (const std::string& file : {lines, sparse}) {
        const ChildOutcome outcome = RunWithLittleMemory(size_t{256} << 20, [&] {
            SettingsFile big(file);
            // Had the read worked, the text before the bar would be Big for the first file. The
            // bar splits it from the outcome of the write, which must throw.
            std::string text = big.readString(kFontKey, kDefaultFontName) + "|";
            try {
                big.writeString(kFontKey, "Small");
                text += "written";
            } catch (const FileError& e) {
                text += e.what();
            }
            return text;
        });
        EXPECT_EQ(outcome.status, 0) << file;
        EXPECT_TRUE(outcome.text.starts_with("Segoe UI|Not enough memory to read file \"" + file + "\" (")) << outcome.text;
    }
}

}  // namespace
}  // namespace ghs
