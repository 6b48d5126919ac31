/*
 * Holds a table's strings as fixed-size rows that point into one byte arena, in a Content that
 * several tables can share until one of them changes it. Reads go through content() and changes
 * through ownContent(), which is why many methods test for nothing to do before they ask for the
 * latter. New text is appended to the arena; replaced or deleted text stays there as waste until
 * compactIfWasteful rebuilds it. Numbers are either computed from the position (autoNumbered) or
 * stored in each row: inserting rows returns to computed numbers, while deleting and moving store
 * them first so that strings keep theirs.
 */
#include "table/string_table.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace ghs {

StringTable::Content::Content()
{
    titles[1] = kDefaultTextTitle;
}

// The arena is copied byte for byte, so the offsets in the copied rows stay valid, waste included.
// The spare room is a sixteenth: 1600 rows reserve space for 1700.
StringTable::Content::Content(const Content& other)
    : wasted(other.wasted), customNumbers(other.customNumbers), autoNumbered(other.autoNumbered),
      titles{other.titles[0], other.titles[1]}, faithfulCodePage(other.faithfulCodePage)
{
    // An edit appends its text to the arena: a copy made exactly to size
    // would move it all again at the first one.
    rows.reserve(other.rows.size() + other.rows.size() / 16);
    rows.assign(other.rows.begin(), other.rows.end());
    arena.reserve(other.arena.size() + other.arena.size() / 16);
    arena.assign(other.arena.begin(), other.arena.end());
}

const std::shared_ptr<StringTable::Content>& StringTable::emptyContent()
{
    // Shared by every new table until it changes: making a table costs no
    // allocation, and a table moved from is left with it.
    static const std::shared_ptr<Content> empty = std::make_shared<Content>();
    return empty;
}

StringTable::StringTable() : content_(emptyContent()) {}

StringTable::StringTable(StringTable&& other) noexcept : content_(std::move(other.content_))
{
    // content_ must not stay null, because every read of a table goes through it.
    other.content_ = emptyContent();
}

StringTable& StringTable::operator=(StringTable&& other) noexcept
{
    // Without this test, moving a table onto itself would end with the empty content and lose its
    // strings.
    if (this != &other) {
        content_ = std::move(other.content_);
        other.content_ = emptyContent();
    }
    return *this;
}

// Gives this table its own copy; other tables that shared the content keep the old one.
void StringTable::copyContent()
{
    content_ = std::make_shared<Content>(*content_);
}

void StringTable::throwRowOutOfRange(int row)
{
    throw std::out_of_range("string table row " + std::to_string(row) + " out of range");
}

// The count includes the title row 0, so 5 means four strings and anything below 1 is taken as 1.
// Shrinking leaves the numbers of the remaining strings alone, while growing renumbers the whole
// table by position.
void StringTable::setRowCount(int count)
{
    if (count < 1)
        count = 1;
    const size_t strings = static_cast<size_t>(count - 1);
    if (strings == content().rows.size())
        return;
    Content& content = ownContent();
    if (strings < content.rows.size()) {
        for (size_t i = strings; i < content.rows.size(); ++i)
            content.wasted += content.rows[i].size;
        content.rows.resize(strings);
        compactIfWasteful();
    } else {
        content.rows.resize(strings);
        RefreshIndices();
    }
}

// The bytes must not lie in the arena itself, since the insert may move it while reading them;
// setText copies such a view first. An empty text takes no room, and its offset of 0 means nothing
// because its size is 0.
uint64_t StringTable::store(std::string_view bytes)
{
    if (bytes.empty())
        return 0;
    ByteBuffer& arena = ownContent().arena;
    const uint64_t offset = arena.size();
    arena.insert(arena.end(), bytes.begin(), bytes.end());
    return offset;
}

void StringTable::setText(int row, std::string_view bytes)
{
    const Row& r = rowAt(row);
    // Unchanged text ends here, before the observer hears of it and before the arena grows.
    if (stored(r) == bytes)
        return;
    if (bytes.size() > UINT32_MAX)
        throw std::length_error("string too long for the table");
    // Called while the row still holds its old text and after the length check. If the observer
    // throws, the table is as it was.
    if (observer_.observer)
        observer_.observer->textChanging(row, stored(r));
    // The view may point into the arena itself, which appending can move
    // and which a copy of a shared content leaves to the other tables:
    // copy it first.
    std::string copy;
    const ByteBuffer& arena = content().arena;
    if (!arena.empty() && bytes.data() >= arena.data() && bytes.data() < arena.data() + arena.size()) {
        copy.assign(bytes);
        bytes = copy;
    }
    assignStored(row, store(bytes), bytes.size());
}

