/*
 * Checks finding text in the rows of a StringTable and replacing it, both in a single string and
 * across a table. The parameterised tests run lists of named cases through FindNext and
 * ReplaceInString, while the plain tests build small tables for ReplaceAll and for searches under
 * a ShownText. tableOf and textsOf convert between a list of strings and the rows from 1 on, so a
 * string's index is one less than its row. Each test builds its own table and the shared list is
 * constant, so the tests do not depend on their order.
 */
#include "table/find_replace.h"

#include "encoding/shown_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ghs {
namespace {

// Row 0 is the title row, so the table gets one row more than there are strings and string i goes
// to row i + 1. Ten strings give rows 0 to 10.
StringTable tableOf(const std::vector<std::string>& strings)
{
    StringTable table;
    table.setRowCount(static_cast<int>(strings.size()) + 1);
    for (size_t i = 0; i < strings.size(); ++i)
        table.setText(static_cast<int>(i) + 1, strings[i]);
    return table;
}

// Leaves out the title row, so the result lines up with the list given to tableOf and an expected
// table can be written as a plain list.
std::vector<std::string> textsOf(const StringTable& table)
{
    std::vector<std::string> texts;
    for (int row = 1; row < table.rowCount(); ++row)
        texts.emplace_back(table.text(row));
    return texts;
}

// Rows 1..10 hold strings 0..9.
const std::vector<std::string> kStrings = {
    "alpha key",              // row 1
    "Bravo",                  // row 2
    "charlie",                // row 3
    "the KEY here",           // row 4 (string 3)
    "\xC3\x89t\xC3\xA9 chaud",  // row 5: "Été chaud"
    "\xD0\x94\xD0\xBE\xD0\xBC",  // row 6: "Дом"
    "",                       // row 7
    "key again",              // row 8 (string 7)
    "\xFF\xFE broken",        // row 9: not UTF-8
    "Stra\xC3\x9F" "e",       // row 10: "Straße"
};

struct FindCase {
    const char* name;
    // The search starts beside this row, not on it: going down from row 1 does not find the
    // "alpha" in row 1. Rows outside the table are valid too, with 0 going down to row 1 and 500
    // going up from the last row.
    int selectedRow;
    std::string find;
    bool down;
    bool matchCase;
    // A table row, not a string index. nullopt means no match up to the table's end in that
    // direction, as the search does not wrap round.
    std::optional<int> expected;
};

class FindNextTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindNextTest, FindsTheRow)
{
    const FindCase& c = GetParam();
    const StringTable table = tableOf(kStrings);
    EXPECT_EQ(FindNext(table, c.selectedRow, c.find, c.down, c.matchCase), c.expected);
}

