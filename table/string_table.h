#pragma once

#include "base/large_memory.h"

#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

// Told the text a string held just before setText changes it, so that code
// which edits the table in bulk (Replace all) can be undone.
class TextChangeObserver {
public:
    virtual void textChanging(int row, std::string_view oldText) = 0;

protected:
    ~TextChangeObserver() = default;
};

// The string table in work, laid out as the editor's grid shows it.
//
// Row 0 is the title row: column 0 holds the top-left title cell (normally
// empty) and column 1 the caption of the text column ("Text"). Rows 1 to
// rowCount() - 1 hold one string each; the string at row r is string number
// r - 1. Column 0 of a string row holds its number as text, column 1 the
// string itself as UTF-8 bytes, or as whatever raw bytes a reader left there:
// cells are byte strings and are never validated.
//
// Any growth of the row count renumbers every row, as the grid does when it
// reports new rows; removing or moving rows leaves the numbers as they were
// until RefreshIndices() runs.
//
// Storage is compact for a million strings: the bytes of every cell live in
// one arena and each row costs a fixed 16 bytes. Cells can be read as
// string_views without copying; a view stays valid until the table changes.
class StringTable {
public:
    static constexpr int kColumnCount = 2;
    static constexpr const char* kDefaultTextTitle = "Text";
    // The most strings a table holds: its row count, the title row
    // included, is an int.
    static constexpr int kMaxStrings = INT_MAX - 1;

    // Column 0 of every string row as it stood, to put back after a command
    // renumbered the rows. A table numbered in order costs nothing to keep.
    class NumberColumn {
    public:
        size_t byteSize() const;

    private:
        friend class StringTable;
        int strings_ = 0;
        bool automatic_ = true;
        std::vector<uint32_t> codes_;
        std::vector<std::string> custom_;
    };

    StringTable();

    // Number of rows including the title row: the number of strings + 1.
    int rowCount() const { return static_cast<int>(rows_.size()) + 1; }
    int stringCount() const { return static_cast<int>(rows_.size()); }

    // Sets the number of rows (at least 1). Growing adds empty strings and
    // renumbers every row; shrinking drops strings from the end.
    void setRowCount(int count);

    // Column 1 of a string row, the string itself.
    std::string_view text(int row) const { return stored(rowAt(row)); }
    void setText(int row, std::string_view text);
    // Sets the text of a string row to the bytes `write(out)` puts at `out`,
    // at most `maxBytes` of them; `write` returns the end of what it wrote.
    // A reader decodes each string straight into the table's storage this
    // way instead of building a string per row first.
    template <typename Write>
    void writeText(int row, size_t maxBytes, Write&& write);

    // Column 0 of a string row: its number as stored text.
    std::string number(int row) const;
    void setNumber(int row, std::string_view text);

    // Any cell by column and row, the title row included.
    std::string cell(int column, int row) const;
    void setCell(int column, int row, std::string_view text);

    // Empties every string row's cells; keeps the row count and the title
    // row (the text column's caption and the top-left cell).
    void clear();

    // Inserts an empty row at `row` (1 .. rowCount()); renumbers every row.
    void insertRow(int row);
    // Removes one string row; numbers are left as they were.
    void deleteRow(int row);
    // Removes the given string rows (ascending, no duplicates) in one pass,
    // with the same result as removing them one by one from the first.
    void deleteRows(std::span<const int> ascendingRows);
    // Inserts empty rows so that they end up at the given rows (ascending,
    // distinct, each at most the new last row): the inverse of deleteRows.
    // Renumbers every row, as any growth does.
    void insertRows(std::span<const int> ascendingRows);
    // Moves the row at `from` so that it ends up at `to`; numbers unchanged.
    void moveRow(int from, int to);

    // Writes the string numbers into column 0 of every string row.
    void RefreshIndices();

    NumberColumn numberColumn() const;
    // Puts back a column taken from this table when it had the same number
    // of strings; throws std::invalid_argument otherwise.
    void restoreNumberColumn(const NumberColumn& saved);

    // Throws std::length_error ("more strings than a table can hold") when
    // `strings` is more than kMaxStrings. Readers that count their strings
    // first ask before they size a table.
    static void RequireRoomFor(size_t strings);

    // Appends one string row holding `text`; like a growth of the row count
    // it leaves every row numbered. Throws std::length_error when the table
    // holds kMaxStrings already.
    void appendRow(std::string_view text);

