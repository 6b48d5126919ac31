/*
 * Checks how the old texts of replaced strings are kept beside the table they came from. A scoped
 * recorder fills a RowTexts while ReplaceAll runs, and swapWithTable then exchanges the kept texts
 * with the table's, so one call undoes the edit and the next redoes it. The index into a RowTexts
 * is the order of adding, not the table row.
 */
#include "table/find_replace.h"
#include "table/row_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ghs {
namespace {

StringTable tableOf(const std::vector<std::string>& strings)
{
    StringTable t;
    for (const std::string& s : strings)
        t.appendRow(s);
    return t;
}

TEST(RowTexts, KeepsRowsAndExactBytes)
{
    RowTexts texts;
    const std::string raw("\xFF\x00\x80", 3);
    texts.add(7, raw);
    texts.add(2, "");
    texts.add(9, "abc");
    texts.shrinkToFit();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts.row(0), 7);
    EXPECT_EQ(texts.text(0), raw);
    EXPECT_EQ(texts.text(1), "");
    EXPECT_EQ(texts.text(2), "abc");
    EXPECT_EQ(std::vector<int>(texts.rows().begin(), texts.rows().end()), (std::vector<int>{7, 2, 9}));
    // Six text bytes (3 + 0 + 3) and at least 12 more for each of the three entries.
    EXPECT_GE(texts.byteSize(), 6u + 3 * 12);
}

// Replace all under a recorder keeps only the changed strings' old texts,
// and swapping them back and forth undoes and redoes it.
TEST(RowTexts, RecordedReplaceAllSwapsBackAndForth)
{
    const StringTable before = tableOf({"the Shadow", "light", "SHADOW and shadow", "", std::string("\xC3\x28 shadow")});
    StringTable table = before;
    RowTexts old;
    {
        const RecordTextChanges recording(table, old);
        // The result counts changed strings, not matches: row 3 holds two matches but adds one.
        EXPECT_EQ(ReplaceAll(table, "shadow", "gloom", false), 3);
    }
    const StringTable after = table;
    EXPECT_EQ(std::vector<int>(old.rows().begin(), old.rows().end()), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(old.text(1), "SHADOW and shadow");

    old.swapWithTable(table);
    EXPECT_EQ(table, before);
    EXPECT_EQ(old.text(1), "gloom and gloom");
    old.swapWithTable(table);
    EXPECT_EQ(table, after);

    // The recorder is gone with its scope.
    table.setText(2, "dark");
    EXPECT_EQ(old.size(), 3u);
}

}  // namespace
}  // namespace ghs
