#include "checks/check_runner.h"

#include "base/every_core.h"
#include "checks/check_run_shared.h"
#include "checks/translation_state.h"

#include <algorithm>
#include <atomic>

namespace ghs {
using namespace check_run;

namespace {

// The checks whose problems are errors, as one set.
const CheckSet kErrorChecks = [] {
    CheckSet set = 0;
    for (const TranslationCheck& check : TranslationChecks())
        if (check.severity == Severity::Error)
            set |= BitOf(check.kind);
    return set;
}();

// A message names this many other strings at most.
constexpr int kStringsNamed = 10;

// Whether the summary counts a string as translated (IsTranslatedRow),
// given whether it is untranslated, which a run asks once.
bool CountsAsTranslated(const RowToCheck& row, bool untranslated)
{
    return !untranslated && NeedsTranslation(row);
}

}  // namespace

TranslationChecker::TranslationChecker(int codePage, CheckSet selected) : shown_(codePage), selected_(selected) {}

std::string_view TranslationChecker::sourceTextOf(int stringNumber) const
{
    return textOf(source_, stringNumber);
}

RowToCheck TranslationChecker::rowAt(int stringNumber) const
{
    RowToCheck row = PairedRow(shown_, *table_, source_, previous_, stringNumber);
    row.textMarks = TextMarksOf(row.text);
    // Grouping scanned the source texts as it hashed them.
    const RunArray<uint8_t>& sourceMarks = scratch_.sourceMarks;
    row.sourceMarks = sourceMarks.empty() ? TextMarksOf(row.source) : sourceMarks[static_cast<size_t>(stringNumber)];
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

void TranslationChecker::run(const StringTable& table, const StringTable* source, const StringTable* previousSource)
{
    table_ = &table;
    source_ = source;
    previous_ = source ? previousSource : nullptr;
    const int strings = PairedStringCount(table, source);
    // Every array a run fills is sized here and filled by the passes that
    // run on every core, which each clear their own part: clearing some
    // 30 MB for a million strings on one core first would cost more than
    // some of the checks.
    problems_.resize(static_cast<size_t>(strings));
    translationHashes_.resize(static_cast<size_t>(strings));
    const Grouping grouping = groupingFor(static_cast<size_t>(strings));
    // Each string's checks stand alone, so the strings are checked on every
    // core, each taking the next chunk of them; a run that groups anew
    // hashes each source text in the same pass, while it is in the cache.
    ForChunksOnEveryCore(static_cast<size_t>(strings), kRowsPerChunk,
                         [&](size_t begin, size_t end) { checkChunk(begin, end, grouping); });
    if (grouping == Grouping::Anew)
        groupAndJudge();
    else if (grouping == Grouping::Held)
        judgeHeldGroups();
}

void TranslationChecker::checkChunk(size_t begin, size_t end, Grouping grouping)
{
    // The hashes of the chunk's source texts, listed by part at its end.
    uint64_t sourceHashes[kRowsPerChunk];
    RunArray<uint8_t>& sourceMarks = scratch_.sourceMarks;
    for (size_t s = begin; s < end; ++s) {
        if (grouping == Grouping::Anew) {
            const std::string_view text = sourceTextOf(static_cast<int>(s));
            sourceHashes[s - begin] = SourceHashOf(text);
            sourceMarks[s] = TextMarksOf(text);
            // Its own group until grouping finds its text earlier.
            leader_[s] = text.empty() ? kNoGroup : static_cast<uint32_t>(s);
            nextInGroup_[s] = kNoGroup;
        } else if (grouping == Grouping::None) {
            leader_[s] = nextInGroup_[s] = kNoGroup;
        }
        const RowToCheck row = rowAt(static_cast<int>(s));
        const CheckSet found = rowProblems(row);
        problems_[s] = found;
        // Hashed while the text is in the cache, so that judging its group
        // compares hashes instead of fetching scattered texts. Before
        // grouping, which strings share their source text is not known.
        const bool compared = grouping == Grouping::Anew || (grouping == Grouping::Held && sharesSource(s));
        translationHashes_[s] = (found & kTranslatedFlag) && compared ? TranslationHashOf(row.text) : 0;
    }
    if (grouping == Grouping::Anew)
        listChunkByPart(begin, end, sourceHashes);
    if (grouping == Grouping::Held)
        std::fill(scratch_.verdicts.begin() + static_cast<ptrdiff_t>(begin),
                  scratch_.verdicts.begin() + static_cast<ptrdiff_t>(end), kNoneTranslated);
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
        if (!source_ || !textOf(source_, s).empty())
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
    previous_ = source ? previousSource : nullptr;
    const int strings = PairedStringCount(table, source);
    // The marks of another source's texts would judge these wrongly.
    keepGroupingOnlyIfItHolds(static_cast<size_t>(strings));
    std::atomic<int> needed = 0, translated = 0;
    ForChunksOnEveryCore(static_cast<size_t>(strings), kRowsPerChunk, [&](size_t begin, size_t end) {
        int chunkNeeded = 0, chunkTranslated = 0;
        for (size_t s = begin; s < end; ++s) {
            const RowToCheck row = rowAt(static_cast<int>(s));
            chunkNeeded += NeedsTranslation(row);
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
