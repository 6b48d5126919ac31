#pragma once

#include "table/string_table.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

// The texts of some string rows, packed: one row number and one end offset
// per text, and all the bytes in one buffer. An undo step keeps the strings
// a command rewrote this way, so the step costs the old texts and 12 bytes a
// row, never a copy of the table.
class RowTexts : public TextChangeObserver {
public:
    void add(int row, std::string_view text);
    // Every row whose text changes while `table` reports to this object
    // (see RecordTextChanges) is added with its old text.
    void textChanging(int row, std::string_view oldText) override;

    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    int row(size_t index) const { return rows_[index]; }
    std::string_view text(size_t index) const;
    // The rows in the order they were added.
    std::span<const int> rows() const { return rows_; }

    // Gives back the room that growing left over.
    void shrinkToFit();
    size_t byteSize() const;

    // Writes every kept text into its row of `table` and keeps the texts
    // those rows held instead, so a second call puts them back again.
    void swapWithTable(StringTable& table);

    void swap(RowTexts& other) noexcept;

private:
    std::vector<int> rows_;
    std::vector<uint64_t> ends_;
    std::string bytes_;
};

// While alive, every string that `table` changes through setText is added
// to `record` with its old text.
class RecordTextChanges {
public:
    RecordTextChanges(StringTable& table, RowTexts& record) : table_(table)
    {
        table_.setTextChangeObserver(&record);
    }
    ~RecordTextChanges() { table_.setTextChangeObserver(nullptr); }
    RecordTextChanges(const RecordTextChanges&) = delete;
    RecordTextChanges& operator=(const RecordTextChanges&) = delete;

private:
    StringTable& table_;
};

}  // namespace ghs
