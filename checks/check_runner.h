#pragma once

#include "base/large_memory.h"
#include "base/message.h"
#include "checks/translation_checks.h"
#include "checks/translation_state.h"
#include "encoding/shown_text.h"
#include "table/string_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

// One problem of one string, as the converter prints it and a tooltip or
// problems panel lists it.
struct Problem {
    int stringNumber = 0;
    CheckKind kind = CheckKind::Untranslated;
    Message message;
};

// Runs the selected checks of the list on a whole table, keeps each
// string's problems as bits (one byte per string), and re-checks one row
// after an edit. Messages are made only when asked for (describe), so a
// run over a million strings costs about one pass over their texts.
//
// The checker reads the tables it is given and keeps pointers to them: they
// must outlive it, or a new run must follow any change but a row's text.
// After an insert, delete or move of rows, or a change of code page, source
// or previous source, run again; after a text edit, recheck is enough.
// A checker run again reuses its memory, and its grouping of the strings by
// source text while the source is the one it grouped (a copy that shares
// its content, string_table.h) and the strings as many.
class TranslationChecker {
public:
    // Throws UnsupportedCodePage when `codePage` cannot be converted.
    explicit TranslationChecker(int codePage, CheckSet selected = kAllChecks);

    // `source` and `previousSource` may be null. Strings go to the longer of
    // `table` and `source`, and string n of `table` is checked against
    // string n of the sources (PairedRow). The previous source tells only
    // against a source.
    void run(const StringTable& table, const StringTable* source, const StringTable* previousSource);

    // From here on reads the strings from `table`, which holds the rows of
    // the last run's table with the same texts but those re-checked since:
    // the editor gives the worker's run a copy and then lets it go.
    void readFrom(const StringTable& table) { table_ = &table; }

    // Re-checks string `stringNumber` of `table` (the table of the last run,
    // whose text at that string changed) and the strings that share its
    // source text; returns the string numbers whose problems changed.
    std::vector<int> recheck(const StringTable& table, int stringNumber);

    int stringCount() const { return static_cast<int>(problems_.size()); }
    // The problems of one string, a bit per CheckKind (BitOf).
    CheckSet problemsOf(int stringNumber) const { return problems_[static_cast<size_t>(stringNumber)] & kAllChecks; }
    // The worst severity of a string's problems; nothing when it has none.
    std::optional<Severity> worstOf(int stringNumber) const;
    // Each problem of one string with its message, in the list's order.
    std::vector<Problem> describe(int stringNumber) const;
    // The next string after `from` (before it when !down) with any problem
    // of `kinds`: F8 asks for any, Next untranslated for
    // BitOf(CheckKind::Untranslated).
    std::optional<int> nextWithProblem(int from, bool down, CheckSet kinds = kAllChecks) const;

    struct Summary {
        std::array<int, kCheckKindCount> strings{};  // strings with each problem
        int errors = 0;    // strings with an error
        int warnings = 0;  // strings with a warning and no error
        int needed = 0;    // strings that need a translation
        int notNeeded = 0; // strings whose source is empty
        int translated = 0;

        TranslationProgress progress() const { return {translated, needed, notNeeded}; }
    };
    Summary summary() const;
    // The summary's needed, notNeeded and translated alone, as run() and
    // summary() would give them, without running the
    // checks: the progress, known well before every check is done.
    Summary countTranslated(const StringTable& table, const StringTable* source, const StringTable* previousSource);

    const ShownText& shown() const { return shown_; }
    CheckSet selected() const { return selected_; }

private:
    RowToCheck rowAt(int stringNumber) const;
    // The source text of string `stringNumber`, empty for none.
    std::string_view sourceTextOf(int stringNumber) const;
    CheckSet rowProblems(const RowToCheck& row) const;
    // How a run groups the strings by source text.
    enum class Grouping {
        None,  // no source, or the inconsistent check not selected
        Anew,  // hashes the source texts as it checks the strings, then groups them
        Held,  // the last run's grouping holds for this one
    };
    Grouping groupingFor(size_t strings);
    // Checks the strings from `begin` to `end`, one chunk of a run.
    void checkChunk(size_t begin, size_t end, Grouping grouping);
    // Whether the grouping of the last run holds for a run of `strings`
    // strings against the source given to this one.
    bool groupingHolds(size_t strings) const;
    // Forgets the grouping, and the source's marks taken with it, unless it
    // holds.
    void keepGroupingOnlyIfItHolds(size_t strings);
    struct HashSlot;
    struct GroupedString;
    class PartWalk;
    PartWalk walkOfPart(size_t part) const;
    // Lists the strings of one chunk that have a source text, by part, from
    // the hashes of their source texts.
    void listChunkByPart(size_t begin, size_t end, const uint64_t* hashes);
    void groupAndJudge();
    void groupPart(size_t part, std::span<HashSlot> slots, std::vector<uint32_t>& differing);
    void judgeHeldGroups();
    // Marks inconsistent the translated strings of those groups, among
    // `leaders`, whose translations the game shows differently.
    void markInconsistentGroups(const std::vector<uint32_t>& leaders);
    void judgeGroup(uint32_t leader);
    // Whether the translated strings of a group differ in what the game
    // shows, asked of a group whose translations differ in their bytes.
    bool translationsShowDifferently(uint32_t leader) const;
    // Whether the string is in a group of more than one.
    bool sharesSource(size_t stringNumber) const;
    void noteTranslationHash(const RowToCheck& row);

