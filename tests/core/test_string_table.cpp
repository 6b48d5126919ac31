/*
 * Exercises StringTable through its public calls: growth, row edits, stored numbers, change
 * reports, limits and copies that share content. Row 0 is the heading row, so rowCount() is one
 * more than the number of strings and loops start at row 1. The helpers below build a table from a
 * list of strings and read its texts and numbers back as plain vectors, which lets a test compare
 * a whole column at once. Later tests run one table of changes against both a copy and a
 * separately built table, so a result that depends on shared content shows up as a difference.
 */
#include "table/string_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ghs {
namespace {

// Copies the text of each row below the heading row into strings of its own, so the result stays
// valid when the table changes later.
std::vector<std::string> texts(const StringTable& t)
{
    std::vector<std::string> out;
    for (int r = 1; r < t.rowCount(); ++r)
        out.emplace_back(t.text(r));
    return out;
}

// Reads numbers as stored text, not as row positions, so gaps, custom entries and empty cells stay
// visible.
std::vector<std::string> numbers(const StringTable& t)
{
    std::vector<std::string> out;
    for (int r = 1; r < t.rowCount(); ++r)
        out.push_back(t.number(r));
    return out;
}

// Puts strings[i] in row i + 1. The row count is set first because setText needs the row to exist;
// that growth also numbers the rows, so strings[i] carries the number i.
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
    // 887 rows include the heading row, which leaves text rows 1 to 886 numbered "0" to "885".
    t.setRowCount(887);
    EXPECT_EQ(t.number(1), "0");
    EXPECT_EQ(t.number(886), "885");
    EXPECT_EQ(t.text(886), "");
}

// The deleted rows 2, 3 and 7 carried the numbers 1, 2 and 6, so 0, 3, 4, 5 and 7 remain until
// RefreshIndices closes the gaps.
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

// Inserting and moving treat numbers differently: insertRow renumbers the whole column, while
// moveRow lets the number travel with its text.
TEST(StringTable, InsertRenumbersAndMoveKeepsText)
{
    StringTable t = tableOf({"s0", "s1", "s2", "s3"});
    t.insertRow(3);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"s0", "s1", "", "s2", "s3"}));
    EXPECT_EQ(numbers(t), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    // A position equal to rowCount() is one past the last row, so this insert appends.
    t.insertRow(t.rowCount());
    EXPECT_EQ(t.text(t.rowCount() - 1), "");

    StringTable m = tableOf({"s0", "s1", "s2", "s3", "s4"});
    // s4 goes from row 5 to row 2 and the rows between shift down by one; moving 2 to 5 undoes
    // exactly that.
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
    // Growing by a single row renumbers all of them, so the custom "007" and the empty number are
    // replaced too.
    t.setRowCount(5);
    EXPECT_EQ(numbers(t), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(StringTable, RawBytesAndEditsSurviveCompaction)
{
    StringTable t;
    t.setRowCount(3);
    // The explicit length of 6 keeps the NUL and the byte after it; without it the string would
    // end at the NUL.
    const std::string raw("\xFF\x80zz\x00q", 6);
    t.setText(1, raw);
    std::string big(300000, 'x');
    for (int i = 0; i < 20; ++i) {
        // A new first byte makes each round a different text, so the table really has to store it
        // again.
        big[0] = static_cast<char>('a' + i);
        t.setText(2, big);
    }
    EXPECT_EQ(t.text(1), raw);
    EXPECT_EQ(t.text(2), big);
    // Twenty writes replace 19 texts of 300,000 bytes, 5.7 million in all. The bound is 1.2
    // million, so it holds only if replaced space is reclaimed along the way.
    EXPECT_LT(t.wastedBytes(), big.size() * 4);
    // The new text comes from the table's own storage, so it has to arrive intact even if storing
    // it rearranges that storage.
    t.setText(2, t.text(1));
    EXPECT_EQ(t.text(2), raw);
}

TEST(StringTable, ClearKeepsShapeAndTrailingEmptiesDrop)
{
    StringTable t = tableOf({"a", "", "b", "", ""});
    // Only the empties after "b" go; the one in row 2 stays because a text follows it.
    t.dropTrailingEmptyRows();
    EXPECT_EQ(texts(t), (std::vector<std::string>{"a", "", "b"}));
    t.clear();
    // clear empties texts and numbers but keeps the three rows and the title. The numbers become
    // empty cells, not "0", "1", "2".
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
    // Asking for less than the table already holds must not drop any rows.
    t.reserve(0, 0);
    t.appendRow("c");
    EXPECT_EQ(texts(t), (std::vector<std::string>{"a", "", "b", "c"}));
    EXPECT_EQ(t.rowCount(), 5);
}

// insertRows puts back exactly what deleteRows took out, for blocks, single
// rows, the first and the last row.
TEST(StringTable, InsertRowsIsTheInverseOfDeleteRows)
{
    const std::vector<std::vector<int>> cases = {{1}, {8}, {2, 3, 7}, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 8}, {4, 5}};
    for (const std::vector<int>& rows : cases) {
        const StringTable original = tableOf({"a", "b", "c", "d", "e", "f", "g", "h"});
        StringTable t = original;
        std::vector<std::string> removed;
        for (int row : rows)
            removed.emplace_back(t.text(row));
        t.deleteRows(rows);
        // The positions are those the new rows have in the finished table, the same list
        // deleteRows took. For {2, 3, 7}, five rows remain in between, and the empty rows come
        // back at 2, 3 and 7.
        t.insertRows(rows);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(t.text(rows[i]), "");
            t.setText(rows[i], removed[i]);
        }
        EXPECT_EQ(t, original) << "rows starting " << rows.front();
    }
}

