/*
 * Exercises the NUL-separated game string format from three sides: counting strings in an image,
 * converting between image and table in memory, and doing the same through files on disk. The
 * layout cases parse bytes into a table and build bytes from that same table, so one case covers
 * both directions and shows where they differ. Row 0 of a table is its title row, which is why the
 * helpers start at row 1. File tests share a fixture that owns a temporary folder. Several tests
 * fill the table beforehand, because a refused or failed read has to leave it as it was.
 */
#include "formats/dat_file.h"

#include "base/errors.h"
#include "formats/file_io.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace ghs {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Skips row 0, the title row: for a table of "a" and "b" the result is {"a", "b"}, taken from rows
// 1 and 2.
Texts TextsOf(const StringTable& table)
{
    Texts texts;
    for (int row = 1; row < table.rowCount(); ++row)
        texts.emplace_back(table.text(row));
    return texts;
}

// Rows are numbered from 0 while they are stored from 1, so after a parse the first entry here is
// "0".
Texts NumbersOf(const StringTable& table)
{
    Texts numbers;
    for (int row = 1; row < table.rowCount(); ++row)
        numbers.push_back(table.number(row));
    return numbers;
}

// A new table already has its title row, so the first appended text lands in row 1.
StringTable TableOf(const Texts& texts)
{
    StringTable table;
    for (const std::string& text : texts)
        table.appendRow(text);
    return table;
}

// A fresh folder per test, removed afterwards.
class DatFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = MakeTemporaryFolder("ghs_dat_");
    }
    void TearDown() override
    {
        // The injected failure is not part of the fixture, so it is cleared here to keep it from
        // reaching the saves of a later test.
        SetInjectedWriteFailure(0);
        // With an error code, remove_all reports a failure here instead of throwing out of the
        // clean-up.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::string pathOf(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, std::string_view bytes) const
    {
        const std::string path = pathOf(name);
        // Binary mode and the explicit length keep NULs and line ends as given. The stream is a
        // temporary, so it is flushed and closed at the end of this statement, before a test opens
        // the path.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path dir_;
};

// ---------------------------------------------------------------- counting

struct CountCase {
    std::string image;
    size_t strings;
};

// Found by googletest through the namespace of CountCase. It prints hex because the images hold
// NULs and other unprintable bytes.
void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << Hex(c.image);
}

class CountStringsTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountStringsTest, CountsNulsAndAnUnterminatedTail)
{
    EXPECT_EQ(CountStrings(GetParam().image), GetParam().strings) << Hex(GetParam().image);
}

// The lengths are spelled out because a string built from a bare literal stops at its first NUL.
// "abc\0def" counts 2: one NUL, plus a tail that has none.
INSTANTIATE_TEST_SUITE_P(Images, CountStringsTest,
                         testing::Values(CountCase{"", 0}, CountCase{std::string("\0", 1), 1}, CountCase{"a", 1},
                                         CountCase{std::string("abc\0\0", 5), 2},
                                         CountCase{std::string("abc\0def", 7), 2},
                                         CountCase{std::string("\0\0\0", 3), 3},
                                         CountCase{std::string("\0a", 2), 2}));

// Long images are counted many bytes at a time: runs of NUL long enough to
// fill any counter, the bytes next to NUL and to the high bit, and lengths
// that leave every possible tail.
TEST(CountStrings, LongImagesAgreeWithAPlainCount)
{
    // A fixed seed gives the same mixed image on each run, so a failure can be repeated.
    std::mt19937 random(99);
    const char awkward[] = {'\0', '\x01', '\x7F', '\x80', '\x81', '\xFF', 'a'};
    std::string mixed;
    for (int i = 0; i < 70000; ++i)
        mixed += awkward[random() % std::size(awkward)];
    // 300 rounds of all 256 values make 76800 bytes with 300 NULs. The image ends in \xFF, and
    // cutting up to nine bytes still leaves no NUL at the end, so 301 strings are expected.
    std::string everyByte;
    for (int round = 0; round < 300; ++round)
        for (int b = 0; b < 256; ++b)
            everyByte += static_cast<char>(b);
    const std::string images[] = {std::string(50000, '\0'), std::string(50000, '\x80'), mixed, everyByte};
    for (const std::string& image : images) {
        // Shortens each image by 0 to 9 bytes. All are far longer than that, so back() below has a
        // byte to read.
        for (size_t cut = 0; cut < 10; ++cut) {
            const std::string_view part = std::string_view(image).substr(0, image.size() - cut);
            const auto nuls = static_cast<size_t>(std::count(part.begin(), part.end(), '\0'));
            // Text after the last NUL counts as one more string: the run of NULs gives its own
            // length, the run of \x80 gives 1.
            EXPECT_EQ(CountStrings(part), part.back() == '\0' ? nuls : nuls + 1) << part.size();
        }
    }
}

// ---------------------------------------------------------------- layouts

