#include "table/string_table.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace ghs {

StringTable::StringTable()
{
    titles_[1] = kDefaultTextTitle;
}

void StringTable::throwRowOutOfRange(int row)
{
    throw std::out_of_range("string table row " + std::to_string(row) + " out of range");
}

void StringTable::setRowCount(int count)
{
    if (count < 1)
        count = 1;
    const size_t strings = static_cast<size_t>(count - 1);
    if (strings < rows_.size()) {
        for (size_t i = strings; i < rows_.size(); ++i)
            wasted_ += rows_[i].size;
        rows_.resize(strings);
        compactIfWasteful();
    } else if (strings > rows_.size()) {
        rows_.resize(strings);
        RefreshIndices();
    }
}

uint64_t StringTable::store(std::string_view bytes)
{
    if (bytes.empty())
        return 0;
    const uint64_t offset = arena_.size();
    arena_.insert(arena_.end(), bytes.begin(), bytes.end());
    return offset;
}

void StringTable::setText(int row, std::string_view bytes)
{
    Row& r = rowAt(row);
    if (stored(r) == bytes)
        return;
    if (bytes.size() > UINT32_MAX)
        throw std::length_error("string too long for the table");
    if (observer_.observer)
        observer_.observer->textChanging(row, stored(r));
    // The view may point into the arena itself; copy before appending.
    std::string copy;
    if (!arena_.empty() && bytes.data() >= arena_.data() && bytes.data() < arena_.data() + arena_.size()) {
        copy.assign(bytes);
        bytes = copy;
    }
    assignStored(row, store(bytes), bytes.size());
}

void StringTable::dropStoredAndThrow(uint64_t offset)
{
    arena_.resize(offset);
    throw std::length_error("string too long for the table");
}

std::string StringTable::number(int row) const
{
    if (autoNumbered_) {
        checkStringRow(row);
        return std::to_string(row - 1);
    }
    const uint32_t n = rowAt(row).number;
    if (n == kNoNumber)
        return {};
    if (n & kCustomFlag)
        return customNumbers_[n & ~kCustomFlag];
    return std::to_string(n);
}

void StringTable::setNumber(int row, std::string_view text)
{
    checkStringRow(row);
    materializeNumbers();
    Row& r = rowAt(row);
    if (text.empty()) {
        r.number = kNoNumber;
        return;
    }
    // Canonical decimal text is stored as the number itself; anything else
    // ("007", "x") is kept verbatim on the side.
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool canonical = ec == std::errc() && end == text.data() + text.size() && value < kCustomFlag &&
                           (text.size() == 1 || text.front() != '0');
    if (canonical) {
        r.number = value;
        return;
    }
    customNumbers_.emplace_back(text);
    r.number = kCustomFlag | static_cast<uint32_t>(customNumbers_.size() - 1);
}

std::string StringTable::cell(int column, int row) const
{
    if (column < 0 || column >= kColumnCount)
        throw std::out_of_range("string table column out of range");
    if (row == 0)
        return titles_[column];
    return column == 0 ? number(row) : std::string(text(row));
}

void StringTable::setCell(int column, int row, std::string_view text)
{
    if (column < 0 || column >= kColumnCount)
        throw std::out_of_range("string table column out of range");
    if (row == 0)
        titles_[column] = std::string(text);
    else if (column == 0)
        setNumber(row, text);
    else
        setText(row, text);
}

void StringTable::clear()
{
    for (Row& r : rows_)
        r = Row{};
    arena_.clear();
    arena_.shrink_to_fit();
    wasted_ = 0;
    customNumbers_.clear();
    autoNumbered_ = false;
}

void StringTable::insertRow(int row)
{
    if (row < 1 || row > rowCount())
        throw std::out_of_range("string table insert position out of range");
    rows_.insert(rows_.begin() + (row - 1), Row{});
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
    for (size_t i = 0; i < ascendingRows.size(); ++i) {
        checkStringRow(ascendingRows[i]);
        if (i > 0 && ascendingRows[i] <= ascendingRows[i - 1])
            throw std::invalid_argument("rows to delete must be ascending and distinct");
    }
    materializeNumbers();
    size_t out = 0;
    size_t next = 0;
    for (size_t in = 0; in < rows_.size(); ++in) {
        if (next < ascendingRows.size() && static_cast<size_t>(ascendingRows[next] - 1) == in) {
            wasted_ += rows_[in].size;
            ++next;
            continue;
        }
        rows_[out++] = rows_[in];
    }
    rows_.resize(out);
    compactIfWasteful();
}

void StringTable::insertRows(std::span<const int> ascendingRows)
{
    if (ascendingRows.empty())
        return;
    const size_t grownSize = rows_.size() + ascendingRows.size();
    for (size_t i = 0; i < ascendingRows.size(); ++i) {
        const int row = ascendingRows[i];
        if (row < 1 || static_cast<size_t>(row) > grownSize)
            throw std::out_of_range("string table insert position out of range");
        if (i > 0 && row <= ascendingRows[i - 1])
            throw std::invalid_argument("rows to insert must be ascending and distinct");
    }
    // Walk from the end, so every kept row moves once.
    size_t kept = rows_.size();
    size_t next = ascendingRows.size();
    rows_.resize(grownSize);
    for (size_t out = grownSize; out-- > 0 && next > 0;) {
        if (static_cast<size_t>(ascendingRows[next - 1] - 1) == out) {
            rows_[out] = Row{};
            --next;
        } else {
            rows_[out] = rows_[--kept];
        }
    }
    RefreshIndices();
}

