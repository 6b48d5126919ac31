// Windows: POSIX signals, the file-size limit (ulimit -f), fork() with an
// address-space limit and a closed standard output by /dev/full

// The converter (GHS_CLI, set by ctest) in the hard cases of a build
// script: ended by a signal while it writes, short of memory or under a
// file-size limit, with a standard output that cannot be written.

#include "formats/file_io.h"
#include "formats/text_file.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ghs {
namespace {

namespace fs = std::filesystem;

// How the converter is started besides its arguments.
struct Launch {
    std::optional<std::string> standardOutput;  // a file to write it to; none: a capture file
    bool closeStandardOutput = false;
    size_t addressSpaceToGrow = 0;  // 0: no limit
    rlim_t fileSizeLimit = RLIM_INFINITY;  // bytes, as ulimit -f sets it
};

// A running converter whose output and errors go to files of their own.
class Converter {
public:
    Converter(const Strings& arguments, const Launch& launch = {})
    {
        const char* cli = std::getenv("GHS_CLI");
        if (!cli) {
            ADD_FAILURE() << "GHS_CLI is not set; run the tests through ctest";
            return;
        }
        std::vector<std::string> words{cli};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const std::string out = launch.standardOutput.value_or(capture_.file("stdout"));
        const std::string err = capture_.file("stderr");
        const size_t limit = CurrentAddressSpaceBytes() + launch.addressSpaceToGrow;
        pid_ = fork();
        if (pid_ == 0) {
            // Only what is safe between fork and exec.
            dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            if (launch.closeStandardOutput)
                close(1);
            for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ})
                std::signal(signal, SIG_DFL);
            const rlimit fileSize{launch.fileSizeLimit, launch.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &fileSize);
            if (launch.addressSpaceToGrow > 0) {
                const rlimit rl{limit, limit};
                setrlimit(RLIMIT_AS, &rl);
            }
            execv(cli, argv.data());
            _exit(127);
        }
    }

    pid_t pid() const { return pid_; }

    // Waits for the end: the exit status, or minus the signal that ended it.
    int wait()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    std::string errors() const { return ReadWholeFile(capture_.file("stderr")); }
    std::string output() const { return ReadWholeFile(capture_.file("stdout")); }

private:
    TempDir capture_;
    pid_t pid_ = -1;
};

void expectOneErrorLine(const std::string& errors, const std::string& message)
{
    EXPECT_EQ(errors, "ghstrings-cli: " + message + "\n");
}

// Every command that prints on standard output.
TEST(CliFaults, CommandsFailWhenStandardOutputCannotBeWritten)
{
    TempDir dir;
    const std::string strings = dir.file("strings.txt");
    SaveTextFile(tableOf({"", "Hello"}), strings, 0);
    for (const Strings& command : {Strings{"--help"}, Strings{"--version"}, Strings{"check", strings}}) {
        Launch fullDisk;
        fullDisk.standardOutput = "/dev/full";
        Converter toFullDisk(command, fullDisk);
        EXPECT_EQ(toFullDisk.wait(), 1) << command.front();
        expectOneErrorLine(toFullDisk.errors(), "Unable to write to standard output: No space left on device");

        Launch closed;
        closed.closeStandardOutput = true;
        Converter toNothing(command, closed);
        EXPECT_EQ(toNothing.wait(), 1) << command.front();
        expectOneErrorLine(toNothing.errors(), "Unable to write to standard output: Bad file descriptor");
    }
}

// An input larger than the memory left: one line naming it and its size,
// and the output as it was.
TEST(CliFaults, InputLargerThanTheMemoryLeftIsNamedAndTheOutputKept)
{
    if (kNoLittleMemory)
        GTEST_SKIP() << kNoLittleMemory;
    TempDir dir;
    const std::string input = dir.file("text_eng.dat");
    MakeSparseFile(input, int64_t{1} << 30);
    WriteFileAtomically(dir.file("out.txt"), "old\r\n");
    Launch little;
    little.addressSpaceToGrow = size_t{384} << 20;
    Converter converter({"convert", input, dir.file("out.txt")}, little);
    EXPECT_EQ(converter.wait(), 1);
    expectOneErrorLine(converter.errors(), "Not enough memory to read file \"" + input + "\" (1073741824 bytes)");
    EXPECT_EQ(ReadWholeFile(dir.file("out.txt")), "old\r\n");
}