// Positions must start at 1, rise strictly and leave no gap, counting the rows inserted before
// them.
TEST(StringTable, InsertRowsRefusesBadPositions)
{
    StringTable t = tableOf({"a", "b"});
    // With two strings, row 3 is the first free place, so 4 would leave a gap. In {1, 2, 3, 7} the
    // first three are valid and bring the count to 6, which makes 7 one too far. The unchanged
    // texts below show that nothing is inserted before the whole list is checked.
    const std::vector<std::vector<int>> bad = {{0}, {4}, {2, 2}, {3, 2}, {1, 2, 3, 7}};
    for (const std::vector<int>& rows : bad)
        EXPECT_ANY_THROW(t.insertRows(rows));
    EXPECT_EQ(texts(t), (std::vector<std::string>{"a", "b"}));
    // Row 4 is allowed here because the new row 3 comes before it.
    const int end[] = {3, 4};
    t.insertRows(end);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"a", "b", "", ""}));
    EXPECT_EQ(numbers(t), (std::vector<std::string>{"0", "1", "2", "3"}));
}

// A saved number column comes back exactly after any renumbering: numbers
// in order, plain numbers out of order, custom texts and empty cells.
TEST(StringTable, NumberColumnComesBackAfterRenumbering)
{
    StringTable inOrder = tableOf({"a", "b", "c", "d"});
    StringTable moved = inOrder;
    // The numbers now read 3, 0, 1, 2: plain numbers, but out of order.
    moved.moveRow(4, 1);
    StringTable custom = inOrder;
    custom.setNumber(1, "007");
    custom.setNumber(2, "");
    custom.setNumber(3, "x");
    custom.setNumber(3, "y");  // the replaced custom text is not kept
    StringTable unnumbered = inOrder;
    unnumbered.clear();

    for (StringTable t : {inOrder, moved, custom, unnumbered}) {
        const std::vector<std::string> before = numbers(t);
        const StringTable::NumberColumn saved = t.numberColumn();
        // Inserting renumbers to 0 to 4, deleting row 2 leaves 0, 2, 3, 4, and the refresh gives 0
        // to 3. Nothing of the old column is left in the table, so the restore can draw only on
        // the saved one.
        t.insertRow(2);
        t.deleteRow(2);
        t.RefreshIndices();
        EXPECT_EQ(numbers(t), (std::vector<std::string>{"0", "1", "2", "3"}));
        t.restoreNumberColumn(saved);
        EXPECT_EQ(numbers(t), before);
        t.setNumber(4, "z");  // later custom numbers do not disturb restored ones
        EXPECT_EQ(t.number(1), before[0]);
        EXPECT_EQ(t.number(3), before[2]);
    }
    // A column numbered in order takes less room than one with custom texts.
    EXPECT_LT(inOrder.numberColumn().byteSize(), custom.numberColumn().byteSize());

    StringTable other = tableOf({"a"});
    // The saved column has four rows and this table one. The mismatch is refused before any number
    // changes.
    EXPECT_THROW(other.restoreNumberColumn(custom.numberColumn()), std::invalid_argument);
    EXPECT_EQ(numbers(other), (std::vector<std::string>{"0"}));
}