struct LayoutCase {
    const char* name;
    int codePage;
    std::string file;   // bytes read
    Texts rows;         // the table they give
    std::string saved;  // bytes that table is written as
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class DatLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(DatLayoutTest, ReadsRowsAndWritesBytes)
{
    const LayoutCase& c = GetParam();
    // The old row has to vanish: parsing replaces the rows and does not append to them.
    StringTable table = TableOf({"old"});
    // An image of NULs alone also returns true, although it gives no rows; false is left for an
    // image of no bytes.
    ASSERT_TRUE(ParseDatImage(table, c.file, c.codePage));
    EXPECT_EQ(TextsOf(table), c.rows);
    Texts expectedNumbers;
    for (size_t i = 0; i < c.rows.size(); ++i)
        expectedNumbers.push_back(std::to_string(i));
    EXPECT_EQ(NumbersOf(table), expectedNumbers);
    // Builds from the table just parsed, so the saved bytes show what a load followed by a save
    // does to a file.
    EXPECT_EQ(Hex(BuildDatImage(table, c.codePage)), Hex(c.saved));
}

using namespace std::string_literals;

// The s suffix keeps the NULs inside the literals. "\xFF\xFE" is split from "a" because a hex
// escape would take the a as another digit. Saved bytes can differ from those read: under 852 the
// ą read from \xA5 is written as \xEE. Under 50220 an escape sequence alone gives no text, so its
// row is dropped like other trailing empties.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DatLayoutTest,
    testing::Values(
        LayoutCase{"Terminated", 850, "abc\0\0"s, {"abc"}, "abc\0\0"s},
        LayoutCase{"UnterminatedTail", 850, "abc\0def"s, {"abc", "def"}, "abc\0def\0\0"s},
        LayoutCase{"EmptyFirst", 850, "\0abc\0"s, {"", "abc"}, "\0abc\0\0"s},
        LayoutCase{"EmptyInTheMiddle", 850, "a\0\0b\0"s, {"a", "", "b"}, "a\0\0b\0\0"s},
        LayoutCase{"TrailingEmptiesDropped", 850, "a\0\0\0\0"s, {"a"}, "a\0\0"s},
        LayoutCase{"OnlyNuls", 850, "\0\0\0"s, {}, ""s},
        LayoutCase{"CodePage850", 850, "caf\x82\0\xF1 1\0"s, {"café", "± 1"}, "caf\x82\0\xF1 1\0\0"s},
        LayoutCase{"Utf8PassesInvalidBytes", 65001, "\xFF\xFE" "a\0\xC3\0\xE2\x82\xAC\0"s,
                   {"\xFF\xFE" "a", "\xC3", "€"}, "\xFF\xFE" "a\0\xC3\0\xE2\x82\xAC\0\0"s},
        LayoutCase{"ZeroIsUtf8Too", 0, "\x80\0\xC0\xAF"s, {"\x80", "\xC0\xAF"}, "\x80\0\xC0\xAF\0\0"s},
        LayoutCase{"Russian", -1, "\x92\x70\xD9\xCE\x65\xDB\0\x50\x70\x79\x62\0\x80\xFF"s,
                   {"Привет", "РруЪ", "\x80\xFF"}, "\x92\x70\xD9\xCE\x65\xDB\0\x50\x70\x79\x62\0\x80\xFF\0\0"s},
        LayoutCase{"CentralEuropean", 852, "\x5A\x61\xFC\xA2\xF4\xF0\0\xA5\xF5"s, {"Zażółć", "ąŁ"},
                   "\x5A\x61\xFC\xA2\xF4\xF0\0\xEE\xF5\0\0"s},
        LayoutCase{"ShiftEscapeAloneAtTheEnd", 50220, "a\0\x1B(B\0"s, {"a"}, "a\0\0"s},
        LayoutCase{"Korean", 949, "\xCA\x44\0\xB0\xA1\xCA\x5B\0"s, {"괌", "가혤"}, "\xCA\x44\0\xB0\xA1\xCA\x5B\0\0"s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatImage, TablesWrittenAsBytes)
{
    EXPECT_EQ(BuildDatImage(StringTable(), 850), "");
    // The empty last row supplies the second NUL itself, so this equals the image of "a" alone,
    // where a closing NUL is added.
    EXPECT_EQ(Hex(BuildDatImage(TableOf({"a", ""}), 850)), "61 00 00");
    EXPECT_EQ(Hex(BuildDatImage(TableOf({"", ""}), 850)), "00 00");
    // A string cannot hold a NUL: the text is cut at it.
    EXPECT_EQ(Hex(BuildDatImage(TableOf({"ab\0cd"s, "x"}), 65001)), "61 62 00 78 00 00");
    EXPECT_EQ(Hex(BuildDatImage(TableOf({"\0z"s}), 65001)), "00 00");
}

TEST(DatImage, ReadUnder850WrittenUnder932)
{
    StringTable table;
    ASSERT_TRUE(ParseDatImage(table, "\xF1 \x9E 2\0caf\x82\0"s, 850));
    EXPECT_EQ(TextsOf(table), (Texts{"± × 2", "café"}));
    // 932 holds ± and × but not é.
    const std::string saved = BuildDatImage(table, 932);
    // A character the target code page lacks becomes '?' and the build does not fail. The loss is
    // permanent, as reading the image back shows.
    EXPECT_EQ(Hex(saved), Hex("\x81\x7D \x81\x7E 2\0caf?\0\0"s));
    StringTable reread;
    ASSERT_TRUE(ParseDatImage(reread, saved, 932));
    EXPECT_EQ(TextsOf(reread), (Texts{"± × 2", "caf?"}));
}

TEST(DatImage, EmptyImageIsFalseAndLeavesTableUntouched)
{
    StringTable table = TableOf({"keep", "", "me"});
    // Parsing numbers rows afresh and would give this row "1", so a surviving "x" proves that
    // nothing was rebuilt.
    table.setNumber(2, "x");
    const StringTable before = TableOf({"keep", "", "me"});
    EXPECT_FALSE(ParseDatImage(table, "", 850));
    EXPECT_EQ(TextsOf(table), TextsOf(before));
    EXPECT_EQ(table.number(2), "x");
}

TEST(DatImage, LoadKeepsTheTitleRow)
{
    StringTable table;
    // Column 1 of row 0, the title above the texts; a load replaces only the rows below it.
    table.setCell(1, 0, "Texte");
    ASSERT_TRUE(ParseDatImage(table, "a\0"s, 850));
    EXPECT_EQ(table.cell(1, 0), "Texte");
    EXPECT_EQ(TextsOf(table), (Texts{"a"}));
}

// ---------------------------------------------------------------- files

TEST_F(DatFileTest, RussianFileRoundTrips)
{
    const std::string fixture = GHS_TEST_DATA "/dat/text_rus.dat";
    StringTable table;
    ASSERT_TRUE(LoadDatFile(table, fixture, -1, UncheckedReport()));
    EXPECT_EQ(TextsOf(table), (Texts{"Новая игра", "Загрузить", "", "Выход", "Уровень 12: Мрачная лощина",
                                     "Съешь же этих мягких французских булок"}));
    const std::string copy = pathOf("copy_rus.dat");
    SaveDatFile(table, copy, -1);
    // Byte equality needs the same code page in both directions and a fixture that ends the way a
    // save ends its last string.
    EXPECT_EQ(ReadWholeFile(copy), ReadWholeFile(fixture));
}

TEST_F(DatFileTest, EmptyTableIsAZeroByteFileThatReadsAsFalse)
{
    const std::string path = pathOf("empty.dat");
    SaveDatFile(StringTable(), path, 850);
    EXPECT_EQ(fs::file_size(path), 0u);
    StringTable table = TableOf({"untouched"});
    // A file without bytes is reported by false and not by an exception, just as the empty image
    // is.
    EXPECT_FALSE(LoadDatFile(table, path, 850, UncheckedReport()));
    EXPECT_EQ(TextsOf(table), (Texts{"untouched"}));
}

TEST_F(DatFileTest, TrailingEmptyRowsDoNotSurviveASave)
{
    const std::string path = pathOf("a.dat");
    SaveDatFile(TableOf({"a", "", "b", "", ""}), path, 850);
    // Row by row: 61 00, 00, 62 00, 00, 00. The last two rows are written, but a reader takes
    // their NULs as the end of the file, so three rows come back.
    EXPECT_EQ(Hex(ReadWholeFile(path)), "61 00 00 62 00 00 00");
    StringTable table;
    ASSERT_TRUE(LoadDatFile(table, path, 850, UncheckedReport()));
    EXPECT_EQ(TextsOf(table), (Texts{"a", "", "b"}));
}


TEST_F(DatFileTest, UnsupportedCodePageThrowsBeforeAnythingChanges)
{
    const std::string path = write("text.dat", "abc\0\0"s);
    StringTable table = TableOf({"keep"});
    EXPECT_THROW(LoadDatFile(table, path, 12345, UncheckedReport()), UnsupportedCodePage);
    // The file does not exist, yet the error is about the code page: that check comes ahead of
    // opening the file.
    EXPECT_THROW(LoadDatFile(table, pathOf("missing.dat"), 12345, UncheckedReport()), UnsupportedCodePage);
    EXPECT_THROW(ParseDatImage(table, "x"s, 12345), UnsupportedCodePage);
    EXPECT_EQ(TextsOf(table), (Texts{"keep"}));

    // The code page has to be refused before the target is opened for writing, or the existing
    // file would be emptied and the new one created.
    EXPECT_THROW(SaveDatFile(table, path, 12345), UnsupportedCodePage);
    EXPECT_THROW(SaveDatFile(table, pathOf("new.dat"), 12345), UnsupportedCodePage);
    EXPECT_EQ(ReadWholeFile(path), "abc\0\0"s);
    EXPECT_FALSE(fs::exists(pathOf("new.dat")));
}


}  // namespace
}  // namespace ghs
