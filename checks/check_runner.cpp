#include "checks/check_runner.h"

#include "base/every_core.h"
#include "base/text_hash.h"
#include "table/translation_progress.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <functional>
#include <type_traits>

namespace ghs {
namespace {

// Beside the problem bits each string keeps whether it is translated, for
// the summary's count.
constexpr CheckSet kTranslatedFlag = 0x80;
static_assert(kAllChecks < kTranslatedFlag);

// The checks whose problems are errors, as one set.
const CheckSet kErrorChecks = [] {
    CheckSet set = 0;
    for (const TranslationCheck& check : TranslationChecks())
        if (check.severity == Severity::Error)
            set |= BitOf(check.kind);
    return set;
}();

// Strings a thread checks at a time: enough to make taking them cheap,
// few enough that both cores get work on a table of some thousands.
constexpr size_t kRowsPerChunk = 4096;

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

// The hash a translation is compared with the others of its group by:
// never 0, which stands for none.
uint32_t TranslationHashOf(std::string_view text)
{
    return static_cast<uint32_t>(TextHash(text)) | 1;
}

// How many strings ahead a pass over them fetches what it will look up.
constexpr size_t kAhead = 16;

// A message names this many other strings at most.
constexpr int kStringsNamed = 10;

// Whether the summary counts a string as translated, given whether it is
// untranslated (IsUntranslatedRow): a string whose source is empty is
// neither.
bool CountsAsTranslated(const RowToCheck& row, bool untranslated)
{
    return !untranslated && NeedsTranslation(row.source, row.haveSource) && !row.text.empty();
}

std::string_view textOf(const StringTable* table, int stringNumber)
{
    return table && stringNumber < table->stringCount() ? table->text(stringNumber + 1) : std::string_view();
}

}  // namespace

TranslationChecker::TranslationChecker(int codePage, CheckSet selected) : shown_(codePage), selected_(selected) {}

int TranslationChecker::sourceRowOf(int stringNumber) const
{
    if (!alignment_ || !alignment_->isActive())
        return stringNumber + 1;
    const int strings = table_->stringCount();
    return stringNumber < strings ? alignment_->sourceOf(stringNumber + 1)
                                  : alignment_->tail() + (stringNumber - strings);
}

RowToCheck TranslationChecker::rowAt(int stringNumber) const
{
    RowToCheck row;
    row.stringNumber = stringNumber;
    row.text = textOf(table_, stringNumber);
    const int sourceRow = sourceRowOf(stringNumber);
    if (sourceRow != SourceAlignment::kNone) {
        row.source = textOf(source_, sourceRow - 1);
        row.previousSource = textOf(previous_, sourceRow - 1);
    }
    row.haveSource = source_ != nullptr;
    row.havePrevious = previous_ != nullptr;
    row.textMarks = TextMarksOf(row.text);
    // A text read from a file under this code page, unchanged since.
    if (stringNumber < table_->stringCount() && table_->knownFaithfulUnder(stringNumber + 1, shown_.codePage()))
        row.textFaithful = 1;
    // Grouping scanned the source texts as it hashed them.
    const RunArray<uint8_t>& sourceMarks = scratch_.sourceMarks;
    row.sourceMarks = sourceMarks.empty() ? TextMarksOf(row.source) : sourceMarks[static_cast<size_t>(stringNumber)];
    // A string that faces no source string is not one the game added.
    row.beyondPrevious = previous_ && sourceRow != SourceAlignment::kNone && sourceRow > previous_->stringCount();
    return row;
}

CheckSet TranslationChecker::rowProblems(const RowToCheck& row) const
{
    // Whether the row is translated is asked once: the summary counts it
    // and the untranslated check reports it.
    const bool untranslated = IsUntranslatedRow(shown_, row);
    CheckSet found = RowProblems(shown_, row, selected_, untranslated);
    if (CountsAsTranslated(row, untranslated))
        found |= kTranslatedFlag;
    return found;
}

void TranslationChecker::run(const StringTable& table, const StringTable* source, const StringTable* previousSource,
                             const SourceAlignment* alignment)
{
    table_ = &table;
    source_ = source;
    previous_ = previousSource;
    alignment_ = source ? alignment : nullptr;
    int strings = table.stringCount();
    if (source && alignment_ && alignment_->isActive())
        strings += std::max(0, source->stringCount() - alignment_->tail() + 1);
    else if (source)
        strings = std::max(strings, source->stringCount());
    // Every array a run fills is sized here and filled by the passes that
    // run on every core, which each clear their own part: clearing some
    // 60 MB for a million strings on one core first would cost more than
    // some of the checks.
    problems_.resize(static_cast<size_t>(strings));
    translationHashes_.resize(static_cast<size_t>(strings));
    groupBySource();
    const bool grouped = !scratch_.hashes.empty();
    RunArray<GroupVerdict>& verdicts = scratch_.verdicts;
    verdicts.resize(grouped ? static_cast<size_t>(strings) : 0);
    // Each string's checks stand alone, so the strings are checked on every
    // core, each taking the next chunk of them.
    ForChunksOnEveryCore(static_cast<size_t>(strings), kRowsPerChunk, [&](size_t begin, size_t end) {
        for (size_t s = begin; s < end; ++s) {
            const RowToCheck row = rowAt(static_cast<int>(s));
            const CheckSet found = rowProblems(row);
            problems_[s] = found;
            // Hashed while the text is in the cache, so that judging its
            // group compares hashes instead of fetching scattered texts.
            translationHashes_[s] = (found & kTranslatedFlag) && sharesSource(s) ? TranslationHashOf(row.text) : 0;
        }
        if (grouped)
            std::fill(verdicts.begin() + static_cast<ptrdiff_t>(begin), verdicts.begin() + static_cast<ptrdiff_t>(end),
                      kNoneTranslated);
    });
    if (grouped)
        judgeAllGroups();
}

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

std::vector<int> TranslationChecker::recheck(const StringTable& table, int stringNumber)
{
    table_ = &table;
    std::vector<int> changed;
    if (stringNumber < 0 || stringNumber >= stringCount())
        return changed;
    const auto at = static_cast<size_t>(stringNumber);
    const uint32_t leader = leader_.empty() ? kNoGroup : leader_[at];
    // The group's bits before, to tell which strings changed.
    std::vector<std::pair<uint32_t, CheckSet>> before;
    for (uint32_t s = leader; s != kNoGroup; s = nextInGroup_[s])
        before.emplace_back(s, problems_[s]);
    const CheckSet was = problems_[at];
    const CheckSet inconsistent = problems_[at] & BitOf(CheckKind::Inconsistent);
    const RowToCheck row = rowAt(stringNumber);
    problems_[at] = rowProblems(row) | inconsistent;
    if (leader != kNoGroup) {
        noteTranslationHash(row);
        judgeGroup(leader);
    }
    if (problems_[at] != was)
        changed.push_back(stringNumber);
    for (const auto& [s, bits] : before)
        if (s != at && problems_[s] != bits)
            changed.push_back(static_cast<int>(s));
    std::sort(changed.begin(), changed.end());
    return changed;
}

std::optional<Severity> TranslationChecker::worstOf(int stringNumber) const
{
    const CheckSet bits = problemsOf(stringNumber);
    if (bits & kErrorChecks)
        return Severity::Error;
    if (bits)
        return Severity::Warning;
    return std::nullopt;
}

std::vector<Problem> TranslationChecker::describe(int stringNumber) const
{
    std::vector<Problem> problems;
    const CheckSet bits = problemsOf(stringNumber);
    const RowToCheck row = rowAt(stringNumber);
    for (const TranslationCheck& check : TranslationChecks()) {
        if (!(bits & BitOf(check.kind)))
            continue;
        Problem problem{stringNumber, check.kind, {}};
        if (check.check) {
            check.check(shown_, row, &problem.message);
        } else {
            // Inconsistent: the other strings of the same source translated otherwise.
            std::string others;
            int named = 0;
            for (uint32_t s = leader_[static_cast<size_t>(stringNumber)]; s != kNoGroup; s = nextInGroup_[s]) {
                if (!(problems_[s] & kTranslatedFlag) || shown_.same(textOf(table_, static_cast<int>(s)), row.text))
                    continue;
                if (named++ < kStringsNamed)
                    others += (others.empty() ? "" : ", ") + std::to_string(s);
            }
            if (named > kStringsNamed)
                others += ", ...";
            problem.message =
                Message(named == 1 ? GHS_TRANSLATE_NOOP("Core", "the same source text is translated otherwise in string %1")
                                   : GHS_TRANSLATE_NOOP("Core", "the same source text is translated otherwise in strings %1"),
                        {others});
        }
        problems.push_back(std::move(problem));
    }
    return problems;
}

std::optional<int> TranslationChecker::nextWithProblem(int from, bool down, CheckSet kinds) const
{
    const int strings = stringCount();
    for (int s = down ? std::max(from + 1, 0) : std::min(from, strings) - 1; s >= 0 && s < strings; s += down ? 1 : -1)
        if (problemsOf(s) & kinds)
            return s;
    return std::nullopt;
}

TranslationChecker::Summary TranslationChecker::summary() const
{
    Summary summary;
    for (int s = 0; s < stringCount(); ++s) {
        const CheckSet bits = problemsOf(s);
        for (int kind = 0; kind < kCheckKindCount; ++kind)
            summary.strings[static_cast<size_t>(kind)] += (bits >> kind) & 1;
        const std::optional<Severity> worst = worstOf(s);
        summary.errors += worst == Severity::Error;
        summary.warnings += worst == Severity::Warning;
        const int sourceRow = source_ ? sourceRowOf(s) : 0;
        if (NeedsTranslation(sourceRow ? textOf(source_, sourceRow - 1) : std::string_view(), source_ != nullptr))
            ++summary.needed;
        else
            ++summary.notNeeded;
        summary.translated += (problems_[static_cast<size_t>(s)] & kTranslatedFlag) != 0;
    }
    return summary;
}

TranslationChecker::Summary TranslationChecker::countTranslated(const StringTable& table, const StringTable* source,
                                                                 const StringTable* previousSource)
{
    table_ = &table;
    source_ = source;
    previous_ = previousSource;
    alignment_ = nullptr;
    const int strings = source ? std::max(table.stringCount(), source->stringCount()) : table.stringCount();
    // The marks of another source's texts would judge these wrongly.
    keepGroupingOnlyIfItHolds(static_cast<size_t>(strings));
    std::atomic<int> needed = 0, translated = 0;
    ForChunksOnEveryCore(static_cast<size_t>(strings), kRowsPerChunk, [&](size_t begin, size_t end) {
        int chunkNeeded = 0, chunkTranslated = 0;
        for (size_t s = begin; s < end; ++s) {
            const RowToCheck row = rowAt(static_cast<int>(s));
            chunkNeeded += NeedsTranslation(row.source, row.haveSource);
            chunkTranslated += CountsAsTranslated(row, IsUntranslatedRow(shown_, row));
        }
        needed += chunkNeeded;
        translated += chunkTranslated;
    });
    Summary summary;
    summary.needed = needed;
    summary.notNeeded = strings - needed;
    summary.translated = translated;
    return summary;
}

}  // namespace ghs