void StringTable::moveRow(int from, int to)
{
    checkStringRow(from);
    checkStringRow(to);
    materializeNumbers();
    auto first = rows_.begin();
    if (from < to)
        std::rotate(first + (from - 1), first + from, first + to);
    else if (from > to)
        std::rotate(first + (to - 1), first + (from - 1), first + from);
}

void StringTable::RefreshIndices()
{
    autoNumbered_ = true;
    customNumbers_.clear();
}

StringTable::NumberColumn StringTable::numberColumn() const
{
    NumberColumn saved;
    saved.strings_ = stringCount();
    saved.automatic_ = autoNumbered_;
    if (autoNumbered_)
        return saved;
    // Only the custom texts still in use are kept, renumbered densely.
    saved.codes_.reserve(rows_.size());
    std::vector<uint32_t> customIndex(customNumbers_.size(), kNoNumber);
    for (const Row& r : rows_) {
        uint32_t code = r.number;
        if (code != kNoNumber && (code & kCustomFlag)) {
            uint32_t& index = customIndex[code & ~kCustomFlag];
            if (index == kNoNumber) {
                index = static_cast<uint32_t>(saved.custom_.size());
                saved.custom_.push_back(customNumbers_[code & ~kCustomFlag]);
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
    std::vector<std::string> custom = saved.custom_;
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i].number = saved.codes_[i];
    customNumbers_.swap(custom);
    autoNumbered_ = false;
}

size_t StringTable::NumberColumn::byteSize() const
{
    size_t bytes = sizeof(NumberColumn) + codes_.capacity() * sizeof(uint32_t);
    for (const std::string& text : custom_)
        bytes += sizeof(std::string) + text.capacity();
    return bytes;
}

size_t StringTable::byteSize() const
{
    size_t bytes = rows_.size() * sizeof(Row) + arena_.size();
    for (const std::string& text : customNumbers_)
        bytes += sizeof(std::string) + text.size();
    return bytes;
}

void StringTable::materializeNumbers()
{
    if (!autoNumbered_)
        return;
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i].number = static_cast<uint32_t>(i);
    autoNumbered_ = false;
}

void StringTable::RequireRoomFor(size_t strings)
{
    if (strings > static_cast<size_t>(kMaxStrings))
        throw std::length_error("more strings than a table can hold");
}

void StringTable::appendRow(std::string_view bytes)
{
    RequireRoomFor(rows_.size() + 1);
    if (!autoNumbered_) {
        rows_.push_back(Row{});
        RefreshIndices();
    } else {
        rows_.push_back(Row{});
    }
    setText(rowCount() - 1, bytes);
}

void StringTable::dropTrailingEmptyRows()
{
    size_t keep = rows_.size();
    while (keep > 0 && rows_[keep - 1].size == 0)
        --keep;
    rows_.resize(keep);
}

void StringTable::reserve(int strings, size_t textBytes)
{
    if (strings > 0)
        rows_.reserve(static_cast<size_t>(strings));
    arena_.reserve(textBytes);
}

void StringTable::compactIfWasteful()
{
    // Edits append; rebuild the arena once garbage dominates it.
    if (wasted_ < kLeastWasteWorthCompacting || wasted_ * 2 < arena_.size())
        return;
    ByteBuffer fresh;
    fresh.reserve(arena_.size() - std::min(wasted_, arena_.size()));
    for (Row& r : rows_) {
        if (r.size == 0) {
            r.offset = 0;
            continue;
        }
        const uint64_t offset = fresh.size();
        const std::string_view text = stored(r);
        fresh.insert(fresh.end(), text.begin(), text.end());
        r.offset = offset;
    }
    arena_.swap(fresh);
    wasted_ = 0;
}

void StringTable::swap(StringTable& other) noexcept
{
    rows_.swap(other.rows_);
    arena_.swap(other.arena_);
    std::swap(wasted_, other.wasted_);
    customNumbers_.swap(other.customNumbers_);
    std::swap(autoNumbered_, other.autoNumbered_);
    titles_[0].swap(other.titles_[0]);
    titles_[1].swap(other.titles_[1]);
}

bool operator==(const StringTable& a, const StringTable& b)
{
    if (a.rowCount() != b.rowCount())
        return false;
    for (int c = 0; c < StringTable::kColumnCount; ++c)
        if (a.titles_[c] != b.titles_[c])
            return false;
    for (int r = 1; r < a.rowCount(); ++r)
        if (a.text(r) != b.text(r) || a.number(r) != b.number(r))
            return false;
    return true;
}

}  // namespace ghs