// "key" stands in rows 1, 4 and 8, in capitals in row 4. Going down from row 1 ignoring case gives
// 4, then 8, then nothing; with matching case the first step already gives 8. Ignoring case, ß
// counts as SS, so "STRASSE" finds row 10, but "traS" would end in the middle of the ß and is no
// match. An empty find text matches nothing, though row 7 is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindNextTest,
    testing::Values(
        FindCase{"DownFromRowOneSkipsStringZero", 1, "alpha", true, false, std::nullopt},
        FindCase{"UpFromBelowFindsStringZero", 5, "alpha", false, false, 1},
        FindCase{"DownFromLastRowFindsNothing", 10, "key", true, false, std::nullopt},
        FindCase{"UpFromRowOneFindsNothing", 1, "key", false, false, std::nullopt},
        FindCase{"FirstOccurrenceDown", 1, "key", true, false, 4},
        FindCase{"SecondOccurrenceDown", 4, "key", true, false, 8},
        FindCase{"NoThirdOccurrence", 8, "key", true, false, std::nullopt},
        FindCase{"UpFindsTheNearest", 9, "key", false, false, 8},
        FindCase{"MatchCaseSkipsCapitals", 1, "key", true, true, 8},
        FindCase{"CapitalsFindSmallLetters", 4, "KEY", true, false, 8},
        FindCase{"AccentedLatinIgnoringCase", 1, "\xC3\xA9t\xC3\xA9", true, false, 5},  // "été"
        FindCase{"AccentedLatinMatchCase", 1, "\xC3\xA9t\xC3\xA9", true, true, std::nullopt},
        FindCase{"CyrillicIgnoringCase", 1, "\xD0\xB4\xD0\xBE\xD0\xBC", true, false, 6},  // "дом"
        FindCase{"CyrillicMatchCase", 1, "\xD0\xB4\xD0\xBE\xD0\xBC", true, true, std::nullopt},
        FindCase{"SharpSFoundBySS", 1, "STRASSE", true, false, 10},
        FindCase{"HalfASharpSIsNoMatch", 1, "traS", true, false, std::nullopt},
        FindCase{"InvalidBytesMatchExactly", 1, "\xFF\xFE", true, false, 9},
        FindCase{"InvalidBytesMatchCase", 1, "\xFE", true, true, 9},
        FindCase{"EmptyFindNeverMatches", 1, "", true, false, std::nullopt},
        FindCase{"EmptyFindNeverMatchesUp", 10, "", false, true, std::nullopt},
        FindCase{"UpFromBeyondTheTableStartsAtLastRow", 500, "stra", false, false, 10},
        FindCase{"UpFromJustBeyondTheTable", 11, "KEY", false, true, 4},
        FindCase{"DownFromBeyondTheTableFindsNothing", 500, "key", true, false, std::nullopt},
        FindCase{"DownFromTitleRowStartsAtRowOne", 0, "alpha", true, true, 1},
        FindCase{"NumbersAreNotSearched", 1, "4", true, false, std::nullopt}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// With no strings to search, a start inside or beyond the table must give nothing, also on the way
// up, where a start past the end is moved back to the last row.
TEST(FindNext, EmptyTableFindsNothing)
{
    const StringTable table;
    EXPECT_EQ(FindNext(table, 1, "a", true, false), std::nullopt);
    EXPECT_EQ(FindNext(table, 1, "a", false, false), std::nullopt);
    EXPECT_EQ(FindNext(table, 7, "a", false, false), std::nullopt);
}

// Under -1 find compares what the game shows: "OK" typed in Latin finds the
// Cyrillic look-alikes a Russian file reads back as, and the other way
// round; b (shown as Ъ) is no look-alike. Other code pages compare bytes.
TEST(FindNext, ComparesLookAlikesUnderTheGamesCyrillicGlyphs)
{
    StringTable table;
    for (const char* text : {"\u041D\u0430\u0436\u043C\u0438\u0442\u0435 \u041E\u041A", "Hello", "b"})
        table.appendRow(text);
    const ShownText russian(-1), western(850);
    // A null shown compares the texts without any code page, and here gives the same result as
    // code page 850.
    struct Case {
        const ShownText* shown;
        const char* find;
        bool matchCase;
        std::optional<int> row;
    } cases[] = {
        {&russian, "OK", true, 1},
        {&russian, "ok", false, 1},
        {&western, "OK", true, std::nullopt},
        {nullptr, "OK", true, std::nullopt},
        {&russian, "\u041D\u0435llo", true, 2},
        {&russian, "\u042A", true, std::nullopt},
    };
    // Starts from row 0 so that row 1 is searched as well. The find text is printed on failure,
    // since the cases have no names.
    for (const Case& c : cases)
        EXPECT_EQ(FindNext(table, 0, c.find, true, c.matchCase, c.shown), c.row) << c.find;
}

struct ReplaceCase {
    const char* name;
    std::string text;
    std::string find;
    std::string replacement;
    bool matchCase;
    std::string expected;
};

class ReplaceInStringTest : public testing::TestWithParam<ReplaceCase> {};

// ReplaceInString returns the new string, so an unchanged text is checked by expecting the input
// back.
TEST_P(ReplaceInStringTest, Replaces)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceInString(c.text, c.find, c.replacement, c.matchCase), c.expected);
}