// The mark is a bit inside the row's offset, so clearing it leaves the position intact. Marks made
// under the previous code page must not outlive the change to another.
void StringTable::markUnder(int codePage)
{
    Content& content = ownContent();
    // Rows carry marks only once a code page was named: a reader's new
    // table has none to forget.
    if (content.faithfulCodePage != kNoCodePage)
        for (Row& r : content.rows)
            r.offset &= ~kKnownFaithful;
    content.faithfulCodePage = codePage;
}

// `offset` is where the rejected text began in the arena, so cutting back to it removes that text
// and leaves everything stored earlier.
void StringTable::dropStoredAndThrow(uint64_t offset)
{
    ownContent().arena.resize(offset);
    throw std::length_error("string too long for the table");
}

// Computed numbers start at 0: row 1 shows "0". That branch never looks at the row, so it has to
// check the range itself.
std::string StringTable::number(int row) const
{
    if (content().autoNumbered) {
        checkStringRow(row);
        return std::to_string(row - 1);
    }
    const uint32_t n = rowAt(row).number;
    // Tested before the flag, so that a row without a number is never read as an index into
    // customNumbers.
    if (n == kNoNumber)
        return {};
    if (n & kCustomFlag)
        return content().customNumbers[n & ~kCustomFlag];
    return std::to_string(n);
}

void StringTable::setNumber(int row, std::string_view text)
{
    checkStringRow(row);
    // Once one number is set by hand the others can no longer be computed, so they are first
    // stored as they read now.
    materializeNumbers();
    Row& r = ownRowAt(row);
    if (text.empty()) {
        r.number = kNoNumber;
        return;
    }
    // Canonical decimal text is stored as the number itself; anything else
    // ("007", "x") is kept verbatim on the side.
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "0" and "42" pass. "007" parses to 7 but would lose its zeros, "12a" stops before its end,
    // and a value from kCustomFlag up would collide with the flag bit.
    const bool canonical = ec == std::errc() && end == text.data() + text.size() && value < kCustomFlag &&
                           (text.size() == 1 || text.front() != '0');
    if (canonical) {
        r.number = value;
        return;
    }
    // The row keeps the index of its text with the flag bit set. A custom text it had before stays
    // in the list, unused; numberColumn leaves such texts out of what it saves.
    std::vector<std::string>& custom = ownContent().customNumbers;
    custom.emplace_back(text);
    r.number = kCustomFlag | static_cast<uint32_t>(custom.size() - 1);
}

std::string StringTable::cell(int column, int row) const
{
    if (column < 0 || column >= kColumnCount)
        throw std::out_of_range("string table column out of range");
    if (row == 0)
        return content().titles[column];
    return column == 0 ? number(row) : std::string(text(row));
}

void StringTable::setCell(int column, int row, std::string_view text)
{
    if (column < 0 || column >= kColumnCount)
        throw std::out_of_range("string table column out of range");
    if (row == 0)
        ownContent().titles[column] = std::string(text);
    else if (column == 0)
        setNumber(row, text);
    else
        setText(row, text);
}

// Empties the strings but keeps their count, the titles and the named code page.
void StringTable::clear()
{
    Content& content = ownContent();
    for (Row& r : content.rows)
        r = Row{};
    content.arena.clear();
    content.arena.shrink_to_fit();
    content.wasted = 0;
    content.customNumbers.clear();
    content.autoNumbered = false;
}

void StringTable::insertRow(int row)
{
    // Row rowCount() is allowed and appends after the last string.
    if (row < 1 || row > rowCount())
        throw std::out_of_range("string table insert position out of range");
    auto& rows = ownContent().rows;
    rows.insert(rows.begin() + (row - 1), Row{});
    RefreshIndices();
}

void StringTable::deleteRow(int row)
{
    const int one[] = {row};
    deleteRows(one);
}

