#pragma once

// Small helpers shared by the core tests: tables from lists of strings and
// back, bytes as hexadecimal, a temporary folder that removes itself, and a
// child process with little memory.

#include "formats/read_report.h"
#include "table/string_table.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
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

// AddressSanitizer reserves terabytes of address space for its shadow
// memory, so a limit on the address space cannot stand for little memory
// in such a build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSpaceIsReserved = true;
#else
inline constexpr bool kAddressSpaceIsReserved = false;
#endif

// The address space this process spans now, from /proc/self/status.
inline size_t CurrentAddressSpaceBytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmSize:") {
            size_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    return 0;
}

// What a child process gave back: its exit status (or minus the signal that
// ended it) and the text it wrote.
struct ChildOutcome {
    int status = -1;
    std::string text;
};

// Runs `work` in a child process whose address space may grow by only
// `extraBytes`, as on a machine short of memory. `work` returns the text
// the parent gets back; the child exits 0 after it, so a crash or an
// exception escaping `work` shows as another status.
template <typename Work>
ChildOutcome RunWithLittleMemory(size_t extraBytes, Work work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const size_t limit = CurrentAddressSpaceBytes() + extraBytes;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const rlimit rl{limit, limit};
        setrlimit(RLIMIT_AS, &rl);
        const std::string text = work();
        const ssize_t written = write(fds[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(fds[1]);
    ChildOutcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        outcome.text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return outcome;
}

// A sparse file of `bytes` NUL bytes: as large as a test needs, at no cost.
inline void MakeSparseFile(const std::string& path, off_t bytes)
{
    std::ofstream(path, std::ios::binary).close();
    if (truncate(path.c_str(), bytes) != 0)
        std::abort();
}

}  // namespace ghs
