// Windows: read-only folders and files by POSIX modes (chmod), FIFOs and a
// full disk (/dev/full), none of which Windows has

// Every writer and reader facing a hostile file system: missing and
// read-only folders, read-only files, folders and FIFOs in the way, a full
// disk, symbolic links. A failure must name the file, leave the old file
// byte for byte as it was, leave no temporary file behind, and leave the
// table in work untouched; nothing may wait for a FIFO's other end.
#include "encoding/codepage.h"
#include "formats/csv_file.h"
#include "formats/dat_file.h"
#include "formats/file_commands.h"
#include "base/errors.h"
#include "formats/file_io.h"
#include "formats/po_catalogue.h"
#include "formats/po_file.h"
#include "formats/pot_file.h"
#include "formats/settings_file.h"
#include "formats/text_file.h"
#include "script/script_import.h"
#include "table/string_table.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ghs {
namespace {

// Root ignores file permissions; tests of permission faults drop the
// capabilities that let it, for the calling thread, and restore them after.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride()
    {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        reduced[0].effective &= ~mask;
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutPermissionOverride()
    {
        if (active_)
            syscall(SYS_capset, &header_, saved_);
    }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

StringTable sampleTable()
{
    StringTable t;
    t.setRowCount(4);
    t.setText(1, "Yes");
    t.setText(2, "Привет");
    t.setText(3, "a \"quoted\", text");
    return t;
}

struct Writer {
    const char* name;
    const char* fileName;
    std::function<void(const std::string& path)> save;
};

std::vector<Writer> writers()
{
    return {
        {"dat", "text_eng.dat", [](const std::string& p) { SaveDatFile(sampleTable(), p, 850); }},
        {"text", "strings.txt", [](const std::string& p) { SaveTextFile(sampleTable(), p, kDefaultCodePage); }},
        {"csv", "strings.csv", [](const std::string& p) { SaveCsvFile(sampleTable(), p, kDefaultCodePage); }},
        {"template", "strings.pot", [](const std::string& p) { SavePOTFile(sampleTable(), p, kDefaultCodePage); }},
        {"save", "text_rus.dat", [](const std::string& p) { SaveFile(sampleTable(), -1, p); }},
        {"settings", "GHStrings.ini",
         [](const std::string& p) { SettingsFile(p).writeString(kFontKey, "Noto Sans"); }},
    };
}

class FileFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A parameterised test's name holds a '/'.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = fs::temp_directory_path() / ("ghs-faults-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        SetInjectedWriteFailure(0);
        if (mounted_)
            umount2(mountPoint_.c_str(), MNT_DETACH);
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        for (auto& entry : fs::recursive_directory_iterator(dir_))
            if (entry.is_directory() && !entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }

    // Only the target and what the test put there: no temporary file left.
    void expectOnlyEntries(const fs::path& folder, std::vector<std::string> names)
    {
        std::vector<std::string> found;
        for (auto& entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(found, names);
    }

    template <typename F>
    void expectErrorNaming(const std::string& path, F&& action)
    {
        try {
            action();
            ADD_FAILURE() << "no error for " << path;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }

    fs::path dir_;
    fs::path mountPoint_;
    bool mounted_ = false;
};

// Every writer's faults, once as saves go on this system (through a file
// without a name) and once as on a file system that cannot make one.
enum class Temporary { Unnamed, Named };

class WriterFaults : public FileFaults, public testing::WithParamInterface<Temporary> {
protected:
    void SetUp() override
    {
        FileFaults::SetUp();
        SetNamedTemporaryFilesOnly(GetParam() == Temporary::Named);
    }
    void TearDown() override
    {
        SetNamedTemporaryFilesOnly(false);
        FileFaults::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(Temporaries, WriterFaults, testing::Values(Temporary::Unnamed, Temporary::Named),
                         [](const auto& info) { return info.param == Temporary::Unnamed ? "Unnamed" : "Named"; });

const std::string kOldBytes = "old content\r\nthat must survive\r\n";

TEST_P(WriterFaults, WritersFailIntoMissingOrReadOnlyFolders)
{
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        const std::string missing = (dir_ / "no-such-folder" / w.fileName).string();
        expectErrorNaming(missing, [&] { w.save(missing); });
        EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));

        const fs::path folder = dir_ / (std::string("ro-") + w.name);
        fs::create_directory(folder);
        const fs::path target = folder / w.fileName;
        writeFile(target, kOldBytes);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        {
            WithoutPermissionOverride asUser;
            expectErrorNaming(target.string(), [&] { w.save(target.string()); });
        }
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(readFile(target), kOldBytes);
        expectOnlyEntries(folder, {w.fileName});
    }
}

TEST_P(WriterFaults, WritersLeaveReadOnlyFilesAndFoldersInTheWayAlone)
{
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        const fs::path folder = dir_ / w.name;
        fs::create_directory(folder);
        const fs::path target = folder / w.fileName;
        writeFile(target, kOldBytes);
        fs::permissions(target, fs::perms::owner_read);
        {
            WithoutPermissionOverride asUser;
            expectErrorNaming(target.string(), [&] { w.save(target.string()); });
        }
        EXPECT_EQ(readFile(target), kOldBytes);
        expectOnlyEntries(folder, {w.fileName});

        const fs::path blocking = folder / (std::string("dir-") + w.fileName);
        fs::create_directory(blocking);
        expectErrorNaming(blocking.string(), [&] { w.save(blocking.string()); });
        EXPECT_TRUE(fs::is_directory(blocking));
        EXPECT_TRUE(fs::is_empty(blocking));
    }
}

TEST_P(WriterFaults, WritersOnAFullDiskKeepTheOldFile)
{
    // A real small file system where we may mount one; an injected failure
    // after the temporary file was written in every case.
    mountPoint_ = dir_ / "small";
    fs::create_directory(mountPoint_);
    mounted_ = mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, "size=16k") == 0;
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        if (mounted_) {
            const fs::path target = mountPoint_ / w.fileName;
            writeFile(target, kOldBytes);
            writeFile(mountPoint_ / "filler", std::string(12 * 1024, 'x'));
            // The template's header alone is small, so fill the disk to the brim.
            for (int i = 0; fs::space(mountPoint_).available > 512 && i < 64; ++i)
                writeFile(mountPoint_ / ("filler" + std::to_string(i)), std::string(512, 'y'));
            expectErrorNaming(target.string(), [&] { w.save(target.string()); });
            EXPECT_EQ(readFile(target), kOldBytes);
            for (auto& entry : fs::directory_iterator(mountPoint_))
                EXPECT_EQ(entry.path().filename().string().front() == '.', false) << entry.path();
            for (auto& entry : fs::directory_iterator(mountPoint_))
                fs::remove(entry.path());
        }