void StringTable::deleteRows(std::span<const int> ascendingRows)
{
    if (ascendingRows.empty())
        return;
    // All rows are checked before anything changes, so a bad list leaves the table untouched.
    for (size_t i = 0; i < ascendingRows.size(); ++i) {
        checkStringRow(ascendingRows[i]);
        if (i > 0 && ascendingRows[i] <= ascendingRows[i - 1])
            throw std::invalid_argument("rows to delete must be ascending and distinct");
    }
    // Strings keep their numbers across the gap: deleting row 2 of "0", "1", "2" leaves "0", "2".
    materializeNumbers();
    Content& content = ownContent();
    auto& rows = content.rows;
    size_t out = 0;
    size_t next = 0;
    for (size_t in = 0; in < rows.size(); ++in) {
        if (next < ascendingRows.size() && static_cast<size_t>(ascendingRows[next] - 1) == in) {
            content.wasted += rows[in].size;
            ++next;
            continue;
        }
        rows[out++] = rows[in];
    }
    rows.resize(out);
    compactIfWasteful();
}

// The rows are positions in the grown table. Inserting 2 and 5 into a, b, c gives five rows: row 5
// is emptied, c and b move to 4 and 3, then row 2 is emptied. The loop can stop there, as the rows
// before the first insertion are already in place.
void StringTable::insertRows(std::span<const int> ascendingRows)
{
    if (ascendingRows.empty())
        return;
    const size_t grownSize = static_cast<size_t>(stringCount()) + ascendingRows.size();
    for (size_t i = 0; i < ascendingRows.size(); ++i) {
        const int row = ascendingRows[i];
        if (row < 1 || static_cast<size_t>(row) > grownSize)
            throw std::out_of_range("string table insert position out of range");
        if (i > 0 && row <= ascendingRows[i - 1])
            throw std::invalid_argument("rows to insert must be ascending and distinct");
    }
    // Walk from the end, so every kept row moves once.
    auto& rows = ownContent().rows;
    size_t kept = rows.size();
    size_t next = ascendingRows.size();
    rows.resize(grownSize);
    for (size_t out = grownSize; out-- > 0 && next > 0;) {
        if (static_cast<size_t>(ascendingRows[next - 1] - 1) == out) {
            rows[out] = Row{};
            --next;
        } else {
            rows[out] = rows[--kept];
        }
    }
    RefreshIndices();
}

void StringTable::moveRow(int from, int to)
{
    checkStringRow(from);
    checkStringRow(to);
    // Numbers travel with their strings: moving row 1 to 3 among four turns "0", "1", "2", "3"
    // into "1", "2", "0", "3".
    materializeNumbers();
    auto first = ownContent().rows.begin();
    if (from < to)
        std::rotate(first + (from - 1), first + from, first + to);
    else if (from > to)
        std::rotate(first + (to - 1), first + (from - 1), first + from);
}

// Sets the flag without touching the rows, whose stored numbers are ignored until
// materializeNumbers overwrites them. No row refers to a custom text any more, so those can go.
void StringTable::RefreshIndices()
{
    if (content().autoNumbered)
        return;
    Content& content = ownContent();
    content.autoNumbered = true;
    content.customNumbers.clear();
}

StringTable::NumberColumn StringTable::numberColumn() const
{
    const Content& content = this->content();
    NumberColumn saved;
    saved.strings_ = stringCount();
    saved.automatic_ = content.autoNumbered;
    if (content.autoNumbered)
        return saved;
    // Only the custom texts still in use are kept, renumbered densely.
    saved.codes_.reserve(content.rows.size());
    // Maps old custom indices to new ones, with kNoNumber for not yet seen. If the rows use index
    // 2 and then 0 of three texts, 2 becomes 0, 0 becomes 1, and the unused text is dropped.
    std::vector<uint32_t> customIndex(content.customNumbers.size(), kNoNumber);
    for (const Row& r : content.rows) {
        uint32_t code = r.number;
        if (code != kNoNumber && (code & kCustomFlag)) {
            uint32_t& index = customIndex[code & ~kCustomFlag];
            if (index == kNoNumber) {
                index = static_cast<uint32_t>(saved.custom_.size());
                saved.custom_.push_back(content.customNumbers[code & ~kCustomFlag]);
            }
            code = kCustomFlag | index;
        }
        saved.codes_.push_back(code);
    }
    return saved;
}