    // Removes empty strings from the end of the table.
    void dropTrailingEmptyRows();

    // Makes room for `strings` string rows and `textBytes` bytes of text, so
    // that a reader filling a table of known size never regrows it. Room
    // that is never written costs address space, not memory.
    void reserve(int strings, size_t textBytes);

    // Bytes held by cells that are no longer referenced (after edits).
    size_t wastedBytes() const { return wasted_; }
    // Bytes the content takes: the rows, the text arena (garbage included)
    // and the numbers kept as text.
    size_t byteSize() const;

    // While set, every setText that changes a string first tells `observer`
    // the old text; nullptr stops it. The observer belongs to this object:
    // copies and swaps do not take it along.
    void setTextChangeObserver(TextChangeObserver* observer) { observer_.observer = observer; }

    void swap(StringTable& other) noexcept;

    friend bool operator==(const StringTable& a, const StringTable& b);

private:
    // One string row: where its text sits in the arena and what column 0 shows.
    struct Row {
        uint64_t offset = 0;
        uint32_t size = 0;
        uint32_t number = kNoNumber;
    };
    // Column 0 encodings: a plain number, an empty cell, or an index into
    // customNumbers_ (high bit set) for text that is not the canonical number.
    static constexpr uint32_t kNoNumber = 0xFFFFFFFFu;
    static constexpr uint32_t kCustomFlag = 0x80000000u;

    // Readers and writers go through these once per string: the checks
    // stay inline and only the throw is out of line.
    Row& rowAt(int row)
    {
        checkStringRow(row);
        return rows_[static_cast<size_t>(row - 1)];
    }
    const Row& rowAt(int row) const
    {
        checkStringRow(row);
        return rows_[static_cast<size_t>(row - 1)];
    }
    void checkStringRow(int row) const
    {
        if (row < 1 || row >= rowCount())
            throwRowOutOfRange(row);
    }
    [[noreturn]] static void throwRowOutOfRange(int row);
    // Turns "every row shows r - 1" into explicit per-row numbers, before an
    // operation that moves rows without renumbering them.
    void materializeNumbers();
    uint64_t store(std::string_view bytes);
    std::string_view stored(const Row& r) const { return {arena_.data() + r.offset, r.size}; }
    // Points row `row` at the `size` bytes from arena offset `offset`.
    void assignStored(int row, uint64_t offset, size_t size)
    {
        if (size > UINT32_MAX)
            dropStoredAndThrow(offset);
        Row& r = rows_[static_cast<size_t>(row - 1)];
        wasted_ += r.size;
        r.offset = size == 0 ? 0 : offset;
        r.size = static_cast<uint32_t>(size);
        if (wasted_ >= kLeastWasteWorthCompacting)
            compactIfWasteful();
    }
    [[noreturn]] void dropStoredAndThrow(uint64_t offset);
    static constexpr size_t kLeastWasteWorthCompacting = size_t{1} << 20;
    void compactIfWasteful();

    // Both can be large (16 MB of rows and the text of a million strings):
    // they live in large-block memory.
    std::vector<Row, LargeAllocator<Row>> rows_;
    ByteBuffer arena_;
    size_t wasted_ = 0;
    std::vector<std::string> customNumbers_;
    bool autoNumbered_ = false;
    std::string titles_[kColumnCount];

    // A copy of the table starts without an observer.
    struct ObserverLink {
        TextChangeObserver* observer = nullptr;
        ObserverLink() = default;
        ObserverLink(const ObserverLink&) {}
        ObserverLink& operator=(const ObserverLink&) { return *this; }
    };
    ObserverLink observer_;
};

template <typename Write>
void StringTable::writeText(int row, size_t maxBytes, Write&& write)
{
    checkStringRow(row);
    if (observer_.observer) {
        // setText tells the observer the old text when it changes.
        std::string text(maxBytes, '\0');
        text.resize(static_cast<size_t>(write(text.data()) - text.data()));
        setText(row, text);
        return;
    }
    const size_t start = arena_.size();
    arena_.resize(start + maxBytes);
    size_t written = 0;
    try {
        written = static_cast<size_t>(write(arena_.data() + start) - (arena_.data() + start));
    } catch (...) {
        arena_.resize(start);
        throw;
    }
    arena_.resize(start + written);
    assignStored(row, start, written);
}

}  // namespace ghs
