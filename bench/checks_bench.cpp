// Every translation check on a million strings with a source and a
// previous source, against a plain load of the translation:
//
//   build/checks_bench [COUNT]
//
// It builds an English source of COUNT (default 1,000,000) phrases, one in
// ten with a printf or brace placeholder or a line break, one in four
// repeating an earlier one, a
// previous source with one string in fifty reworded and the last thousand
// missing, and a French translation (in the game's Russian glyphs for -1 a
// Russian one), one in ten left as the source, and prints the best run in
// milliseconds of wall time and (in parentheses) processor time of the
// calling thread (a run shares its work with a thread on each other core,
// so its wall time is the one to read; the load runs on one). The load, the
// first run and the run are timed in turn, seven rounds of the three, so
// that a spell of other work on the machine slows all three alike rather
// than one of them; the others take the best of five:
//   load     ParseDatImage of the translation's file image into a new table,
//   first    TranslationChecker::run with every check, on a new checker,
//   run      the same on a checker run before on the same source, after an
//            edit (the editor's runs after the first),
//   recheck  one string edited and re-checked, with the strings of its source,
//   summary  TranslationChecker::summary,
// and the first run's and the run's times as multiples of the load's (the
// target is 2).

#include "bench/bench_random.h"
#include "bench/bench_timing.h"
#include "checks/check_runner.h"
#include "formats/dat_file.h"
#include "table/string_table.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kEnglish[] = {"the", "sword", "of", "hollow", "king", "gold", "quest", "OK", "Cancel", "Load game",
                                "door", "key", "enemy"};
const char* const kFrench[] = {"l'", "épée", "du", "creux", "roi", "or", "quête", "OK", "Annuler", "Charger",
                               "porte", "clé", "ennemi"};
const char* const kRussian[] = {"меч", "король", "замок", "золото", "ключ", "дверь", "враг", "OK", "выход", "задание",
                                "север", "зелье", "уровень"};
// One string in ten carries a placeholder or a line break, as a game's do.
const char* const kSpecials[] = {"%d", "%s", "{0}", "%5.2f", "\r\n", "%1$s"};

struct Tables {
    ghs::StringTable source, previous, translation;
};

Tables MakeTables(size_t count, const char* const* translated)
{
    SplitMix64 random(20261217);
    Tables t;
    for (auto* table : {&t.source, &t.previous, &t.translation})
        table->reserve(static_cast<int>(count), count * 48);
    std::vector<std::string> phrases;
    for (size_t i = 0; i < count; ++i) {
        std::string english, other;
        // One string in four repeats an earlier source text.
        if (i > 0 && random.below(4) == 0) {
            const size_t earlier = random.below(i);
            english = std::string(t.source.text(static_cast<int>(earlier) + 1));
            other = std::string(t.translation.text(static_cast<int>(earlier) + 1));
        } else if (random.below(20) != 0) {
            for (size_t w = 2 + random.below(7); w > 0; --w) {
                const size_t word = random.below(std::size(kEnglish));
                english += std::string(kEnglish[word]) + (w > 1 ? " " : "");
                other += std::string(translated[word]) + (w > 1 ? " " : "");
            }
            if (random.below(10) == 0) {
                const std::string special = kSpecials[random.below(std::size(kSpecials))];
                english += " " + special;
                // One in a hundred of those loses it in the translation.
                other += random.below(100) ? " " + special : "";
            }
        }
        if (random.below(10) == 0)
            other = english;
        t.source.appendRow(english);
        t.translation.appendRow(other);
        if (i + 1000 < count)
            t.previous.appendRow(random.below(50) == 0 ? english + " (old)" : english);
    }
    return t;
}

void Measure(int codePage, const char* const* translated, size_t count)
{
    Tables t = MakeTables(count, translated);
    const std::string image = ghs::BuildDatImage(t.translation, codePage);
    ghs::StringTable loaded;
    ghs::ParseDatImage(loaded, image, codePage);
    // The same checker again, as the editor's next run after an edit: its
    // memory is in use, and its grouping holds for the same source.
    ghs::TranslationChecker checker(codePage);
    checker.run(loaded, &t.source, &t.previous);
    Timing load, first, run;
    // A new checker each time: its memory is fresh, and it groups the
    // strings by source text. Each is let go after the rounds, as the
    // editor lets a checker go long after its run. So is each table
    // loaded: the editor reads a file into fresh memory too, beside the
    // table it replaces. Memory the system has to find and clear costs
    // both alike, however dear it is on the machine.
    std::vector<std::unique_ptr<ghs::TranslationChecker>> firstRuns;
    std::vector<ghs::StringTable> reloads(7);
    for (int round = 0; round < 7; ++round) {
        ghs::StringTable& reloaded = reloads[static_cast<size_t>(round)];
        TimeOnce(load, [&] { ghs::ParseDatImage(reloaded, image, codePage); });
        TimeOnce(first, [&] {
            firstRuns.push_back(std::make_unique<ghs::TranslationChecker>(codePage));
            firstRuns.back()->run(loaded, &t.source, &t.previous);
        });
        loaded.setText(2, round % 2 ? "edited before the run" : "edited again");
        TimeOnce(run, [&] { checker.run(loaded, &t.source, &t.previous); });
    }
    firstRuns.clear();
    reloads.clear();
    // Edits a string whose source repeats, so its whole group is judged again.
    const int edited = static_cast<int>(count / 2);
    size_t changed = 0;
    const Timing recheck = BestOfFive([&] {
        loaded.setText(edited + 1, "edited text");
        changed += checker.recheck(loaded, edited).size();
    });
    ghs::TranslationChecker::Summary summary;
    const Timing summed = BestOfFive([&] { summary = checker.summary(); });
    std::printf("code page %4d %8.1f (%6.1f) %8.1f (%6.1f) %8.1f (%6.1f) %8.3f (%6.3f) %8.1f (%6.1f) %6.2fx %6.2fx   "
                "%d errors, %d warnings\n",
                codePage, load.wall, load.cpu, first.wall, first.cpu, run.wall, run.cpu, recheck.wall, recheck.cpu,
                summed.wall, summed.cpu, first.wall / load.wall, run.wall / load.wall, summary.errors, summary.warnings);
}

}  // namespace

int main(int argc, char** argv)
{
    const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1'000'000;
    std::printf("%zu strings         load (cpu)      first (cpu)        run (cpu)     recheck (cpu)    summary (cpu) "
                "first/load run/load\n",
                count);
    Measure(850, kFrench, count);
    Measure(-1, kRussian, count);
    return 0;
}
