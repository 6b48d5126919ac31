#include "table/row_texts.h"

namespace ghs {

void RowTexts::add(int row, std::string_view text)
{
    const size_t oldSize = bytes_.size();
    bytes_.append(text);
    try {
        rows_.push_back(row);
        ends_.push_back(bytes_.size());
    } catch (...) {
        // Out of memory: leave the lists in step, as they were.
        if (rows_.size() > ends_.size())
            rows_.pop_back();
        bytes_.resize(oldSize);
        throw;
    }
}

void RowTexts::textChanging(int row, std::string_view oldText)
{
    add(row, oldText);
}

std::string_view RowTexts::text(size_t index) const
{
    const uint64_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
}

void RowTexts::shrinkToFit()
{
    rows_.shrink_to_fit();
    ends_.shrink_to_fit();
    bytes_.shrink_to_fit();
}

size_t RowTexts::byteSize() const
{
    return sizeof(RowTexts) + rows_.capacity() * sizeof(int) + ends_.capacity() * sizeof(uint64_t) +
           bytes_.capacity();
}

void RowTexts::swap(RowTexts& other) noexcept
{
    rows_.swap(other.rows_);
    ends_.swap(other.ends_);
    bytes_.swap(other.bytes_);
}

void RowTexts::swapWithTable(StringTable& table)
{
    RowTexts replaced;
    size_t replacedBytes = 0;
    for (int row : rows_)
        replacedBytes += table.text(row).size();
    replaced.rows_.reserve(rows_.size());
    replaced.ends_.reserve(ends_.size());
    replaced.bytes_.reserve(replacedBytes);
    for (int row : rows_)
        replaced.add(row, table.text(row));
    // Nothing below allocates but the table's arena; the texts are read
    // from this object, which the table does not touch.
    for (size_t i = 0; i < rows_.size(); ++i)
        table.setText(rows_[i], text(i));
    swap(replaced);
}

}  // namespace ghs