TEST(StringTable, ObserverSeesEveryChangedTextOnce)
{
    // Keeps the row and a copy of the old text, since the view passed in need not outlive the
    // call.
    struct Log : TextChangeObserver {
        std::vector<std::pair<int, std::string>> seen;
        void textChanging(int row, std::string_view oldText) override { seen.emplace_back(row, oldText); }
    } log;
    StringTable t = tableOf({"a", "b", "c"});
    t.setTextChangeObserver(&log);
    t.setText(2, "B");
    t.setText(3, "c");  // unchanged: not reported
    // Row 2 held "B" by now, so the second report carries that and not the original "b".
    t.setText(2, t.text(1));
    const StringTable copy = t;  // copies do not report to it
    StringTable other = copy;
    other.setText(1, "q");
    // Detaching stops the reports, so the change to "z" is missing from the log.
    t.setTextChangeObserver(nullptr);
    t.setText(1, "z");
    EXPECT_EQ(log.seen, (std::vector<std::pair<int, std::string>>{{2, "b"}, {2, "B"}}));
}

TEST(StringTable, ByteSizeFollowsContent)
{
    StringTable t = tableOf({"a", "b"});
    const size_t small = t.byteSize();
    t.setText(1, std::string(1000, 'x'));
    // These are lower bounds, which leaves the table free to hold spare room.
    EXPECT_GE(t.byteSize(), small + 1000);
    t.setNumber(2, "custom");
    EXPECT_GT(t.byteSize(), small + 1000);
}

// A reader writes each string straight into the table: what the writer
// puts down is the text, however much less than its room it uses, and a
// writer that fails leaves the row as it was.
// Row numbers are ints: a reader that counts its strings asks first, and
// appending stops at the limit.
TEST(StringTable, RoomEndsWhereTheRowCountWouldOverflow)
{
    EXPECT_NO_THROW(StringTable::RequireRoomFor(static_cast<size_t>(StringTable::kMaxStrings)));
    EXPECT_THROW(StringTable::RequireRoomFor(static_cast<size_t>(StringTable::kMaxStrings) + 1), std::length_error);
    // Cut to 32 bits this count would be 0 and seem to fit, so the check has to look at the full
    // size_t.
    EXPECT_THROW(StringTable::RequireRoomFor(size_t{1} << 32), std::length_error);
    // The heading row takes one row of its own, so a table with the most strings has exactly
    // INT_MAX rows.
    EXPECT_EQ(StringTable::kMaxStrings + 1, INT_MAX);
}

TEST(StringTable, WriteTextKeepsWhatTheWriterWrote)
{
    StringTable t = tableOf({"a", "b", "c"});
    // Makes a writer that copies the text to the given place and returns the end of what it wrote.
    // It holds a view, so the text must live until writeText returns; a temporary in the same
    // statement does.
    const auto writing = [](std::string_view text) {
        return [text](char* out) {
            std::copy(text.begin(), text.end(), out);
            return out + text.size();
        };
    };
    t.writeText(2, 100, writing("written"));
    // No room at all is valid for a writer that writes nothing, and it empties the row.
    t.writeText(3, 0, writing(""));
    // The returned end sets the length, so a NUL inside the text does not cut it short.
    t.writeText(1, 8, writing(std::string("raw\0\xFF", 5)));
    EXPECT_EQ(texts(t), (std::vector<std::string>{std::string("raw\0\xFF", 5), "written", ""}));
    EXPECT_EQ(numbers(t), (std::vector<std::string>{"0", "1", "2"}));

    const StringTable before = t;
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void.
    EXPECT_THROW(t.writeText(2, 10, [](char*) -> char* { throw std::runtime_error("no"); }), std::runtime_error);
    EXPECT_THROW(t.writeText(4, 10, writing("x")), std::out_of_range);
    // Row 4 is one past the end and row 0 is the heading row; writeText refuses both instead of
    // growing the table.
    EXPECT_THROW(t.writeText(0, 10, writing("x")), std::out_of_range);
    EXPECT_EQ(t, before);
    // The room set aside for a failed write must not stay counted either.
    EXPECT_EQ(t.byteSize(), before.byteSize());
}

