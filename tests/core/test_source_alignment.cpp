#include "table/source_alignment.h"
#include "table/string_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace ghs {
namespace {

std::vector<int> facedRows(const SourceAlignment& alignment)
{
    std::vector<int> rows;
    for (int row = 1; row <= alignment.strings(); ++row)
        rows.push_back(alignment.sourceOf(row));
    return rows;
}

TEST(SourceAlignment, StartsRowByRowAndTracksNothingWithoutASession)
{
    SourceAlignment alignment;
    alignment.insertRows(1, 3);
    alignment.moveRow(1, 2);
    EXPECT_FALSE(alignment.isActive());
    EXPECT_EQ(alignment.sourceOf(1), SourceAlignment::kNone);
    EXPECT_EQ(alignment.tail(), 0);

    alignment.start(4);
    EXPECT_EQ(facedRows(alignment), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(alignment.tail(), 5);
    EXPECT_EQ(alignment.sourceOf(5), SourceAlignment::kNone);
    // Nothing is stored while every string faces its own row.
    EXPECT_EQ(alignment.byteSize(), sizeof(SourceAlignment));

    alignment.stop();
    EXPECT_EQ(alignment.sourceOf(1), SourceAlignment::kNone);
}

// The table's own edits on strings that name the source row they started
// at: after every edit, and after undoing it, each string still faces the
// source row its text names (an inserted string, "", faces none).
TEST(SourceAlignment, EveryStringKeepsFacingItsSourceThroughEditsAndTheirUndo)
{
    constexpr int kStrings = 40;
    StringTable table;
    for (int i = 1; i <= kStrings; ++i)
        table.appendRow(std::to_string(i));
    SourceAlignment alignment;
    alignment.start(kStrings);

    auto check = [&](const char* step) {
        ASSERT_EQ(alignment.strings(), table.stringCount()) << step;
        for (int row = 1; row <= table.stringCount(); ++row) {
            const std::string expected = alignment.sourceOf(row) == SourceAlignment::kNone
                                             ? std::string()
                                             : std::to_string(alignment.sourceOf(row));
            ASSERT_EQ(table.text(row), expected) << step << ", row " << row;
        }
    };

    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const int strings = table.stringCount();
        const int row = 1 + static_cast<int>(random() % static_cast<unsigned>(strings));
        switch (random() % 3) {
        case 0: {
            const int count = 1 + static_cast<int>(random() % 3);
            for (int i = 0; i < count; ++i)
                table.insertRow(row);
            alignment.insertRows(row, count);
            check("insert");
            break;
        }
        case 1: {
            std::vector<int> rows;
            for (int r = row; r <= strings && rows.size() < 4; r += 1 + static_cast<int>(random() % 3))
                rows.push_back(r);
            std::vector<std::string> texts;
            for (int r : rows)
                texts.emplace_back(table.text(r));
            table.deleteRows(rows);
            const SourceAlignment::Removed removed = alignment.deleteRows(rows);
            check("delete");
            if (round % 2 == 0) {
                // Undo puts the strings and what they faced back.
                table.insertRows(rows);
                for (size_t i = 0; i < rows.size(); ++i)
                    table.setText(rows[i], texts[i]);
                alignment.insertRows(rows, removed);
                check("undo of delete");
            }
            break;
        }
        default: {
            const int to = 1 + static_cast<int>(random() % static_cast<unsigned>(strings));
            table.moveRow(row, to);
            alignment.moveRow(row, to);
            check("move");
            break;
        }
        }
        if (table.stringCount() < 5) {
            table.insertRow(1);
            alignment.insertRows(1, 1);
        }
    }
}

TEST(SourceAlignment, ExtendingFollowsTheRowsBeyondTheEndAndRetractingGivesThemBack)
{
    SourceAlignment alignment;
    alignment.start(3);
    alignment.extend(2);
    EXPECT_EQ(facedRows(alignment), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(alignment.tail(), 6);
    EXPECT_TRUE(alignment.retractGivesBack(2));
    alignment.retract(2);
    EXPECT_EQ(alignment.tail(), 4);

    // An inserted string at the end faces none; the rows beyond still start
    // after the last string that faces one.
    alignment.insertRows(4, 1);
    EXPECT_EQ(alignment.tail(), 4);
    alignment.extend(1);
    EXPECT_EQ(facedRows(alignment), (std::vector<int>{1, 2, 3, 0, 4}));
    EXPECT_TRUE(alignment.retractGivesBack(1));
    EXPECT_FALSE(alignment.retractGivesBack(2));
    alignment.retract(1);
    EXPECT_EQ(alignment.tail(), 4);

    // Deleting the last string takes its source row out of view: a retract
    // that is no undo of an extension leaves the tail where it is.
    alignment.deleteRows(std::vector<int>{3, 4});
    EXPECT_EQ(alignment.tail(), 4);
    EXPECT_FALSE(alignment.retractGivesBack(1));
    alignment.retract(1);
    EXPECT_EQ(facedRows(alignment), (std::vector<int>{1}));
    EXPECT_EQ(alignment.tail(), 4);
}

TEST(SourceAlignment, WhatAnotherSessionKeptComesBackFacingNoneOrRowByRow)
{
    SourceAlignment alignment;
    alignment.start(4);
    const std::vector<int> rows{2, 3};
    const SourceAlignment::Removed removed = alignment.deleteRows(rows);
    EXPECT_EQ(removed.faced, (std::vector<int32_t>{2, 3}));

    // The source opened again: the strings undo brings back face none.
    alignment.start(2);
    alignment.insertRows(rows, removed);
    EXPECT_EQ(facedRows(alignment), (std::vector<int>{1, 0, 0, 2}));

    // A whole table in the same session comes back exactly...
    alignment.moveRow(1, 4);
    SourceAlignment kept;
    alignment.exchange(kept, 7);
    EXPECT_EQ(facedRows(alignment), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    alignment.exchange(kept, 4);
    EXPECT_EQ(facedRows(alignment), (std::vector<int>{0, 0, 2, 1}));
    // ... one from another session faces the source row by row.
    alignment.start(4);
    alignment.exchange(kept, 6);
    EXPECT_EQ(facedRows(alignment), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Without a session nothing comes in.
    alignment.stop();
    alignment.exchange(kept, 6);
    EXPECT_FALSE(alignment.isActive());
}

}  // namespace
}  // namespace ghs
