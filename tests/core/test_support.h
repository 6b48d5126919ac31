#pragma once

// Small helpers shared by the core tests: tables from lists of strings and
// back, bytes as hexadecimal, a temporary folder that removes itself.

#include "formats/read_report.h"
#include "table/string_table.h"

#include "base/file_names.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// RunProgram, MakeFifo, RunWithLittleMemory and the rest, one form per
// platform.
#include "test_platform.h"

namespace ghs {

using Strings = std::vector<std::string>;

// The report of a read whose warnings the test does not look at.
inline ReadReport& UncheckedReport()
{
    thread_local ReadReport report;
    report = {};
    return report;
}

inline Strings textsOf(const StringTable& t)
{
    Strings out;
    for (int r = 1; r < t.rowCount(); ++r)
        out.emplace_back(t.text(r));
    return out;
}

inline StringTable tableOf(const Strings& strings)
{
    StringTable t;
    for (const std::string& s : strings)
        t.appendRow(s);
    return t;
}

// Bytes written as numbers, for those that are clearer so than escaped.
inline std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

// Bytes as spaced hexadecimal pairs ("CA 44"), for readable expectations.
inline std::string Hex(std::string_view bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

class TempDir {
public:
    TempDir() : path_(MakeTemporaryFolder("ghs-test-")) {}
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // `name` is UTF-8, as every file name in the program.
    std::string file(const std::string& name) const { return Utf8Path(path_ / NativePath(name)); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A sparse file of `bytes` NUL bytes: as large as a test needs, at no cost.
inline void MakeSparseFile(const std::string& path, int64_t bytes)
{
    std::ofstream(NativePath(path), std::ios::binary).close();
    std::filesystem::resize_file(NativePath(path), static_cast<uintmax_t>(bytes));
}

}  // namespace ghs