        const fs::path target = dir_ / w.fileName;
        writeFile(target, kOldBytes);
        SetInjectedWriteFailure(ENOSPC);
        expectErrorNaming(target.string(), [&] { w.save(target.string()); });
        SetInjectedWriteFailure(0);
        EXPECT_EQ(readFile(target), kOldBytes);
        fs::remove(target);
        expectOnlyEntries(dir_, {"small"});
    }
}

TEST_P(WriterFaults, WritersKeepPermissionsAndFollowSymbolicLinks)
{
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        const fs::path folder = dir_ / w.name;
        fs::create_directory(folder);
        const fs::path target = folder / w.fileName;
        writeFile(target, kOldBytes);
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        w.save(target.string());
        EXPECT_NE(readFile(target), kOldBytes);
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

        const fs::path real = folder / (std::string("real-") + w.fileName);
        const fs::path link = folder / (std::string("link-") + w.fileName);
        writeFile(real, kOldBytes);
        fs::create_symlink(real.filename(), link);
        w.save(link.string());
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(readFile(real), readFile(target));
    }
}

struct Reader {
    const char* name;
    const char* fileName;
    std::function<void(StringTable& table, const std::string& path)> load;
    bool choosesByExtension = false;  // the file commands: nothing read without one
};

std::vector<Reader> readers()
{
    return {
        {"dat", "text_eng.dat", [](StringTable& t, const std::string& p) { LoadDatFile(t, p, 850, UncheckedReport()); }},
        {"text", "strings.txt", [](StringTable& t, const std::string& p) { LoadTextFile(t, p, kDefaultCodePage, UncheckedReport()); }},
        {"csv", "strings.csv", [](StringTable& t, const std::string& p) { LoadCsvFile(t, p, kDefaultCodePage, UncheckedReport()); }},
        {"catalogue", "text_eng.po", [](StringTable& t, const std::string& p) { LoadPOFile(t, p, kDefaultCodePage, UncheckedReport()); }},
        {"script", "map00001.txt", [](StringTable& t, const std::string& p) { ImportFromScript(t, p, 850); }},
        {"open", "text_eng.dat",
         [](StringTable& t, const std::string& p) {
             int codePage = kDefaultCodePage;
             LoadFile(t, codePage, p, UncheckedReport());
         },
         true},
        {"reload", "strings.csv",
         [](StringTable& t, const std::string& p) { ReloadFile(t, kDefaultCodePage, p, UncheckedReport()); },
         true},
        {"catalogue entries", "text_eng.po",
         [](StringTable&, const std::string& p) { (void)ReadPoCatalogue(p); }},
    };
}

