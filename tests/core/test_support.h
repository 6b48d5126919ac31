#pragma once

// Small helpers shared by the core tests: tables from lists of strings and
// back, bytes as hexadecimal, and a temporary folder that removes itself.

#include "formats/read_report.h"
#include "table/string_table.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ghs-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace ghs
