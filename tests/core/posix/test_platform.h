#pragma once

// What the core tests do through the system, POSIX form (the build puts
// tests/core/posix or tests/core/windows on the include path).

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ghs {

// A fresh folder in the system's temporary folder, its name starting with
// `prefix`.
inline std::filesystem::path MakeTemporaryFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

// Runs `program` with `arguments`, its standard output and error going to
// the files named. Returns its exit status, or -1 when it could not start
// or did not exit by itself.
inline int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& outPath, const std::string& errPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Why a path longer than PATH_MAX cannot be tested here, or nullptr.
inline constexpr const char* kNoPathMax = nullptr;

// The reason a name with a line break in it is refused with: POSIX takes
// any byte but '/' and NUL in a name, so only the folder is missing.
inline constexpr const char* kLineBreakNameReason = "No such file or directory";

// Why FIFOs cannot be tested here, or nullptr where they can.
inline constexpr const char* kNoFifos = nullptr;

inline void MakeFifo(const std::string& path)
{
    mkfifo(path.c_str(), 0644);
}

inline void SetEnvironment(const char* name, const std::string& value)
{
    setenv(name, value.c_str(), 1);
}

// The variable that names the user's configuration folder (the program's
// folder GHStrings is made in it).
inline constexpr const char* kUserConfigVariable = "XDG_CONFIG_HOME";

// Large blocks start on a transparent huge page (2 MB).
inline constexpr size_t kLargeBlockAlignment = size_t{2} << 20;

// The separator the system puts between a folder and a name in it.
inline constexpr const char* kFolderSeparator = "/";

// Whether an installed program is told apart by its installer's
// uninstaller in its folder.
inline constexpr bool kInstallerMarksInstalledLayout = false;

inline void UnsetEnvironment(const char* name)
{
    unsetenv(name);
}

// AddressSanitizer reserves terabytes of address space for its shadow
// memory, so a limit on the address space cannot stand for little memory
// in such a build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr const char* kNoLittleMemory = "AddressSanitizer reserves the address space a limit would count";
#else
inline constexpr const char* kNoLittleMemory = nullptr;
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

}  // namespace ghs
