#pragma once

#include "base/large_memory.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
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
//
// A copy shares the content with the table it was made from until either
// of them changes: the one that changes first copies it then. Copies can be
// read on other threads while the original is changed on its own, so the
// editor can give a worker the table as it stands without copying a
// million strings first.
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
    StringTable(const StringTable&) = default;
    StringTable& operator=(const StringTable&) = default;
    // A table moved from is left empty, as a new one.
    StringTable(StringTable&& other) noexcept;
    StringTable& operator=(StringTable&& other) noexcept;

    // Number of rows including the title row: the number of strings + 1.
    int rowCount() const { return static_cast<int>(content_->rows.size()) + 1; }
    int stringCount() const { return static_cast<int>(content_->rows.size()); }

    // Sets the number of rows (at least 1). Growing adds empty strings and
    // renumbers every row; shrinking drops strings from the end.
    void setRowCount(int count);

    // Column 1 of a string row, the string itself.
    std::string_view text(int row) const { return stored(rowAt(row)); }
    void setText(int row, std::string_view text);
    // Sets the text of a string row to the bytes `write(out)` puts at `out`,
    // at most `maxBytes` of them; `write` returns the end of what it wrote.
    // A reader decodes each string straight into the table's storage this
    // way instead of building a string per row first. A reader that knows
    // the text comes back whole when written under a code page (it decoded
    // bytes that code page writes back as they were) names it in
    // `knownFaithfulUnder`; marking rows under another code page forgets
    // the marks of the first.
    template <typename Write>
    void writeText(int row, size_t maxBytes, Write&& write, int knownFaithfulUnder = kNoCodePage);
    static constexpr int kNoCodePage = INT_MIN;
    // Whether the text of string row `row` is known to come back whole when
    // written under `codePage`: a reader marked it so, and it has not
    // changed since. Such a text is exactly what `codePage` reads from the
    // bytes it is written to (the reader decoded it from them), which
    // ShownText::sameAsPlain relies on. Checks of a million strings read
    // from a file skip the walk over the texts they know.
    bool knownFaithfulUnder(int row, int codePage) const
    {
        return codePage != kNoCodePage && content_->faithfulCodePage == codePage &&
               (rowAt(row).offset & kKnownFaithful);
    }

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
    size_t wastedBytes() const { return content_->wasted; }
    // Bytes the content takes: the rows, the text arena (garbage included)
    // and the numbers kept as text.
    size_t byteSize() const;

    // While set, every setText that changes a string first tells `observer`
    // the old text; nullptr stops it. The observer belongs to this object:
    // copies and swaps do not take it along.
    void setTextChangeObserver(TextChangeObserver* observer) { observer_.observer = observer; }

    void swap(StringTable& other) noexcept;

    // Whether the two tables are copies that share their content: neither
    // has changed since one was copied from the other, so their cells are
    // the same without a look at them.
    bool sharesContentWith(const StringTable& other) const { return content_ == other.content_; }

    friend bool operator==(const StringTable& a, const StringTable& b);

private:
    // One string row: where its text sits in the arena (with
    // kKnownFaithful) and what column 0 shows.
    struct Row {
        uint64_t offset = 0;
        uint32_t size = 0;
        uint32_t number = kNoNumber;
    };
    // The top bit of a row's offset: its text is known to come back whole
    // under the content's faithfulCodePage. It moves with the row, and any
    // new text clears it.
    static constexpr uint64_t kKnownFaithful = uint64_t{1} << 63;
    // Column 0 encodings: a plain number, an empty cell, or an index into
    // customNumbers (high bit set) for text that is not the canonical number.
    static constexpr uint32_t kNoNumber = 0xFFFFFFFFu;
    static constexpr uint32_t kCustomFlag = 0x80000000u;

    // Everything a copy shares. The rows and the arena can be large (16 MB
    // of rows and the text of a million strings): they live in large-block
    // memory.
    struct Content {
        Content();
        // A copy that is about to change: with room to grow, so that the
        // change it is made for does not move it all again.
        Content(const Content& other);

        std::vector<Row, LargeAllocator<Row>> rows;
        ByteBuffer arena;
        size_t wasted = 0;
        std::vector<std::string> customNumbers;
        bool autoNumbered = false;
        std::string titles[kColumnCount];
        // The code page the rows marked kKnownFaithful come back under.
        int faithfulCodePage = kNoCodePage;
    };

    // The content to read, and the content to change: this table's own, a
    // copy made first when another table shares it.
    const Content& content() const { return *content_; }
    Content& ownContent()
    {
        if (content_.use_count() != 1)
            copyContent();
        // The other tables that shared it (on any thread) are done with
        // it before it is changed.
        std::atomic_thread_fence(std::memory_order_acquire);
        return *content_;
    }
    void copyContent();
    static const std::shared_ptr<Content>& emptyContent();

    // Readers and writers go through these once per string: the checks
    // stay inline and only the throw is out of line.
    Row& ownRowAt(int row)
    {
        checkStringRow(row);
        return ownContent().rows[static_cast<size_t>(row - 1)];
    }
    const Row& rowAt(int row) const
    {
        checkStringRow(row);
        return content_->rows[static_cast<size_t>(row - 1)];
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
    std::string_view stored(const Row& r) const
    {
        return {content_->arena.data() + (r.offset & ~kKnownFaithful), r.size};
    }
    // Points row `row` at the `size` bytes from arena offset `offset`,
    // known to come back under the content's faithfulCodePage or not.
    void assignStored(int row, uint64_t offset, size_t size, bool knownFaithful = false)
    {
        if (size > UINT32_MAX)
            dropStoredAndThrow(offset);
        Content& content = ownContent();
        Row& r = content.rows[static_cast<size_t>(row - 1)];
        content.wasted += r.size;
        r.offset = (size == 0 ? 0 : offset) | (knownFaithful ? kKnownFaithful : 0);
        r.size = static_cast<uint32_t>(size);
        if (content.wasted >= kLeastWasteWorthCompacting)
            compactIfWasteful();
    }
    [[noreturn]] void dropStoredAndThrow(uint64_t offset);
    // Forgets the marks of any other code page than `codePage`, which
    // marks from here on stand for.
    void markUnder(int codePage);
    static constexpr size_t kLeastWasteWorthCompacting = size_t{1} << 20;
    void compactIfWasteful();

    // Never null.
    std::shared_ptr<Content> content_;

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
void StringTable::writeText(int row, size_t maxBytes, Write&& write, int knownFaithfulUnder)
{
    checkStringRow(row);
    const bool known = knownFaithfulUnder != kNoCodePage;
    if (known && content_->faithfulCodePage != knownFaithfulUnder)
        markUnder(knownFaithfulUnder);
    if (observer_.observer) {
        // setText tells the observer the old text when it changes.
        std::string text(maxBytes, '\0');
        text.resize(static_cast<size_t>(write(text.data()) - text.data()));
        setText(row, text);
        if (known)
            ownRowAt(row).offset |= kKnownFaithful;
        return;
    }
    ByteBuffer& arena = ownContent().arena;
    const size_t start = arena.size();
    arena.resize(start + maxBytes);
    size_t written = 0;
    try {
        written = static_cast<size_t>(write(arena.data() + start) - (arena.data() + start));
    } catch (...) {
        arena.resize(start);
        throw;
    }
    arena.resize(start + written);
    assignStored(row, start, written, known);
}

}  // namespace ghs