TEST(StringTable, WriteTextTellsTheObserver)
{
    struct Log : TextChangeObserver {
        std::vector<std::pair<int, std::string>> seen;
        void textChanging(int row, std::string_view oldText) override { seen.emplace_back(row, oldText); }
    } log;
    StringTable t = tableOf({"a", "b"});
    t.setTextChangeObserver(&log);
    // The report comes with the old text "b", although the writer puts the new one straight into
    // the table.
    t.writeText(2, 4, [](char* out) {
        *out = 'B';
        return out + 1;
    });
    t.setTextChangeObserver(nullptr);
    EXPECT_EQ(texts(t), (std::vector<std::string>{"a", "B"}));
    EXPECT_EQ(log.seen, (std::vector<std::pair<int, std::string>>{{2, "b"}}));
}

// A copy shares its content until one of the two changes: every change,
// made to a copy, leaves the table it was copied from as it was, and gives
// the copy what it gives a table of its own.
TEST(StringTable, ACopyChangesAloneWhateverTheChange)
{
    // Gives each change something to act on: empty rows at the end to drop, a custom number to
    // renumber and a corner cell that is not empty.
    const auto fixture = [] {
        StringTable t = tableOf({"alpha", "", "gamma", "delta", "", ""});
        t.setNumber(2, "007");
        t.setCell(0, 0, "corner");
        return t;
    };
    // Flattens what a reader can see into one list: texts, numbers, then the two heading cells. A
    // different row count changes its length, so that shows as well.
    const auto state = [](const StringTable& t) {
        std::vector<std::string> all = texts(t);
        for (std::string& number : numbers(t))
            all.push_back(std::move(number));
        all.push_back(t.cell(0, 0));
        all.push_back(t.cell(1, 0));
        return all;
    };
    // The strings here are texts; the saved numbers are "0" to "5". There must be six of them to
    // match the fixture, or restoring would throw.
    const StringTable::NumberColumn renumbered = tableOf({"1", "2", "3", "4", "5", "6"}).numberColumn();
    // Each change runs twice, on a copy and on a separate table, so it may depend on nothing but
    // the table it is given.
    const std::vector<std::pair<const char*, std::function<void(StringTable&)>>> changes = {
        {"setText", [](StringTable& t) { t.setText(1, "changed"); }},
        {"setText from its own text", [](StringTable& t) { t.setText(2, t.text(3)); }},
        {"writeText", [](StringTable& t) {
             t.writeText(4, 3, [](char* out) {
                 std::memcpy(out, "xyz", 3);
                 return out + 3;
             });
         }},
        {"setNumber", [](StringTable& t) { t.setNumber(1, "x1"); }},
        {"title", [](StringTable& t) { t.setCell(1, 0, "Texte"); }},
        {"grow", [](StringTable& t) { t.setRowCount(10); }},
        {"shrink", [](StringTable& t) { t.setRowCount(3); }},
        {"clear", [](StringTable& t) { t.clear(); }},
        {"insertRow", [](StringTable& t) { t.insertRow(2); }},
        {"deleteRows", [](StringTable& t) { t.deleteRows(std::vector<int>{1, 3}); }},
        {"insertRows", [](StringTable& t) { t.insertRows(std::vector<int>{1, 4}); }},
        {"moveRow", [](StringTable& t) { t.moveRow(1, 4); }},
        {"RefreshIndices", [](StringTable& t) { t.RefreshIndices(); }},
        {"restoreNumberColumn", [&](StringTable& t) { t.restoreNumberColumn(renumbered); }},
        {"appendRow", [](StringTable& t) { t.appendRow("omega"); }},
        {"dropTrailingEmptyRows", [](StringTable& t) { t.dropTrailingEmptyRows(); }},
        {"reserve, then setText", [](StringTable& t) {
             t.reserve(100, 1000);
             t.setText(5, "epsilon");
         }},
        {"swap", [](StringTable& t) {
             // The copy's former content passes to a local table that is destroyed at once, which
             // must not take the original's content with it.
             StringTable other = tableOf({"other"});
             t.swap(other);
         }},
        {"moved from", [](StringTable& t) { StringTable taken = std::move(t); }},
    };
    for (const auto& [name, change] : changes) {
        StringTable original = fixture();
        const std::vector<std::string> before = state(original);
        StringTable copy = original;
        change(copy);
        EXPECT_EQ(state(original), before) << name;
        // Built afresh and sharing nothing with the original, this table gives the result the copy
        // has to match.
        StringTable alone = fixture();
        change(alone);
        EXPECT_EQ(state(copy), state(alone)) << name;
        // Changed in turn, the original leaves the copy as it is.
        const std::vector<std::string> copied = state(copy);
        original.setText(1, "later");
        EXPECT_EQ(state(copy), copied) << name;
    }
    StringTable moved = fixture();
    StringTable taken = std::move(moved);
    // A moved-from table equals a new one, title included, and can be filled again.
    EXPECT_EQ(state(moved), state(StringTable()));
    moved.appendRow("usable");
    EXPECT_EQ(texts(moved), std::vector<std::string>{"usable"});
}