TEST_F(FileFaults, ReadersRefuseMissingFoldersAndUnreadableFilesWithTheTableUntouched)
{
    for (const Reader& r : readers()) {
        SCOPED_TRACE(r.name);
        StringTable table = sampleTable();
        const StringTable before = table;

        const std::string missing = (dir_ / r.fileName).string();
        expectErrorNaming(missing, [&] { r.load(table, missing); });
        EXPECT_TRUE(table == before);

        const fs::path folder = dir_ / (std::string("folder-") + r.fileName);
        fs::create_directory(folder);
        expectErrorNaming(folder.string(), [&] { r.load(table, folder.string()); });
        EXPECT_TRUE(table == before);
        // The folder named with a trailing slash (which has no extension for
        // the file commands to choose a reader by).
        if (!r.choosesByExtension) {
            expectErrorNaming(folder.string(), [&] { r.load(table, folder.string() + "/"); });
            EXPECT_TRUE(table == before);
        }

        const fs::path locked = dir_ / (std::string("locked-") + r.fileName);
        writeFile(locked, "QUICK_MESSAGE(1, \"x\")\n#: guitext:0\nmsgid \"x\"\nmsgstr \"\"\n");
        fs::permissions(locked, fs::perms::none);
        {
            WithoutPermissionOverride asUser;
            expectErrorNaming(locked.string(), [&] { r.load(table, locked.string()); });
        }
        EXPECT_TRUE(table == before);
    }
    // The settings file reads its defaults from a file it cannot read, and
    // from a folder in its place.
    const fs::path ini = dir_ / "GHStrings.ini";
    writeFile(ini, "[GHStrings]\nFontSize=20\n");
    fs::permissions(ini, fs::perms::none);
    {
        WithoutPermissionOverride asUser;
        EXPECT_EQ(SettingsFile(ini.string()).readInteger(kFontSizeKey, 9), 9);
    }
    const fs::path folder = dir_ / "folder" / "GHStrings.ini";
    fs::create_directories(folder);
    EXPECT_EQ(SettingsFile(folder.string()).readString(kFontKey, kDefaultFontName), kDefaultFontName);
}

// Runs `work` and fails the test instead of waiting when it blocks, as an
// open of a FIFO without a writer would; a writer that comes and goes then
// frees it.
template <typename Work>
void expectNoWaitOn(const fs::path& fifo, Work work)
{
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "waits on the FIFO " << fifo;
        close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    }
    done.get();
}

TEST_F(FileFaults, ReadersRefuseAFifoWithoutWaiting)
{
    for (const Reader& r : readers()) {
        SCOPED_TRACE(r.name);
        const fs::path fifo = dir_ / (std::string(r.name) + "-" + r.fileName);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        StringTable table = sampleTable();
        const StringTable before = table;
        expectNoWaitOn(fifo, [&] { expectErrorNaming(fifo.string(), [&] { r.load(table, fifo.string()); }); });
        EXPECT_TRUE(table == before);
    }
    // A settings file that is a FIFO reads as defaults and never holds up
    // the start-up.
    const fs::path ini = dir_ / "GHStrings.ini";
    ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
    expectNoWaitOn(ini, [&] { EXPECT_EQ(SettingsFile(ini.string()).readInteger(kFontSizeKey, 9), 9); });
}

TEST_P(WriterFaults, WritersNeverReplaceAFifoNorWaitForIt)
{
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        const fs::path folder = dir_ / w.name;
        fs::create_directory(folder);
        const fs::path fifo = folder / w.fileName;
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const fs::path link = folder / (std::string("link-") + w.fileName);
        fs::create_symlink(fifo.filename(), link);
        for (const fs::path& target : {fifo, link})
            expectNoWaitOn(fifo, [&] { expectErrorNaming(target.string(), [&] { w.save(target.string()); }); });
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
        EXPECT_TRUE(fs::is_symlink(link));
        expectOnlyEntries(folder, {w.fileName, link.filename().string()});
    }
}

TEST_F(FileFaults, ReadersOfFilesCutShortLoadWhatIsThere)
{
    const fs::path dat = dir_ / "text_eng.dat";
    writeFile(dat, std::string("abc\0de", 6));
    StringTable table;
    ASSERT_TRUE(LoadDatFile(table, dat.string(), 850, UncheckedReport()));
    EXPECT_EQ(table.text(2), "de");

    const fs::path text = dir_ / "cut.txt";
    writeFile(text, std::string("\xFF\xFE" "a\0b", 5));  // UTF-16 missing its last byte
    ASSERT_TRUE(LoadTextFile(table, text.string(), kDefaultCodePage, UncheckedReport()));
    EXPECT_EQ(table.text(1).substr(0, 1), "a");

    // A CSV file or a catalogue cut inside a string is refused, as msgfmt
    // refuses a catalogue ("end-of-file within string"): loading a
    // translation without its end would put a cut text into the table
    // without a word.
    const fs::path csv = dir_ / "cut.csv";
    writeFile(csv, ",Text\r\n0,\"unterminated");
    const StringTable beforeCsv = table;
    try {
        LoadCsvFile(table, csv.string(), kDefaultCodePage, UncheckedReport());
        ADD_FAILURE() << "a CSV file cut inside a string was loaded";
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to read \"" + csv.string() + "\", line 2: a quoted field opens here and never closes");
    }
    EXPECT_TRUE(table == beforeCsv);

    const fs::path po = dir_ / "text_eng.po";
    writeFile(po, "#: guitext:0\nmsgid \"Yes\"\nmsgstr \"Ou");
    StringTable kept = sampleTable();
    const StringTable before = kept;
    try {
        LoadPOFile(kept, po.string(), kDefaultCodePage, UncheckedReport());
        ADD_FAILURE() << "a catalogue cut inside a string was loaded";
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Invalid catalogue \"" + po.string() + "\", line 3: string without a closing quote");
    }
    EXPECT_TRUE(kept == before);
}

}  // namespace
}  // namespace ghs
