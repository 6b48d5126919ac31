// The runner's grouping of the strings by source text, for the
// inconsistent check: finding the groups, keeping them while the source
// holds, and judging each group's translations.

#include "checks/check_runner.h"

#include "base/every_core.h"
#include "checks/check_run_shared.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ghs {
using namespace check_run;

namespace {

// A source's part (of kHashParts): the top bit of its hash.
size_t partOf(size_t hash)
{
    return hash >> (sizeof hash * 8 - 1);
}

// The hash a source text is grouped by: never 0, which stands for no text.
size_t SourceHashOf(std::string_view text)
{
    return text.empty() ? 0 : TextHash(text) | 1;
}

// How many strings ahead a pass over them fetches what it will look up.
constexpr size_t kAhead = 16;

}  // namespace

// Each group's verdict is gathered at its leader as its strings pass, then
// spread in a second sequential pass: walking each group's chain would fetch
// strings scattered over the table. A leader's verdict is fetched a few
// strings ahead of its turn, since a million of them do not fit in the cache.
// Both passes run on every core: the first with the groups split by their
// source text's hash, the second in chunks of strings. The few groups whose
// translations differ in their bytes walk their chains, to ask whether the
// game shows them differently.
void TranslationChecker::judgeAllGroups()
{
    const size_t strings = problems_.size();
    RunArray<GroupVerdict>& verdicts = scratch_.verdicts;
    ForChunksOnEveryCore(kHashParts, 1, [&](size_t part, size_t) {
        const RunArray<uint32_t>& strings = scratch_.partStrings[part];
        std::vector<uint32_t> differing;
        for (size_t k = 0; k < strings.size(); ++k) {
            if (k + kAhead < strings.size())
                __builtin_prefetch(&verdicts[leader_[strings[k + kAhead]]]);
            const uint32_t s = strings[k];
            // Only translated strings that share their source hold a hash.
            const uint32_t hash = translationHashes_[s];
            if (!hash)
                continue;
            // The first translated string's hash is the reference; any other differs.
            GroupVerdict& verdict = verdicts[leader_[s]];
            if (verdict == kNoneTranslated) {
                verdict = hash;
            } else if (verdict != hash && verdict != kTranslationsDiffer) {
                verdict = kTranslationsDiffer;
                differing.push_back(leader_[s]);
            }
        }
        // Any odd value but the hashes' own serves: only kTranslationsDiffer is read.
        for (const uint32_t leader : differing)
            if (!translationsShowDifferently(leader))
                verdicts[leader] = 1;
    });
    ForChunksOnEveryCore(strings, kRowsPerChunk, [&](size_t begin, size_t end) {
        for (size_t s = begin; s < end; ++s) {
            if (s + kAhead < end && leader_[s + kAhead] != kNoGroup)
                __builtin_prefetch(&verdicts[leader_[s + kAhead]]);
            const uint32_t leader = leader_[s];
            if (leader != kNoGroup && verdicts[leader] == kTranslationsDiffer &&
                (problems_[s] & kTranslatedFlag))
                problems_[s] |= BitOf(CheckKind::Inconsistent);
        }
    });
}

bool TranslationChecker::groupingHolds(size_t strings) const
{
    return source_ && groupedStrings_ == static_cast<long long>(strings) && !(alignment_ && alignment_->isActive()) &&
           groupedSource_.sharesContentWith(*source_);
}

void TranslationChecker::keepGroupingOnlyIfItHolds(size_t strings)
{
    if (groupingHolds(strings))
        return;
    groupedSource_ = StringTable();
    groupedStrings_ = -1;
    scratch_.sourceMarks.clear();
}

// Strings whose source texts are equal, found through open-addressing
// tables of the first string of each text: a million sources take one pass.
// The texts are split in two by their hash, each part with a table of its
// own and a core to fill it.
void TranslationChecker::groupBySource()
{
    const size_t strings = problems_.size();
    // The source has not changed since the last run grouped by it: the
    // groups, the list of each part's strings and the source's marks hold.
    if (groupingHolds(strings))
        return;
    // Forgets the grouping it replaces, and the marks of its source.
    keepGroupingOnlyIfItHolds(strings);
    leader_.resize(strings);
    nextInGroup_.resize(strings);
    // Kept between runs: a new run (code page, source) reuses their memory.
    RunArray<size_t>& hashes = scratch_.hashes;
    if (!source_ || !(selected_ & BitOf(CheckKind::Inconsistent))) {
        std::fill(leader_.begin(), leader_.end(), kNoGroup);
        std::fill(nextInGroup_.begin(), nextInGroup_.end(), kNoGroup);
        hashes.clear();  // no groups to judge
        return;
    }
    hashes.resize(strings);
    scratch_.sourceMarks.resize(strings);
    // The hashes first, on every core; an empty text (or none) joins no group.
    ForChunksOnEveryCore(strings, kRowsPerChunk, [&](size_t begin, size_t end) {
        for (size_t s = begin; s < end; ++s) {
            const int sourceRow = sourceRowOf(static_cast<int>(s));
            const std::string_view text = sourceRow ? textOf(source_, sourceRow - 1) : std::string_view();
            hashes[s] = SourceHashOf(text);
            scratch_.sourceMarks[s] = TextMarksOf(text);
            leader_[s] = nextInGroup_[s] = kNoGroup;
        }
    });
    // Each part's texts fill at most two thirds of its slots, as the parts
    // split them about evenly.
    const size_t capacity = std::max<size_t>(16, strings * 3 / 4);
    {
        // Only for this grouping: the runs that keep it need no slots. A
        // new block of them is all zeros already: clearing its 18 MB, or
        // touching it at all, on this thread would fault it in on one core.
        static_assert(std::is_trivially_default_constructible_v<HashSlot>);
        RunArray<HashSlot> slots(capacity * kHashParts);
        const bool zeroed = LargeBlockComesZeroed(slots.size() * sizeof(HashSlot));
        ForChunksOnEveryCore(kHashParts, 1, [&](size_t part, size_t) {
            const std::span<HashSlot> partSlots = std::span(slots).subspan(part * capacity, capacity);
            if (!zeroed)
                std::fill(partSlots.begin(), partSlots.end(), HashSlot{});
            listPartStrings(part);
            groupPart(part, partSlots);
        });
    }
    if (!(alignment_ && alignment_->isActive())) {
        groupedSource_ = *source_;
        groupedStrings_ = static_cast<long long>(strings);
    }
}

