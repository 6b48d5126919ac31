// Drives the template writer and the catalogue reader on large tables, for
// bench/pot_bench.sh.
//
//   pot_bench export IN.dat OUT.pot     loads a game strings file (code page
//                                       850) and writes its template
//   pot_bench paragraphs IN.dat OUT.txt the same strings as a text file, one
//                                       string per paragraph (for txt2po)
//   pot_bench catalogue IN.dat OUT.po   a filled-in catalogue with one entry
//                                       per string: repeated texts are made
//                                       distinct, every msgstr is filled
//   pot_bench read IN.po                reads a catalogue into a table
//
// Each prints the wall time of its steps in milliseconds.

#include "encoding/codepage.h"
#include "formats/dat_file.h"
#include "base/errors.h"
#include "formats/file_io.h"
#include "formats/po_file.h"
#include "formats/pot_file.h"
#include "table/string_table.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <iostream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kBenchCodePage = 850;

// Wall time and the process's CPU time (which other loads on a shared
// machine disturb less) since the last lap.
class Stopwatch {
public:
    std::string lap()
    {
        const auto now = std::chrono::steady_clock::now();
        const std::clock_t cpu = std::clock();
        const double wallMs = std::chrono::duration<double, std::milli>(now - wall_).count();
        const double cpuMs = 1000.0 * static_cast<double>(cpu - cpu_) / CLOCKS_PER_SEC;
        wall_ = now;
        cpu_ = cpu;
        char text[64];
        std::snprintf(text, sizeof text, "%.1f ms (CPU %.1f ms)", wallMs, cpuMs);
        return text;
    }

private:
    std::chrono::steady_clock::time_point wall_ = std::chrono::steady_clock::now();
    std::clock_t cpu_ = std::clock();
};

ghs::StringTable loadDat(const std::string& path)
{
    ghs::StringTable table;
    ghs::ReadReport report;
    if (!ghs::LoadDatFile(table, path, kBenchCodePage, report))
        throw ghs::Error("\"" + path + "\" holds no strings");
    return table;
}

int exportTemplate(const std::string& in, const std::string& out)
{
    Stopwatch watch;
    const ghs::StringTable table = loadDat(in);
    std::printf("load .dat: %s, %d strings\n", watch.lap().c_str(), table.stringCount());
    const std::string image = ghs::BuildPotImage(table, ghs::CurrentPotDate());
    std::printf("build .pot: %s, %zu bytes\n", watch.lap().c_str(), image.size());
    ghs::WriteFileAtomically(out, image);
    std::printf("write .pot: %s\n", watch.lap().c_str());
    return 0;
}

int writeParagraphs(const std::string& in, const std::string& out)
{
    const ghs::StringTable table = loadDat(in);
    std::string text;
    for (int row = 1; row < table.rowCount(); ++row) {
        if (table.text(row).empty())
            continue;  // an empty paragraph is no paragraph
        text.append(table.text(row)).append("\n\n");
    }
    ghs::WriteFileAtomically(out, text);
    return 0;
}

// Escapes a text for a catalogue string (the generated texts hold no line breaks).
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

int writeCatalogue(const std::string& in, const std::string& out)
{
    const ghs::StringTable table = loadDat(in);
    std::unordered_set<std::string> seen;
    std::string po = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                     "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (int row = 1; row < table.rowCount(); ++row) {
        std::string text(table.text(row));
        if (!seen.insert(text).second)
            text += " #" + std::to_string(row - 1);
        po += "\n#: guitext:" + std::to_string(row - 1) + "\nmsgctxt \"\"\nmsgid " + quoted(text) +
              "\nmsgstr " + quoted("fr: " + text) + "\n";
    }
    ghs::WriteFileAtomically(out, po);
    std::printf("%d entries, %zu bytes\n", table.stringCount(), po.size());
    return 0;
}

int readCatalogue(const std::string& in)
{
    Stopwatch watch;
    ghs::StringTable table;
    ghs::ReadReport report;
    const bool filled = ghs::LoadPOFile(table, in, ghs::kDefaultCodePage, report);
    std::printf("read .po: %s, %s, %d strings\n", watch.lap().c_str(), filled ? "filled" : "not filled",
                table.stringCount());
    return filled ? 0 : 1;
}

int usage()
{
    std::cerr << "usage: pot_bench export IN.dat OUT.pot\n"
                 "       pot_bench paragraphs IN.dat OUT.txt\n"
                 "       pot_bench catalogue IN.dat OUT.po\n"
                 "       pot_bench read IN.po\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "export")
            return exportTemplate(args[1], args[2]);
        if (args.size() == 3 && args[0] == "paragraphs")
            return writeParagraphs(args[1], args[2]);
        if (args.size() == 3 && args[0] == "catalogue")
            return writeCatalogue(args[1], args[2]);
        if (args.size() == 2 && args[0] == "read")
            return readCatalogue(args[1]);
    } catch (const ghs::Error& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return usage();
}