// An output larger than the file-size limit (ulimit -f in the shell that
// started the converter): the system's reason in one line, exit 1, the old
// output as it was and no temporary file beside it.
TEST(CliFaults, OutputPastTheFileSizeLimitIsRefusedWithTheOldOutputKept)
{
    TempDir dir;
    const std::string input = dir.file("in.txt");
    WriteFileAtomically(input, std::string(200000, 'g') + "\r\n");
    TempDir outputs;
    const std::string output = outputs.file("out.txt");
    WriteFileAtomically(output, "old\r\n");
    Launch limited;
    limited.fileSizeLimit = 64 * 1024;
    Converter converter({"convert", input, output}, limited);
    EXPECT_EQ(converter.wait(), 1);
    expectOneErrorLine(converter.errors(), "Unable to create file \"" + output + "\": File too large");
    EXPECT_EQ(ReadWholeFile(output), "old\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(outputs.path()), fs::directory_iterator()), 1);
}

// ------------------------------------------------------------------ signals

// The file the converter has open in `folder`, if any: the new output it
// is writing. A file written without a name shows as "#INODE (deleted)".
std::optional<std::string> fileOpenIn(pid_t pid, const fs::path& folder)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (!error && target.parent_path() == folder)
            return target.filename().string();
    }
    return std::nullopt;
}

class CliSignals : public testing::TestWithParam<int> {
protected:
    // One input of some 64 MB for every signal, so that the write of the
    // output takes long enough to be caught at.
    static void SetUpTestSuite()
    {
        inputs_ = new TempDir;
        const std::string line = std::string(1000, 'g') + "\r\n";
        std::string text;
        text.reserve(line.size() * 64000);
        for (int i = 0; i < 64000; ++i)
            text += line;
        WriteFileAtomically(inputs_->file("big.txt"), text);
    }
    static void TearDownTestSuite()
    {
        delete inputs_;
        inputs_ = nullptr;
    }
    static TempDir* inputs_;
};

TempDir* CliSignals::inputs_ = nullptr;

// Stops the converter while it writes into `folder` and sends it `signal`.
// For SIGKILL, which no handler sees, it waits for a moment when the new
// file has no name yet. Returns false when the converter ended first.
bool signalWhileWriting(Converter& converter, const fs::path& folder, int signal)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int namedStops = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        siginfo_t ended{};
        if (waitid(P_PID, static_cast<id_t>(converter.pid()), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
            ended.si_pid != 0)
            return false;
        const std::optional<std::string> open = fileOpenIn(converter.pid(), folder);
        if (!open) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            continue;
        }
        kill(converter.pid(), SIGSTOP);
        waitpid(converter.pid(), nullptr, WUNTRACED);
        const std::optional<std::string> stopped = fileOpenIn(converter.pid(), folder);
        const bool named = stopped && stopped->find("(deleted)") == std::string::npos;
        if (signal == SIGKILL && named && ++namedStops < 50) {
            kill(converter.pid(), SIGCONT);
            continue;
        }
        kill(converter.pid(), signal);
        kill(converter.pid(), SIGCONT);
        return true;
    }
    return false;
}

// A converter ended by a signal in the middle of writing its output leaves
// the old output byte for byte, and nothing beside it: no temporary file of
// any name. INT, TERM and HUP end it as they would have after the clean-up.
TEST_P(CliSignals, EndingTheConverterWhileItWritesLeavesTheOldOutputAlone)
{
    const int signal = GetParam();
    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
        TempDir dir;
        const fs::path out = dir.path() / "out.txt";
        WriteFileAtomically(out.string(), "old\r\n");
        Converter converter({"convert", inputs_->file("big.txt"), out.string()});
        caught = signalWhileWriting(converter, dir.path(), signal);
        const int status = converter.wait();
        if (!caught)
            continue;
        EXPECT_EQ(status, -signal) << converter.errors();
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"out.txt"});
        EXPECT_EQ(ReadWholeFile(out.string()), "old\r\n");
    }
    EXPECT_TRUE(caught) << "the converter was never caught writing";
}

INSTANTIATE_TEST_SUITE_P(Signals, CliSignals, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGKILL),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace ghs
