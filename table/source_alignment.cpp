/*
 * Answers which source row a string faces from one of two forms: the flag rowByRow_, under which
 * string r faces row r, or the vector faced_, indexed by row minus one. Inserting, deleting and
 * moving call materialize() first and then shift faced_ as the table's rows shift, leaving tail_
 * alone, while extend and retract work at the end and can move tail_. As long as rowByRow_ holds,
 * tail_ is strings_ + 1. Session 0 means inactive and turns the edits into no-ops, so start has to
 * come before them.
 */
#include "table/source_alignment.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace ghs {

namespace {

// Pre-increment makes the first session 1, which leaves 0 free to mean no session. The counter is
// shared by all alignments, so a kept session number matches only the start it came from.
uint64_t NextSession()
{
    static std::atomic<uint64_t> sessions{0};
    return ++sessions;
}

}  // namespace

void SourceAlignment::start(int strings)
{
    // Set before restart, which returns at once while session_ is 0.
    session_ = NextSession();
    restart(strings);
}

void SourceAlignment::stop()
{
    session_ = 0;
    strings_ = 0;
    tail_ = 1;
    rowByRow_ = true;
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    std::vector<int32_t>().swap(faced_);
}

void SourceAlignment::restart(int strings)
{
    if (!isActive())
        return;
    strings_ = strings;
    tail_ = strings + 1;
    rowByRow_ = true;
    std::vector<int32_t>().swap(faced_);
}

int SourceAlignment::sourceOf(int row) const
{
    if (!isActive() || row < 1 || row > strings_)
        return kNone;
    return rowByRow_ ? row : faced_[static_cast<size_t>(row - 1)];
}

void SourceAlignment::materialize()
{
    if (!rowByRow_)
        return;
    faced_.resize(static_cast<size_t>(strings_));
    std::iota(faced_.begin(), faced_.end(), 1);
    rowByRow_ = false;
}

void SourceAlignment::insertRows(int row, int count)
{
    if (!isActive() || count <= 0)
        return;
    if (row < 1 || row > strings_ + 1)
        throw std::out_of_range("alignment row out of range");
    materialize();
    // With three strings, one inserted at row 2 gives {1, 0, 2, 3}, and tail_ stays 4.
    faced_.insert(faced_.begin() + (row - 1), static_cast<size_t>(count), kNone);
    strings_ += count;
}

// The merge relies on ascending, distinct rows within 1 .. strings(). Deleting rows 2 and 3 from
// {1, 2, 3, 4} starts writing at index 1, skips two entries and moves the 4 there, giving {1, 4}.
SourceAlignment::Removed SourceAlignment::deleteRows(std::span<const int> ascendingRows)
{
    Removed removed;
    if (!isActive() || ascendingRows.empty())
        return removed;
    removed.session = session_;
    removed.faced.reserve(ascendingRows.size());
    for (int row : ascendingRows)
        removed.faced.push_back(sourceOf(row));
    materialize();
    // One pass: every kept entry moves once.
    size_t out = static_cast<size_t>(ascendingRows.front() - 1);
    size_t next = 0;
    for (size_t in = out; in < faced_.size(); ++in) {
        if (next < ascendingRows.size() && static_cast<size_t>(ascendingRows[next] - 1) == in) {
            ++next;
            continue;
        }
        faced_[out++] = faced_[in];
    }
    faced_.resize(out);
    strings_ = static_cast<int>(out);
    return removed;
}

void SourceAlignment::insertRows(std::span<const int> ascendingRows, const Removed& removed)
{
    if (!isActive() || ascendingRows.empty())
        return;
    // A different count is treated like another session, so removed.faced[next] below stays within
    // its bounds.
    const bool sameSession = removed.session == session_ && removed.faced.size() == ascendingRows.size();
    materialize();
    const size_t total = faced_.size() + ascendingRows.size();
    if (static_cast<size_t>(ascendingRows.back()) > total)
        throw std::out_of_range("alignment row out of range");
    // From the end backwards, so every entry moves once.
    faced_.resize(total);
    size_t in = total - ascendingRows.size();
    size_t next = ascendingRows.size();
    for (size_t out = total; out-- > 0;) {
        if (next > 0 && static_cast<size_t>(ascendingRows[next - 1] - 1) == out) {
            --next;
            faced_[out] = sameSession ? removed.faced[next] : kNone;
            continue;
        }
        faced_[out] = faced_[--in];
    }
    strings_ = static_cast<int>(total);
}

void SourceAlignment::moveRow(int from, int to)
{
    if (!isActive() || from == to)
        return;
    if (from < 1 || from > strings_ || to < 1 || to > strings_)
        throw std::out_of_range("alignment row out of range");
    materialize();
    const auto first = faced_.begin();
    // Moving row 1 to 3 in {1, 2, 3, 4} gives {2, 3, 1, 4}: the rows between close the gap by one
    // place.
    if (from < to)
        std::rotate(first + (from - 1), first + from, first + to);
    else
        std::rotate(first + (to - 1), first + (from - 1), first + from);
}

void SourceAlignment::extend(int count)
{
    if (!isActive() || count <= 0)
        return;
    // Row by row stays so when the rows beyond the end start right after
    // the last string.
    if (!(rowByRow_ && tail_ == strings_ + 1)) {
        materialize();
        for (int i = 0; i < count; ++i)
            faced_.push_back(tail_ + i);
    }
    strings_ += count;
    tail_ += count;
}

bool SourceAlignment::retractGivesBack(int count) const
{
    if (!isActive() || count <= 0 || count > strings_ || tail_ - count < 1)
        return false;
    // Compares from the end backwards. For {1, 0, 2, 3} with tail_ 4, a count of 2 matches 3 and
    // 2, but a count of 3 meets the inserted string's 0 and fails.
    for (int i = 0; i < count; ++i)
        if (sourceOf(strings_ - i) != tail_ - 1 - i)
            return false;
    return true;
}

void SourceAlignment::retract(int count)
{
    if (!isActive() || count <= 0)
        return;
    if (count > strings_)
        throw std::out_of_range("alignment row out of range");
    // Asked before anything shrinks, since the check reads the strings about to go. If it fails,
    // tail_ stays and the source rows they faced do not come back into view.
    if (retractGivesBack(count))
        tail_ -= count;
    if (!rowByRow_)
        faced_.resize(faced_.size() - static_cast<size_t>(count));
    // Row by row, the last strings always face the rows before the tail,
    // so the two stay together.
    strings_ -= count;
}

void SourceAlignment::exchange(SourceAlignment& kept, int strings)
{
    // Saved before the swap, which carries session_ off into `kept`. The old alignment keeps its
    // own session there, so a second exchange within that session restores it unchanged.
    const uint64_t session = session_;
    std::swap(*this, kept);
    if (session_ == session)
        return;
    session_ = session;
    if (!isActive()) {
        stop();
        return;
    }
    restart(strings);
}

}  // namespace ghs
