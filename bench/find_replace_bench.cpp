// Find next and Replace all on a table of 1,000,000 strings.
//
//   find_replace_bench            times both and prints the figures
//   find_replace_bench find       only builds the table and runs Find next
//   find_replace_bench replace    only builds the table and runs Replace all
//   find_replace_bench build      only builds the table (the baseline)
//
// The table mixes plain English lines with French (accented Latin) and
// Russian (Cyrillic) ones, as a translated game's strings do. Every third
// string holds the word "shadow" in some mix of letter case; a word that
// occurs only in the last string is the target of Find next. Under hyperfine
// the difference between "find"/"replace" and "build" is the operation's
// time; run without an argument the program measures the operations alone.

#include "table/find_replace.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kStrings = 1'000'000;

const char* const kEnglish[] = {
    "The gate of the old keep is sealed.",
    "You found a rusted key and 12 gold pieces.",
    "Talk to the innkeeper before nightfall.",
    "A cold wind blows from the northern pass.",
};
const char* const kFrench[] = {
    "La porte du donjon est scell\xC3\xA9" "e.",
    "Vous avez trouv\xC3\xA9 une cl\xC3\xA9 rouill\xC3\xA9" "e.",
    "Parlez \xC3\xA0 l'aubergiste avant la nuit.",
};
const char* const kRussian[] = {
    "\xD0\x92\xD0\xBE\xD1\x80\xD0\xBE\xD1\x82\xD0\xB0 \xD0\xB7\xD0\xB0\xD0\xBF\xD0\xB5\xD1\x80\xD1\x82\xD1\x8B.",
    "\xD0\xA5\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xB4\xD0\xBD\xD1\x8B\xD0\xB9 \xD0\xB2\xD0\xB5\xD1\x82\xD0\xB5\xD1\x80.",
};
// "Змеекамень", and the same upper-cased for the search.
constexpr const char* kWyrmstoneRussian =
    "\xD0\x97\xD0\xBC\xD0\xB5\xD0\xB5\xD0\xBA\xD0\xB0\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8C";
constexpr const char* kWyrmstoneRussianUpper =
    "\xD0\x97\xD0\x9C\xD0\x95\xD0\x95\xD0\x9A\xD0\x90\xD0\x9C\xD0\x95\xD0\x9D\xD0\xAC";
const char* const kShadow[] = {"shadow", "Shadow", "SHADOW", "sHaDoW"};

std::string stringNumber(int i)
{
    std::string s;
    switch (i % 5) {
    case 0:
    case 1:
    case 2:
        s = kEnglish[i % 4];
        break;
    case 3:
        s = kFrench[i % 3];
        break;
    default:
        s = kRussian[i % 2];
        break;
    }
    s += " #" + std::to_string(i);
    if (i % 3 == 0)
        s += std::string(" The ") + kShadow[(i / 3) % 4] + " moves.";
    return s;
}

ghs::StringTable buildTable()
{
    ghs::StringTable table;
    table.setRowCount(kStrings + 1);
    for (int i = 0; i < kStrings - 1; ++i)
        table.setText(i + 1, stringNumber(i));
    table.setText(kStrings, "The last line names the Wyrmstone (" + std::string(kWyrmstoneRussian) + ").");
    return table;
}

// Wall-clock and processor time of one call; on a busy machine the
// processor time is the steadier figure.
struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <typename F>
Timing timingOf(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processCpuMs();
    f();
    Timing timing;
    timing.cpuMs = processCpuMs() - cpuStart;
    timing.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return timing;
}

int runFind(ghs::StringTable& table, bool matchCase)
{
    auto row = ghs::FindNext(table, 1, matchCase ? "Wyrmstone" : "WYRMSTONE", true, matchCase);
    return row.value_or(-1);
}

}  // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    ghs::StringTable table;
    const Timing build = timingOf([&] { table = buildTable(); });

    if (std::strcmp(mode, "build") == 0)
        return table.rowCount() == kStrings + 1 ? 0 : 1;
    if (std::strcmp(mode, "find") == 0)
        return runFind(table, false) == kStrings ? 0 : 1;
    if (std::strcmp(mode, "replace") == 0)
        return ghs::ReplaceAll(table, "SHADOW", "Gloom", false) > 0 ? 0 : 1;

    int foundIgnoringCase = 0;
    int foundMatchCase = 0;
    int changed = 0;
    const Timing find = timingOf([&] { foundIgnoringCase = runFind(table, false); });
    int foundCyrillic = 0;
    const Timing findCyrillic = timingOf([&] {
        foundCyrillic = ghs::FindNext(table, 1, kWyrmstoneRussianUpper, true, false).value_or(-1);
    });
    const Timing findExact = timingOf([&] { foundMatchCase = runFind(table, true); });
    const Timing replace = timingOf([&] { changed = ghs::ReplaceAll(table, "SHADOW", "Gloom", false); });
    std::printf("table of %d strings built: %.0f ms wall, %.0f ms cpu\n", kStrings, build.wallMs, build.cpuMs);
    std::printf("find next, ignoring case: row %d, %.1f ms wall, %.1f ms cpu (target < 150 ms)\n",
                foundIgnoringCase, find.wallMs, find.cpuMs);
    std::printf("find next, Cyrillic word ignoring case: row %d, %.1f ms wall, %.1f ms cpu\n", foundCyrillic,
                findCyrillic.wallMs, findCyrillic.cpuMs);
    std::printf("find next, match case:    row %d, %.1f ms wall, %.1f ms cpu\n", foundMatchCase, findExact.wallMs,
                findExact.cpuMs);
    std::printf("replace all, ignoring case: %d strings changed, %.1f ms wall, %.1f ms cpu (target < 1500 ms)\n",
                changed, replace.wallMs, replace.cpuMs);
    const bool ok = foundIgnoringCase == kStrings && foundCyrillic == kStrings && foundMatchCase == kStrings && changed == (kStrings - 2) / 3 + 1;
    return ok ? 0 : 1;
}
