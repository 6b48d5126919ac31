// Drives the game strings file reader and writer on large files, for
// bench/dat_bench.sh.
//
//   dat_bench generate FILE [COUNT]        writes a game strings file of COUNT
//                                          (default 1,000,000) strings, code page 850
//   dat_bench load CODEPAGE FILE           loads FILE
//   dat_bench convert CODEPAGE FILE OUT    loads FILE, then saves it as OUT
//
// load and convert print the wall time of each step in milliseconds.

#include "bench/bench_random.h"
#include "formats/dat_file.h"
#include "base/errors.h"
#include "table/string_table.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Words of the game's Western European languages in code page 850
// (\x82 é, \x8A è, \x85 à, \x87 ç, \x81 ü, \x94 ö, \xE1 ß, \xA4 ñ, \x88 ê).
const char* const kWords[] = {
    "the",   "sword",   "of",        "hollow",  "grim",   "king",       "door",      "key",
    "gold",  "you",     "need",      "a",       "potion", "enemy",      "castle",    "north",
    "open",  "closed",  "level",     "quest",   "le",     "ch\x83teau", "\x82p\x82" "e", "for\x88t",
    "tr\x8As", "gar\x87on", "f\x81r", "sch\x94n", "Stra\xE1" "e", "ma\xA4" "ana", "d\x82j\x85", "T\x81r",
    "und",   "der",     "la",        "el",      "des",    "mit",        "nicht",     "pour",
};
const char* const kCommonPhrases[] = {
    "OK", "Cancel", "Yes", "No", "Back", "Continue", "Load game", "Save game", "Options", "Quit",
};

std::string RandomPhrase(SplitMix64& random)
{
    const size_t words = 2 + random.below(7);
    std::string phrase;
    for (size_t i = 0; i < words; ++i) {
        if (i > 0)
            phrase += ' ';
        phrase += kWords[random.below(std::size(kWords))];
    }
    if (random.below(3) == 0)
        phrase += '.';
    return phrase;
}

// About 10% empty strings, 25% repeats of common phrases, the rest phrases
// of two to eight words: about 18 bytes a string. The last string is not
// empty, and the file ends as the editor writes one, with one more NUL, so
// a load and a save give it back.
std::string GenerateImage(size_t count)
{
    SplitMix64 random(20240611);
    std::string image;
    image.reserve(count * 19);
    for (size_t i = 1; i < count; ++i) {
        const size_t kind = random.below(100);
        if (kind < 10)
            ;  // empty string
        else if (kind < 35)
            image += kCommonPhrases[random.below(std::size(kCommonPhrases))];
        else
            image += RandomPhrase(random);
        image += '\0';
    }
    image += "The end";
    image += '\0';
    image += '\0';
    return image;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int Generate(const std::string& path, size_t count)
{
    const std::string image = GenerateImage(count);
    std::ofstream(path, std::ios::binary).write(image.data(), static_cast<std::streamsize>(image.size()));
    std::printf("%zu strings, %zu bytes\n", count, image.size());
    return 0;
}

int LoadAndMaybeSave(int codePage, const std::string& path, const std::string* savePath)
{
    ghs::StringTable table;
    auto start = std::chrono::steady_clock::now();
    ghs::ReadReport report;
    ghs::LoadDatFile(table, path, codePage, report);
    std::printf("load %d: %.1f ms, %d strings\n", codePage, MillisecondsSince(start), table.stringCount());
    if (savePath) {
        start = std::chrono::steady_clock::now();
        ghs::SaveDatFile(table, *savePath, codePage);
        std::printf("save %d: %.1f ms\n", codePage, MillisecondsSince(start));
    }
    return 0;
}

int Usage()
{
    std::cerr << "usage: dat_bench generate FILE [COUNT]\n"
                 "       dat_bench load CODEPAGE FILE\n"
                 "       dat_bench convert CODEPAGE FILE OUT\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 2 && args[0] == "generate")
            return Generate(args[1], args.size() > 2 ? std::stoul(args[2]) : 1000000);
        if (args.size() == 3 && args[0] == "load")
            return LoadAndMaybeSave(std::stoi(args[1]), args[2], nullptr);
        if (args.size() == 4 && args[0] == "convert")
            return LoadAndMaybeSave(std::stoi(args[1]), args[2], &args[3]);
    } catch (const ghs::Error& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return Usage();
}