// Matches are taken from the left and the search goes on after the replaced text, so "aaa" with
// "aa" to "b" gives "ba". Ignoring case works on whole characters: A9 inside C2 A9 stays, and half
// of a ß is left alone. With matching case the comparison is by bytes, so the same A9 is replaced.
// Bytes around a match are copied as they were, even if they are not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceInStringTest,
    testing::Values(
        ReplaceCase{"ThreeOccurrences", "a b a b a", "a", "x", true, "x b x b x"},
        ReplaceCase{"LongerTextContainingTheFindTextOnce", "banana", "a", "aa", true, "baanaanaa"},
        ReplaceCase{"NonOverlappingFromTheLeft", "aaa", "aa", "b", true, "ba"},
        ReplaceCase{"AnyMixOfCase", "AbC abc ABC aBc", "abc", "x", false, "x x x x"},
        ReplaceCase{"MatchCaseOnlyExact", "AbC abc ABC", "abc", "x", true, "AbC x ABC"},
        ReplaceCase{"ReplacementAsTyped", "one ONE", "one", "Two", false, "Two Two"},
        ReplaceCase{"RemoveOccurrences", "xAyaz", "a", "", false, "xyz"},
        ReplaceCase{"AccentedLatin", "\xC3\x89t\xC3\xA9 \xC3\xA9t\xC3\xA9", "\xC3\xA9T\xC3\xA9", "E", false,
                    "E E"},
        ReplaceCase{"Cyrillic", "\xD0\x94\xD0\xBE\xD0\xBC \xD0\xB4\xD0\xBE\xD0\xBC",
                    "\xD0\x94\xD0\x9E\xD0\x9C", "x", false, "x x"},
        ReplaceCase{"SurroundingLettersKeepTheirCase", "\xC3\xA9" "a \xC3\x89" "A", "A", "b", false,
                    "\xC3\xA9" "b \xC3\x89" "b"},
        ReplaceCase{"SharpSMatchedAsSS", "Stra\xC3\x9F" "e!", "STRASSE", "Road", false, "Road!"},
        ReplaceCase{"SharpSKeepsSurroundingBytes", "a\xC3\x9F" "b", "SSB", "x", false, "ax"},
        ReplaceCase{"SharpSFindText", "xSSy x\xC3\x9Fy", "\xC3\x9F", "-", false, "x-y x-y"},
        ReplaceCase{"HalfASharpSIsLeft", "Ma\xC3\x9F" "e", "s", "z", false, "Ma\xC3\x9F" "e"},
        ReplaceCase{"SecondHalfOfSharpSIsLeft", "\xC3\x9F" "a", "sa", "z", false, "\xC3\x9F" "a"},
        ReplaceCase{"LigatureUpperCasesToTwoLetters", "\xEF\xAC\x81le", "FI", "x", false, "xle"},
        ReplaceCase{"InvalidBytesMatchOnlyExactly", "\xFF" "abc\xFF", "\xFF", "-", false, "-abc-"},
        ReplaceCase{"InvalidBytesAroundAreKept", "a\xC3(A\xE2\x82", "a", "-", false, "-\xC3(-\xE2\x82"},
        ReplaceCase{"ByteInsideACharacterIgnoringCase", "\xC2\xA9", "\xA9", "-", false, "\xC2\xA9"},
        ReplaceCase{"ByteInsideACharacterMatchCase", "\xC2\xA9", "\xA9", "-", true, "\xC2-"},
        ReplaceCase{"EmptyFindReplacesNothing", "abc", "", "x", false, "abc"},
        ReplaceCase{"EmptyFindReplacesNothingMatchCase", "", "", "x", true, ""},
        ReplaceCase{"NoOccurrence", "hello", "xyz", "q", false, "hello"}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST(ReplaceAll, EveryRowStringZeroIncluded)
{
    StringTable table = tableOf({"Key first", "no match", "KEY key kEy", "", "\xD0\x94\xD0\xBE\xD0\xBC key"});
    // The result counts rows, not occurrences: the third string has three matches but adds one, so
    // the total is 3.
    EXPECT_EQ(ReplaceAll(table, "key", "lock", false), 3);
    EXPECT_EQ(textsOf(table), (std::vector<std::string>{"lock first", "no match", "lock lock lock", "",
                                                        "\xD0\x94\xD0\xBE\xD0\xBC lock"}));
    // Replacing touches the texts alone; the number of row 1 stays as it was.
    EXPECT_EQ(table.number(1), "0");
}

TEST(ReplaceAll, CountsOnlyChangedStrings)
{
    StringTable table = tableOf({"abc", "ABC", "xyz"});
    const StringTable before = table;
    // "abc" is found here, but the replacement gives the same text, so the row does not count as
    // changed.
    EXPECT_EQ(ReplaceAll(table, "abc", "abc", true), 0);
    EXPECT_EQ(ReplaceAll(table, "", "q", false), 0);
    EXPECT_TRUE(table == before);
    // "abc" becomes "aBc" and counts. In "ABC" the B is replaced by an equal B, so that row does
    // not count.
    EXPECT_EQ(ReplaceAll(table, "b", "B", false), 1);  // "ABC" comes out the same
    EXPECT_EQ(textsOf(table), (std::vector<std::string>{"aBc", "ABC", "xyz"}));
}

// The replacement contains the find text. Inserted text must not be searched again, or "a" would
// grow without end; "aa" has two matches and gives exactly four letters.
TEST(ReplaceAll, LongerReplacementDoesNotLoop)
{
    StringTable table = tableOf({"a", "aa", "bab"});
    EXPECT_EQ(ReplaceAll(table, "A", "aa", false), 3);
    EXPECT_EQ(textsOf(table), (std::vector<std::string>{"aa", "aaaa", "baab"}));
}

}  // namespace
}  // namespace ghs