    // The arrays of a run, a few bytes per string (some 30 MB for a
    // million): in large-block memory, which a new checker's first run
    // fills 2 MB at a time, and left unset when sized, since every pass
    // writes its part before it reads it.
    template <typename T>
    using RunArray = std::vector<T, LargeAllocator<T>>;

    ShownText shown_;
    CheckSet selected_;
    const StringTable* table_ = nullptr;
    const StringTable* source_ = nullptr;
    const StringTable* previous_ = nullptr;
    RunArray<CheckSet> problems_;
    // Strings of the same source text: each string's first such string (or
    // kNoGroup), and the next string of its group (kNoGroup at the end).
    static constexpr uint32_t kNoGroup = UINT32_MAX;
    // Source texts are split in this many parts by their hash, each grouped
    // through a table of its own, the parts taken in turn by a thread on
    // each core: a core that other work slows takes fewer, and the table of
    // a part of a million strings (some 400 KB) stays in the core's cache.
    static constexpr size_t kHashParts = 64;
    RunArray<uint32_t> leader_, nextInGroup_;
    // The source the strings were grouped by (a copy sharing its content),
    // and how many strings; -1 when no grouping is kept.
    StringTable groupedSource_;
    long long groupedStrings_ = -1;
    // A 32-bit hash of the bytes of each translated string, with its lowest
    // bit set (a group's verdict tells it from its other states); 0 for a
    // string that is not translated, and, after a run that kept its
    // grouping or a re-check, for one whose source text no other string
    // shares. Translations of equal bytes show the same; a group whose
    // hashes differ is judged again by what the game shows
    // (translationsShowDifferently), which the hashes of a million texts
    // could not afford. Two translations of different bytes pass for equal
    // one time in four billion.
    RunArray<uint32_t> translationHashes_;
    // Per group during a run: kNoneTranslated, kTranslationsDiffer, or the
    // translationHashes_ entry of its first translated string (odd, so
    // neither of the two), which the others are compared with.
    using GroupVerdict = uint32_t;
    static constexpr GroupVerdict kNoneTranslated = 0, kTranslationsDiffer = 2;
    // A source text met while grouping, in its part's table of them by
    // hash, with its group's ends and verdict: a string joins its group
    // without reading anything outside the slot, which was fetched ahead.
    // A source text's hash is never 0, so an empty slot is all zeros.
    struct HashSlot {
        uint32_t hashLow, hashHigh;
        uint32_t leader;  // the first string of the text
        uint32_t last;    // and its last so far, which the next joins
        GroupVerdict verdict;
        uint64_t hash() const { return uint64_t{hashHigh} << 32 | hashLow; }
    };
    // A string with a source text, and that text's hash (never 0), in
    // three words rather than four.
    struct GroupedString {
        uint32_t string;
        uint32_t hashLow, hashHigh;
        uint64_t hash() const { return uint64_t{hashHigh} << 32 | hashLow; }
    };
    // What runs need beside their results, kept while the grouping holds.
    struct GroupingScratch {
        // TextMarksOf each string's source text, taken while hashing it
        // (empty when a run does not group): kept for re-checks, since the
        // sources do not change between runs.
        RunArray<uint8_t> sourceMarks;
        // The strings with a source text, chunk by chunk (the chunks of a
        // run, kRowsPerChunk strings from the chunk's first) and within a
        // chunk part by part, in order; per chunk, where each part's
        // strings begin in the chunk's room, and where the last ends.
        RunArray<GroupedString> strings;
        std::vector<uint32_t> partStarts;
        // Per group leader, in a run that keeps its grouping.
        RunArray<GroupVerdict> verdicts;
    } scratch_;
};

}  // namespace ghs