// The strings with a source text of one part, in order: each part's passes
// then take only theirs, without a branch per string on the part.
void TranslationChecker::listPartStrings(size_t part)
{
    const RunArray<size_t>& hashes = scratch_.hashes;
    RunArray<uint32_t>& list = scratch_.partStrings[part];
    const size_t strings = hashes.size();
    list.resize(strings + 1);
    size_t count = 0;
    for (size_t s = 0; s < strings; ++s) {
        list[count] = static_cast<uint32_t>(s);
        count += (hashes[s] != 0) & (partOf(hashes[s]) == part);
    }
    list.resize(count);
}

// Groups the strings of one part, in order, so that each group's leader is
// its first string. Each probe's slot is fetched ahead of its turn, since
// the slots of a million texts do not fit in the cache.
void TranslationChecker::groupPart(size_t part, std::span<HashSlot> slots)
{
    const RunArray<size_t>& hashes = scratch_.hashes;
    const RunArray<uint32_t>& strings = scratch_.partStrings[part];
    // The low half of a hash scaled to the slots: where its probe begins.
    const auto slotOf = [capacity = slots.size()](size_t hash) {
        return static_cast<size_t>((hash & UINT32_MAX) * capacity >> 32);
    };
    for (size_t k = 0; k < strings.size(); ++k) {
        if (k + kAhead < strings.size())
            __builtin_prefetch(&slots[slotOf(hashes[strings[k + kAhead]])]);
        const uint32_t s = strings[k];
        const size_t textHash = hashes[s];
        const auto low = static_cast<uint32_t>(textHash), high = static_cast<uint32_t>(textHash >> 32);
        size_t at = slotOf(textHash);
        // Equal 64-bit hashes stand for equal texts: comparing the texts
        // would fetch one scattered over the table for every repeat.
        while ((slots[at].hashLow | slots[at].hashHigh) && (slots[at].hashLow != low || slots[at].hashHigh != high))
            at = at + 1 == slots.size() ? 0 : at + 1;
        HashSlot& slot = slots[at];
        if (!(slot.hashLow | slot.hashHigh)) {
            slot = {low, high, s};
            leader_[s] = s;
            continue;
        }
        leader_[s] = slot.leader;
        nextInGroup_[s] = nextInGroup_[slot.leader];
        nextInGroup_[slot.leader] = s;
    }
}

bool TranslationChecker::sharesSource(size_t stringNumber) const
{
    const uint32_t leader = leader_[stringNumber];
    return leader != kNoGroup && (leader != stringNumber || nextInGroup_[stringNumber] != kNoGroup);
}

void TranslationChecker::noteTranslationHash(const RowToCheck& row)
{
    const auto at = static_cast<size_t>(row.stringNumber);
    if (translationHashes_.empty())
        return;
    const bool hashed = sharesSource(at) && (problems_[at] & kTranslatedFlag);
    translationHashes_[at] = hashed ? TranslationHashOf(row.text) : 0;
}

bool TranslationChecker::translationsShowDifferently(uint32_t leader) const
{
    std::optional<std::string_view> reference;
    for (uint32_t s = leader; s != kNoGroup; s = nextInGroup_[s]) {
        if (!(problems_[s] & kTranslatedFlag))
            continue;
        const std::string_view text = textOf(table_, static_cast<int>(s));
        if (!reference)
            reference = text;
        else if (!shown_.same(*reference, text))
            return true;
    }
    return false;
}

// Marks every translated string of a group inconsistent when any two of
// their translations differ in what the game shows; clears them otherwise.
void TranslationChecker::judgeGroup(uint32_t leader)
{
    std::optional<uint32_t> reference;
    bool differ = false;
    for (uint32_t s = leader; s != kNoGroup && !differ; s = nextInGroup_[s]) {
        if (!(problems_[s] & kTranslatedFlag))
            continue;
        if (!reference)
            reference = translationHashes_[s];
        else
            differ = translationHashes_[s] != *reference;
    }
    differ = differ && translationsShowDifferently(leader);
    for (uint32_t s = leader; s != kNoGroup; s = nextInGroup_[s]) {
        if (differ && (problems_[s] & kTranslatedFlag))
            problems_[s] |= BitOf(CheckKind::Inconsistent);
        else
            problems_[s] &= static_cast<CheckSet>(~BitOf(CheckKind::Inconsistent));
    }
}

}  // namespace ghs
