#include "table/string_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace ghs {
namespace {

std::vector<std::string> texts(const StringTable& t)
{
    std::vector<std::string> out;
    for (int r = 1; r < t.rowCount(); ++r)
        out.emplace_back(t.text(r));
    return out;
}

std::vector<std::string> numbers(const StringTable& t)
{
    std::vector<std::string> out;
    for (int r = 1; r < t.rowCount(); ++r)
        out.push_back(t.number(r));
    return out;
}

StringTable tableOf(std::vector<std::string> strings)
{
    StringTable t;
    t.setRowCount(static_cast<int>(strings.size()) + 1);
    for (size_t i = 0; i < strings.size(); ++i)
        t.setText(static_cast<int>(i) + 1, strings[i]);
    return t;
}

TEST(StringTable, GrowthNumbersEveryRowAndKeepsTitle)
{
    StringTable t;
    EXPECT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.cell(1, 0), "Text");
    EXPECT_EQ(t.cell(0, 0), "");
    t.setRowCount(887);
    EXPECT_EQ(t.number(1), "0");
    EXPECT_EQ(t.number(886), "885");
    EXPECT_EQ(t.text(886), "");
}

TEST(StringTable, DeleteLeavesNumbersUntilRefresh)
{
    StringTable t = tableOf({"a", "b", "c", "d", "e", "f", "g", "h"});
    const int rows[] = {2, 3, 7};
    t.deleteRows(rows);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"a", "d", "e", "f", "h"}));
    EXPECT_EQ(numbers(t), (std::vector<std::string>{"0", "3", "4", "5", "7"}));
    t.RefreshIndices();
    EXPECT_EQ(numbers(t), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

TEST(StringTable, InsertRenumbersAndMoveKeepsText)
{
    StringTable t = tableOf({"s0", "s1", "s2", "s3"});
    t.insertRow(3);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"s0", "s1", "", "s2", "s3"}));
    EXPECT_EQ(numbers(t), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    t.insertRow(t.rowCount());
    EXPECT_EQ(t.text(t.rowCount() - 1), "");

    StringTable m = tableOf({"s0", "s1", "s2", "s3", "s4"});
    m.moveRow(5, 2);
    EXPECT_EQ(texts(m), (std::vector<std::string>{"s0", "s4", "s1", "s2", "s3"}));
    EXPECT_EQ(numbers(m), (std::vector<std::string>{"0", "4", "1", "2", "3"}));
    m.moveRow(2, 5);
    EXPECT_EQ(texts(m), (std::vector<std::string>{"s0", "s1", "s2", "s3", "s4"}));
}

TEST(StringTable, NumbersKeepTheirStoredText)
{
    StringTable t = tableOf({"a", "b", "c"});
    t.setNumber(1, "007");
    t.setNumber(2, "");
    t.setNumber(3, "12");
    EXPECT_EQ(numbers(t), (std::vector<std::string>{"007", "", "12"}));
    t.setRowCount(5);
    EXPECT_EQ(numbers(t), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(StringTable, RawBytesAndEditsSurviveCompaction)
{
    StringTable t;
    t.setRowCount(3);
    const std::string raw("\xFF\x80zz\x00q", 6);
    t.setText(1, raw);
    std::string big(300000, 'x');
    for (int i = 0; i < 20; ++i) {
        big[0] = static_cast<char>('a' + i);
        t.setText(2, big);
    }
    EXPECT_EQ(t.text(1), raw);
    EXPECT_EQ(t.text(2), big);
    EXPECT_LT(t.wastedBytes(), big.size() * 4);
    t.setText(2, t.text(1));
    EXPECT_EQ(t.text(2), raw);
}

TEST(StringTable, ClearKeepsShapeAndTrailingEmptiesDrop)
{
    StringTable t = tableOf({"a", "", "b", "", ""});
    t.dropTrailingEmptyRows();
    EXPECT_EQ(texts(t), (std::vector<std::string>{"a", "", "b"}));
    t.clear();
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(numbers(t), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(t.cell(1, 0), "Text");
}

TEST(StringTable, ReserveChangesNothingVisible)
{
    StringTable t = tableOf({"a", "", "b"});
    t.setNumber(2, "x");
    t.reserve(1000, 1 << 20);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(numbers(t), (std::vector<std::string>{"0", "x", "2"}));
    t.reserve(0, 0);
    t.appendRow("c");
    EXPECT_EQ(texts(t), (std::vector<std::string>{"a", "", "b", "c"}));
    EXPECT_EQ(t.rowCount(), 5);
}

}  // namespace
}  // namespace ghs
