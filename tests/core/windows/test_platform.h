#pragma once

// What the core tests do through the system, Windows form (the build puts
// tests/core/posix or tests/core/windows on the include path).

#include "base/file_names.h"
#include "base/wide_text_windows.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ghs {

inline std::filesystem::path MakeTemporaryFolder(const std::string& prefix)
{
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (unsigned attempt = 0;; ++attempt) {
        const std::filesystem::path folder =
            base / (prefix + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64()) + "-" +
                    std::to_string(attempt));
        if (std::filesystem::create_directory(folder))
            return folder;
    }
}

namespace windows_test {

// One argument as CommandLineToArgvW reads it back.
inline std::wstring quotedArgument(const std::wstring& argument)
{
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

inline HANDLE inheritableFile(const std::string& path)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace windows_test

// Runs `program` with `arguments` (UTF-8, passed through the wide command
// line), its standard output and error going to the files named.
inline int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& outPath, const std::string& errPath)
{
    std::wstring commandLine = windows_test::quotedArgument(WideFromUtf8(program));
    for (const std::string& argument : arguments)
        commandLine += L" " + windows_test::quotedArgument(WideFromUtf8(argument));
    const HANDLE out = windows_test::inheritableFile(outPath), err = windows_test::inheritableFile(errPath);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(WideFromUtf8(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process) != 0;
    CloseHandle(out);
    CloseHandle(err);
    if (!started)
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return static_cast<int>(status);
}

// Whether the tests run under wine rather than on Windows itself.
inline bool RunningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

inline constexpr const char* kNoPathMax =
    "PATH_MAX is POSIX's; Windows limits a path to MAX_PATH unless long paths are switched on for the machine, "
    "and then says the path is not found";

// Windows refuses a name with a line break itself, in the system's words
// ("The filename, directory name, or volume label syntax is incorrect"):
// any reason will do, after the name.
inline constexpr const char* kLineBreakNameReason = "";

inline constexpr const char* kNoFifos = "Windows has no FIFOs (named pipes live in \\\\.\\pipe\\, not in folders)";

// Never reached: every test that makes a FIFO skips on Windows first.
inline void MakeFifo(const std::string&)
{
    ADD_FAILURE() << kNoFifos;
}

inline void SetEnvironment(const char* name, const std::string& value)
{
    _wputenv_s(WideFromUtf8(name).c_str(), WideFromUtf8(value).c_str());
}

// The variable that names the user's configuration folder (the program's
// folder GHStrings is made in it).
inline constexpr const char* kUserConfigVariable = "APPDATA";

// Large blocks start on VirtualAlloc's allocation granularity (64 KB);
// Windows gives huge pages only to accounts with a privilege.
inline constexpr size_t kLargeBlockAlignment = size_t{64} << 10;

// The separator the system puts between a folder and a name in it.
inline constexpr const char* kFolderSeparator = "\\";

// Whether an installed program is told apart by its installer's
// uninstaller in its folder.
inline constexpr bool kInstallerMarksInstalledLayout = true;

inline void UnsetEnvironment(const char* name)
{
    _wputenv_s(WideFromUtf8(name).c_str(), L"");
}

inline constexpr const char* kNoLittleMemory =
    "Windows has no fork() and no limit on a process's address space (RLIMIT_AS) to run with little memory";

struct ChildOutcome {
    int status = -1;
    std::string text;
};

// Never reached: every test that needs little memory skips on Windows first.
template <typename Work>
ChildOutcome RunWithLittleMemory(size_t, Work)
{
    ADD_FAILURE() << kNoLittleMemory;
    return {};
}

}  // namespace ghs
