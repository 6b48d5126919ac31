#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ghs {

// Which string of a source table (the text a translation is made from) each
// string of the translation faces. When the source is opened, string r of
// the translation faces source string r; from then on each string keeps
// facing the one it faced, however strings are inserted, deleted and moved
// around it: an inserted string faces none, a deleted one takes its source
// string out of view, a moved one takes it along. Source strings past the
// one the translation's last string faced at the start lie beyond the
// translation's end; extending the translation into them (typing into a row
// shown there) makes the new strings face them, in order.
//
// Rows are table rows, as StringTable numbers them (1 is the first string);
// a source row of 0 means none. Until a translation's strings are inserted,
// deleted or moved, string r faces source string r and nothing is stored;
// after that, 4 bytes a string.
//
// Each opening of a source starts a session. What an undo step keeps of an
// alignment (the source rows of deleted strings, the alignment a whole new
// table replaced) is put back only within the session it was taken in; a
// step from before a source was opened or reopened puts back strings that
// face none, or a table that faces the source row by row.
class SourceAlignment {
public:
    static constexpr int kNone = 0;

    // The source rows of removed strings, in the order of their rows.
    struct Removed {
        uint64_t session = 0;
        std::vector<int32_t> faced;

        size_t byteSize() const { return sizeof(*this) + faced.capacity() * sizeof(int32_t); }
    };

    // Starts a session over a translation of `strings` strings: string r
    // faces source string r.
    void start(int strings);
    // No source: nothing is tracked until the next start.
    void stop();
    bool isActive() const { return session_ != 0; }

    // A whole new table of `strings` strings in the same session faces the
    // source row by row.
    void restart(int strings);

    int strings() const { return strings_; }
    // The source row translation row `row` (1 .. strings()) faces, or kNone;
    // always kNone without a session.
    int sourceOf(int row) const;
    // The source row the first row past the translation's end faces; rows
    // beyond it follow in order. 0 without a session.
    int tail() const { return isActive() ? tail_ : 0; }

    // Table edits, each mirroring the StringTable operation of that name.
    // Without a session they do nothing.
    // `count` strings from `row` on that face none.
    void insertRows(int row, int count);
    // Removes the given rows (ascending, distinct) and returns what they
    // faced.
    Removed deleteRows(std::span<const int> ascendingRows);
    // Puts removed rows back (the rows they were removed from, ascending),
    // facing what they faced when the session is the same, else none.
    void insertRows(std::span<const int> ascendingRows, const Removed& removed);
    void moveRow(int from, int to);
    // Appends `count` strings that face the source rows from tail() on.
    void extend(int count);
    // Whether retract(count) gives the last `count` strings back to the
    // rows beyond the end: they face the `count` source rows before tail().
    bool retractGivesBack(int count) const;
    // Removes the last `count` strings, the inverse of extend(count); the
    // rows beyond the end then start that much earlier when
    // retractGivesBack(count).
    void retract(int count);

    // Puts `kept` (what an undo step kept) in place of this alignment over
    // the table that replaces the current one, of `strings` strings, and
    // keeps this one in `kept`. An alignment of another session (or of none)
    // comes in as this session's row-by-row start.
    void exchange(SourceAlignment& kept, int strings);

    size_t byteSize() const { return sizeof(*this) + faced_.capacity() * sizeof(int32_t); }

private:
    // Row by row: the stored form is taken only once rows move.
    void materialize();

    uint64_t session_ = 0;
    int strings_ = 0;
    int tail_ = 1;
    bool rowByRow_ = true;
    std::vector<int32_t> faced_;
};

}  // namespace ghs
