// Times the CSV reader on a large file, for comparing builds: the file is
// read into memory once, then parsed again and again; the fastest and the
// median CPU time of the parses are printed (the fastest is what a shared
// machine disturbs least).
//
//   csv_bench IN.csv [REPEATS]     (default 9 repeats)

#include "formats/csv_file.h"
#include "formats/file_io.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: csv_bench IN.csv [REPEATS]\n");
        return 2;
    }
    const std::string path = argv[1];
    const int repeats = argc > 2 ? std::max(1, std::stoi(argv[2])) : 9;
    const std::string bytes = ghs::ReadWholeFile(path);
    std::vector<double> cpuMs;
    int strings = 0;
    size_t warnings = 0;
    for (int i = 0; i < repeats; ++i) {
        ghs::ReadReport report;
        const std::clock_t start = std::clock();
        const ghs::StringTable table = ghs::ParseCsvImage(bytes, path, report);
        cpuMs.push_back(1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        strings = table.stringCount();
        warnings = report.warnings.size();
    }
    std::sort(cpuMs.begin(), cpuMs.end());
    std::printf("%s: %d strings, %zu warnings; parse CPU fastest %.1f ms, median %.1f ms (%d runs)\n", path.c_str(),
                strings, warnings, cpuMs.front(), cpuMs[cpuMs.size() / 2], repeats);
    return 0;
}
