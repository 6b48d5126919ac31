// The phases of spell checking a strings file, timed apart: loading the
// dictionary, finding the words, looking up each distinct word, and the
// suggestions for the misspelt ones.
//
//   spelling_bench FILE.txt DICTIONARY

#include "formats/read_report.h"
#include "formats/text_file.h"
#include "spelling/misspellings.h"
#include "spelling/spell_checker.h"
#include "table/string_table.h"

#include <chrono>
#include <cstdio>
#include <string>

using namespace ghs;

namespace {

// Runs the work once and returns its wall time in seconds. Whatever the work returns is dropped,
// so results leave through variables captured by reference.
template <typename Work>
double seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: spelling_bench FILE.txt DICTIONARY\n");
        return 2;
    }
    StringTable table;
    ReadReport report;
    LoadTextFile(table, argv[1], 65001, report);
    // Starts empty so that construction happens inside the timed call below; both checking passes
    // dereference it, so that call must come first.
    std::optional<SpellChecker> checker;
    std::printf("load dictionary      %.3f s\n", seconds([&] { checker.emplace(argv[2], std::vector<std::string>{}, ""); }));
    size_t words = 0, misspelt = 0;
    std::printf("words                %.3f s\n", seconds([&] {
        // Rows count from 1, so the last one is stringCount() itself. A word found in two strings
        // adds two.
        for (int row = 1; row <= table.stringCount(); ++row)
            words += WordsToCheck(table.text(row)).size();
    }));
    std::printf("check, no suggestion %.3f s\n", seconds([&] {
        for (const StringMisspellings& found : FindTableMisspellings(*checker, table, nullptr, false, nullptr))
            misspelt += found.words.size();
    }));
    // Repeats the whole check with suggestions on, so their cost is the difference: 0.5 s above
    // and 2.0 s here means 1.5 s. Adding to misspelt again would double it.
    std::printf("check and suggest    %.3f s\n", seconds([&] { FindTableMisspellings(*checker, table, nullptr, true, nullptr); }));
    std::printf("%d strings, %zu words, %zu misspelt\n", table.stringCount(), words, misspelt);
}