// A text a reader marks as known to come back under a code page keeps the
// mark wherever its row goes (moves, deletes and inserts around it, copies,
// compaction of the arena) and loses it with any new text; marks stand for
// their own code page only, and marking under another forgets them.
TEST(StringTable, KnownFaithfulMarksStayWithTheirTextsOnly)
{
    const auto writing = [](std::string_view text) {
        return [text](char* out) {
            std::copy(text.begin(), text.end(), out);
            return out + text.size();
        };
    };
    // Rows 1 to 4 hold "a" to "d", written with a mark for 850. Row 5 is set by setText and has no
    // mark, so it can show whether a mark strays.
    const auto fixture = [&] {
        StringTable t;
        t.setRowCount(6);
        for (int row = 1; row <= 4; ++row)
            t.writeText(row, 1, writing(std::string(1, static_cast<char>('a' + row - 1))), 850);
        t.setText(5, "typed");
        return t;
    };
    // The texts of the rows known to come back under 850, in row order.
    const auto marked = [](const StringTable& t, int codePage = 850) {
        // Joining the texts shows both which rows are marked and their order: after moving row 1
        // to row 5, "abcd" becomes "bcda".
        std::string known;
        for (int row = 1; row < t.rowCount(); ++row)
            if (t.knownFaithfulUnder(row, codePage))
                known += t.text(row);
        return known;
    };
    // Setting the same text again changes nothing and keeps the mark, while writeText without a
    // code page drops it even when the bytes are the same.
    const std::vector<std::tuple<const char*, std::function<void(StringTable&)>, std::string>> changes = {
        {"nothing", [](StringTable&) {}, "abcd"},
        {"setText", [](StringTable& t) { t.setText(2, "x"); }, "acd"},
        {"setText of the same text", [](StringTable& t) { t.setText(2, "b"); }, "abcd"},
        {"writeText naming no code page", [&](StringTable& t) { t.writeText(3, 1, writing("c")); }, "abd"},
        {"moveRow", [](StringTable& t) { t.moveRow(1, 5); }, "bcda"},
        {"deleteRows", [](StringTable& t) { t.deleteRows(std::vector<int>{2}); }, "acd"},
        {"insertRows", [](StringTable& t) { t.insertRows(std::vector<int>{1, 3}); }, "abcd"},
        {"clear", [](StringTable& t) { t.clear(); }, ""},
        {"compaction", [](StringTable& t) {
             // Three of the four texts are replaced, 2.1 million bytes in all, so waste below one
             // million shows that compaction ran and the marks came through it.
             for (int round = 0; round < 4; ++round)
                 t.setText(5, std::string(700'000, static_cast<char>('p' + round)));
             EXPECT_LT(t.wastedBytes(), size_t{1'000'000}) << "the arena was compacted";
         }, "abcd"},
        {"a mark under another code page", [&](StringTable& t) { t.writeText(5, 1, writing("e"), 1252); }, ""},
    };
    for (const auto& [name, change, expected] : changes) {
        StringTable t = fixture();
        // Taken before the change, so it must still report all four marks whatever happens to t.
        const StringTable copy = t;
        change(t);
        EXPECT_EQ(marked(t), expected) << name;
        EXPECT_EQ(marked(copy), "abcd") << name;
    }
    StringTable t = fixture();
    EXPECT_EQ(marked(t, 1252), "");
    // Asking with kNoCodePage matches no row, not even the unmarked row 5.
    EXPECT_EQ(marked(t, StringTable::kNoCodePage), "");
    // Marking row 5 under 1252 forgets the four marks for 850, so only "e" is reported, while all
    // the texts stay.
    t.writeText(5, 1, writing("e"), 1252);
    EXPECT_EQ(marked(t, 1252), "e");
    EXPECT_EQ(texts(t), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

}  // namespace
}  // namespace ghs
