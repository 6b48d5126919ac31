// The runner's grouping of the strings by source text, for the
// inconsistent check: finding the groups, keeping them while the source
// holds, and judging each group's translations.

#include "checks/check_runner.h"

#include "base/every_core.h"
#include "checks/check_run_shared.h"

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace ghs {
using namespace check_run;

namespace {

// How many strings ahead a pass over them fetches what it will look up.
constexpr size_t kAhead = 16;

}  // namespace

// The strings of one part, chunk by chunk, as the chunks listed them.
class TranslationChecker::PartWalk {
public:
    PartWalk(const GroupedString* strings, const uint32_t* partStarts, size_t chunks, size_t part)
        : strings_(strings), starts_(partStarts + part), chunks_(chunks)
    {
    }

    // The next string of the part, or null past its last.
    const GroupedString* next()
    {
        while (at_ == end_) {
            if (chunk_ == chunks_)
                return nullptr;
            const GroupedString* room = strings_ + chunk_ * kRowsPerChunk;
            const uint32_t* starts = starts_ + chunk_ * (kHashParts + 1);
            at_ = room + starts[0];
            end_ = room + starts[1];
            ++chunk_;
        }
        return at_++;
    }

    // Walks `ahead` strings on: a second walk that far ahead tells what to
    // fetch before its turn.
    PartWalk& skip(size_t ahead)
    {
        for (size_t k = 0; k < ahead && next(); ++k) {
        }
        return *this;
    }

private:
    const GroupedString* strings_;
    const uint32_t* starts_;
    size_t chunks_;
    size_t chunk_ = 0;
    const GroupedString* at_ = nullptr;
    const GroupedString* end_ = nullptr;
};

TranslationChecker::PartWalk TranslationChecker::walkOfPart(size_t part) const
{
    return PartWalk(scratch_.strings.data(), scratch_.partStarts.data(),
                    scratch_.partStarts.size() / (kHashParts + 1), part);
}

TranslationChecker::Grouping TranslationChecker::groupingFor(size_t strings)
{
    if (groupingHolds(strings)) {
        // The source has not changed since the last run grouped by it: the
        // groups, the lists of each part's strings and the source's marks
        // hold.
        scratch_.verdicts.resize(strings);
        return Grouping::Held;
    }
    // Forgets the grouping it replaces, and the marks of its source.
    keepGroupingOnlyIfItHolds(strings);
    leader_.resize(strings);
    nextInGroup_.resize(strings);
    if (!source_ || !(selected_ & BitOf(CheckKind::Inconsistent)))
        return Grouping::None;
    scratch_.sourceMarks.resize(strings);
    scratch_.strings.resize(strings);
    const size_t chunks = (strings + kRowsPerChunk - 1) / kRowsPerChunk;
    scratch_.partStarts.resize(chunks * (kHashParts + 1));
    return Grouping::Anew;
}

bool TranslationChecker::groupingHolds(size_t strings) const
{
    return source_ && groupedStrings_ == static_cast<long long>(strings) &&
           groupedSource_.sharesContentWith(*source_);
}

void TranslationChecker::keepGroupingOnlyIfItHolds(size_t strings)
{
    if (groupingHolds(strings))
        return;
    groupedSource_ = StringTable();
    groupedStrings_ = -1;
    scratch_.sourceMarks.clear();
    scratch_.strings.clear();
    scratch_.partStarts.clear();
    scratch_.verdicts.clear();
}

// A counting sort of the chunk's strings by the part of their source text's
// hash (its top bits), into the chunk's own room of the list: the chunks
// of a run need not wait for each other.
void TranslationChecker::listChunkByPart(size_t begin, size_t end, const uint64_t* hashes)
{
    static_assert(std::has_single_bit(kHashParts));
    const auto partOf = [](uint64_t hash) { return static_cast<size_t>(hash >> (64 - std::countr_zero(kHashParts))); };
    uint32_t* starts = scratch_.partStarts.data() + begin / kRowsPerChunk * (kHashParts + 1);
    std::fill(starts, starts + kHashParts + 1, 0);
    for (size_t s = begin; s < end; ++s)
        if (const uint64_t hash = hashes[s - begin])
            ++starts[partOf(hash) + 1];
    for (size_t part = 0; part < kHashParts; ++part)
        starts[part + 1] += starts[part];
    std::array<uint32_t, kHashParts> next;
    std::copy(starts, starts + kHashParts, next.begin());
    GroupedString* room = scratch_.strings.data() + begin;
    for (size_t s = begin; s < end; ++s)
        if (const uint64_t hash = hashes[s - begin])
            room[next[partOf(hash)]++] = {static_cast<uint32_t>(s), static_cast<uint32_t>(hash),
                                          static_cast<uint32_t>(hash >> 32)};
}

// Strings whose source texts are equal, found through an open-addressing
// table of the first string of each text per part, and their group's
// verdict kept beside it: a million sources take one pass, and each group
// is judged as its strings meet it. The few groups whose translations
// differ in their bytes walk their chains, to ask whether the game shows
// them differently.
void TranslationChecker::groupAndJudge()
{
    const size_t chunks = scratch_.partStarts.size() / (kHashParts + 1);
    // Each part's texts fill at most two thirds of its slots.
    std::array<size_t, kHashParts> capacities{};
    for (size_t part = 0; part < kHashParts; ++part) {
        size_t strings = 0;
        for (size_t chunk = 0; chunk < chunks; ++chunk) {
            const uint32_t* starts = &scratch_.partStarts[chunk * (kHashParts + 1) + part];
            strings += starts[1] - starts[0];
        }
        capacities[part] = std::max<size_t>(16, strings * 3 / 2);
    }
    const size_t largest = *std::max_element(capacities.begin(), capacities.end());
    // A part's slots serve only while its strings are grouped and judged, so
    // each thread clears and reuses its table for the next part it takes:
    // a table per thread, small enough to stay in its core's cache, rather
    // than one for the whole source, fresh memory faulted in page by page.
    std::mutex spareMutex;
    std::vector<std::vector<HashSlot>> spare;
    ForChunksOnEveryCore(kHashParts, 1, [&](size_t part, size_t) {
        std::vector<HashSlot> slots;
        {
            const std::lock_guard lock(spareMutex);
            if (!spare.empty()) {
                slots = std::move(spare.back());
                spare.pop_back();
            }
        }
        slots.reserve(largest);
        slots.assign(capacities[part], HashSlot{});
        std::vector<uint32_t> differing;
        groupPart(part, slots, differing);
        markInconsistentGroups(differing);
        const std::lock_guard lock(spareMutex);
        spare.push_back(std::move(slots));
    });
    groupedSource_ = *source_;
    groupedStrings_ = static_cast<long long>(problems_.size());
}

// Groups the strings of one part, in order, so that each group's leader is
// its first string, and compares each translated string's hash with the
// group's first; `differing` gets the leaders of the groups whose hashes
// differ. Each probe's slot is fetched ahead of its turn, since the slots
// of a million texts do not fit in the cache.
void TranslationChecker::groupPart(size_t part, std::span<HashSlot> slots, std::vector<uint32_t>& differing)
{
    // The low half of a hash scaled to the slots: where its probe begins.
    const auto slotOf = [capacity = slots.size()](uint64_t hash) {
        return static_cast<size_t>((hash & UINT32_MAX) * capacity >> 32);
    };
    PartWalk walk = walkOfPart(part);
    PartWalk ahead = walkOfPart(part).skip(kAhead);
    while (const GroupedString* grouped = walk.next()) {
        if (const GroupedString* later = ahead.next())
            __builtin_prefetch(&slots[slotOf(later->hash())]);
        const uint32_t s = grouped->string;
        const uint64_t textHash = grouped->hash();
        size_t at = slotOf(textHash);
        // Equal 64-bit hashes stand for equal texts: comparing the texts
        // would fetch one scattered over the table for every repeat.
        while ((slots[at].hashLow | slots[at].hashHigh) && slots[at].hash() != textHash)
            at = at + 1 == slots.size() ? 0 : at + 1;
        HashSlot& slot = slots[at];
        const uint32_t translation = translationHashes_[s];
        // The chunk pass made each string with a source text its own leader.
        if (!(slot.hashLow | slot.hashHigh)) {
            slot = {grouped->hashLow, grouped->hashHigh, s, s, translation};
            continue;
        }
        // Only stores outside the slot: the group's strings stay in order.
        leader_[s] = slot.leader;
        nextInGroup_[slot.last] = s;
        slot.last = s;
        // The first translated string's hash is the reference; any other differs.
        if (!translation)
            continue;
        if (slot.verdict == kNoneTranslated) {
            slot.verdict = translation;
        } else if (slot.verdict != translation && slot.verdict != kTranslationsDiffer) {
            slot.verdict = kTranslationsDiffer;
            differing.push_back(slot.leader);
        }
    }
}

// A run whose grouping holds gathers each group's verdict at its leader as
// its strings pass, part by part. A leader's verdict is fetched a few
// strings ahead of its turn, since a million of them do not fit in the
// cache.
void TranslationChecker::judgeHeldGroups()
{
    RunArray<GroupVerdict>& verdicts = scratch_.verdicts;
    ForChunksOnEveryCore(kHashParts, 1, [&](size_t part, size_t) {
        std::vector<uint32_t> differing;
        PartWalk walk = walkOfPart(part);
        PartWalk ahead = walkOfPart(part).skip(kAhead);
        while (const GroupedString* grouped = walk.next()) {
            if (const GroupedString* later = ahead.next())
                __builtin_prefetch(&verdicts[leader_[later->string]]);
            const uint32_t s = grouped->string;
            // Only translated strings that share their source hold a hash.
            const uint32_t hash = translationHashes_[s];
            if (!hash)
                continue;
            GroupVerdict& verdict = verdicts[leader_[s]];
            if (verdict == kNoneTranslated) {
                verdict = hash;
            } else if (verdict != hash && verdict != kTranslationsDiffer) {
                verdict = kTranslationsDiffer;
                differing.push_back(leader_[s]);
            }
        }
        markInconsistentGroups(differing);
    });
}

void TranslationChecker::markInconsistentGroups(const std::vector<uint32_t>& leaders)
{
    for (const uint32_t leader : leaders) {
        if (!translationsShowDifferently(leader))
            continue;
        for (uint32_t s = leader; s != kNoGroup; s = nextInGroup_[s])
            if (problems_[s] & kTranslatedFlag)
                problems_[s] |= BitOf(CheckKind::Inconsistent);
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