void StringTable::restoreNumberColumn(const NumberColumn& saved)
{
    if (saved.strings_ != stringCount())
        throw std::invalid_argument("saved string numbers do not fit the table");
    if (saved.automatic_) {
        RefreshIndices();
        return;
    }
    // Copied before the table is touched, because the copy can run out of memory; the loop and the
    // swap after it do not allocate.
    std::vector<std::string> custom = saved.custom_;
    Content& content = ownContent();
    for (size_t i = 0; i < content.rows.size(); ++i)
        content.rows[i].number = saved.codes_[i];
    content.customNumbers.swap(custom);
    content.autoNumbered = false;
}

size_t StringTable::NumberColumn::byteSize() const
{
    size_t bytes = sizeof(NumberColumn) + codes_.capacity() * sizeof(uint32_t);
    for (const std::string& text : custom_)
        bytes += sizeof(std::string) + text.capacity();
    return bytes;
}

// Counts the arena with its waste, but not the spare capacity of the buffers.
size_t StringTable::byteSize() const
{
    size_t bytes = content().rows.size() * sizeof(Row) + content().arena.size();
    for (const std::string& text : content().customNumbers)
        bytes += sizeof(std::string) + text.size();
    return bytes;
}

// Stores the very numbers that number() computed, index i being row i + 1, so what the table shows
// does not change.
void StringTable::materializeNumbers()
{
    if (!content().autoNumbered)
        return;
    Content& content = ownContent();
    for (size_t i = 0; i < content.rows.size(); ++i)
        content.rows[i].number = static_cast<uint32_t>(i);
    content.autoNumbered = false;
}

void StringTable::RequireRoomFor(size_t strings)
{
    if (strings > static_cast<size_t>(kMaxStrings))
        throw std::length_error("more strings than a table can hold");
}

void StringTable::appendRow(std::string_view bytes)
{
    RequireRoomFor(static_cast<size_t>(stringCount()) + 1);
    ownContent().rows.push_back(Row{});
    RefreshIndices();
    // The row exists and is empty by now, so setText treats this as an ordinary change from an
    // empty text, and an empty string needs nothing more.
    setText(rowCount() - 1, bytes);
}

// Empty rows own no arena bytes, so there is no waste to count. The remaining rows keep their
// numbers, and a table without empty rows at its end is not copied.
void StringTable::dropTrailingEmptyRows()
{
    const auto& rows = content().rows;
    size_t keep = rows.size();
    while (keep > 0 && rows[keep - 1].size == 0)
        --keep;
    if (keep < rows.size())
        ownContent().rows.resize(keep);
}

void StringTable::reserve(int strings, size_t textBytes)
{
    Content& content = ownContent();
    if (strings > 0)
        content.rows.reserve(static_cast<size_t>(strings));
    content.arena.reserve(textBytes);
}

void StringTable::compactIfWasteful()
{
    // Edits append; rebuild the arena once garbage dominates it.
    if (content().wasted < kLeastWasteWorthCompacting || content().wasted * 2 < content().arena.size())
        return;
    Content& content = ownContent();
    ByteBuffer fresh;
    // The min keeps the unsigned subtraction from wrapping around.
    fresh.reserve(content.arena.size() - std::min(content.wasted, content.arena.size()));
    for (Row& r : content.rows) {
        if (r.size == 0) {
            r.offset = 0;
            continue;
        }
        const uint64_t offset = fresh.size();
        // Still read from the old arena through the old offset, so the offset is replaced only
        // after the copy and the arenas are swapped only after the last row.
        const std::string_view text = stored(r);
        fresh.insert(fresh.end(), text.begin(), text.end());
        // The bytes are the same, so the mark stays true and moves to the new offset.
        r.offset = offset | (r.offset & kKnownFaithful);
    }
    content.arena.swap(fresh);
    content.wasted = 0;
}

// Exchanges the contents alone; an observer stays with the table object it was set on.
void StringTable::swap(StringTable& other) noexcept
{
    content_.swap(other.content_);
}

// Compares what the tables show: computed numbers equal stored ones that read the same, and waste
// or the named code page makes no difference.
bool operator==(const StringTable& a, const StringTable& b)
{
    if (a.rowCount() != b.rowCount())
        return false;
    for (int c = 0; c < StringTable::kColumnCount; ++c)
        if (a.content().titles[c] != b.content().titles[c])
            return false;
    for (int r = 1; r < a.rowCount(); ++r)
        if (a.text(r) != b.text(r) || a.number(r) != b.number(r))
            return false;
    return true;
}

}  // namespace ghs
