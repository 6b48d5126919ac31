// The faithful-write check before a save, against the save itself, on a
// million strings under 850, -1 (the game's Cyrillic glyphs) and 949 (the
// game's Korean glyphs):
//
//   build/unfaithful_bench [COUNT]
//
// For each code page it builds a table of COUNT (default 1,000,000) phrases
// in that language, one in a thousand holding a character the code page
// cannot write, and prints the best of five runs, in milliseconds of wall
// time and (in parentheses) of this thread's processor time, of
//   check  FindUnfaithfulStrings over the whole table,
//   image  building the file image (the save's converting),
//   save   SaveDatFile to a file in the temporary folder (image, write,
//          flush and rename),
//   checked  SaveDatFileChecked: the save with the check in its encoding
//          pass, what the converter runs, against check + save.

#include "bench/bench_random.h"
#include "bench/bench_timing.h"
#include "formats/dat_file.h"
#include "checks/unwritable_strings.h"
#include "table/string_table.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Language {
    int codePage;
    std::vector<const char*> words;
    const char* unwritable;
};

const Language kLanguages[] = {
    {850,
     {"the", "sword", "of", "hollow", "king", "château", "épée", "forêt", "très", "garçon", "für", "schön",
      "Straße", "mañana", "déjà", "Tür", "und", "der", "la", "gold", "quest", "OK", "Cancel", "Load game"},
     "ő"},
    {-1,
     {"меч", "король", "замок", "золото", "ключ", "дверь", "враг", "север", "открыть", "уровень", "задание",
      "зелье", "и", "в", "не", "на", "1", "2", "!", "?", "-", "сохранить", "загрузить", "выход"},
     "Ё"},
    {949,
     {"검", "왕", "성", "금", "열쇠", "문", "적", "북쪽", "열기", "닫힘", "단계", "임무", "물약", "그리고",
      "에", "는", "1", "2", "!", "?", "저장", "불러오기", "나가기", "확인"},
     "é"},
};

ghs::StringTable PhraseTable(const Language& language, size_t count)
{
    SplitMix64 random(20240611);
    ghs::StringTable table;
    table.reserve(static_cast<int>(count), count * 40);
    for (size_t i = 0; i < count; ++i) {
        std::string phrase;
        if (random.below(10) != 0) {
            for (size_t w = 2 + random.below(7); w > 0; --w)
                phrase += std::string(language.words[random.below(language.words.size())]) + (w > 1 ? " " : "");
        }
        if (random.below(1000) == 0)
            phrase += language.unwritable;
        table.appendRow(phrase);
    }
    return table;
}

}  // namespace

int main(int argc, char** argv)
{
    const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1'000'000;
    const std::string out = (std::filesystem::temp_directory_path() / "unfaithful_bench.dat").string();
    std::printf("%zu strings     check (cpu)     image (cpu)      save (cpu)   checked (cpu)   ms, best of 5\n", count);
    for (const Language& language : kLanguages) {
        const ghs::StringTable table = PhraseTable(language, count);
        size_t found = 0;
        const Timing check = BestOfFive([&] { found = ghs::FindUnfaithfulStrings(table, language.codePage).count; });
        const Timing image = BestOfFive([&] { (void)ghs::BuildDatImage(table, language.codePage).size(); });
        const Timing save = BestOfFive([&] { ghs::SaveDatFile(table, out, language.codePage); });
        const Timing checked = BestOfFive([&] { ghs::SaveDatFileChecked(table, out, language.codePage, true, 1); });
        std::printf("code page %4d %7.1f (%5.1f) %7.1f (%5.1f) %7.1f (%5.1f) %7.1f (%5.1f)   %zu unfaithful\n",
                    language.codePage, check.wall, check.cpu, image.wall, image.cpu, save.wall, save.cpu, checked.wall,
                    checked.cpu, found);
    }
    std::filesystem::remove(out);
    return 0;
}
