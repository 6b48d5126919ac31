// Output paths as a build script might give them to the converter's save:
// made of arbitrary names and of the entries of a folder that holds a file,
// a folder, a FIFO and links (to them, in a chain, dangling, in a loop).
// Whatever the path, the save either writes the whole file where the links
// lead, or fails with one line naming the path; a FIFO, a folder and a link
// are never replaced, and no temporary file is left. Everything happens in
// a folder of its own: the paths hold no "..", and every link stays inside.
#include "base/errors.h"
#include "base/paths.h"
#include "formats/csv_file.h"
#include "formats/dat_file.h"
#include "formats/file_commands.h"
#include "formats/file_io.h"
#include "formats/text_file.h"
#include "fuzz_check.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the folder holds before every save, and what each entry must still
// be afterwards.
struct Fixture {
    const char* name;
    fs::file_type type;
    const char* linkTarget;  // for a link
};

const Fixture kFixture[] = {
    {"file.dat", fs::file_type::regular, nullptr},
    {"folder", fs::file_type::directory, nullptr},
    {"fifo.txt", fs::file_type::fifo, nullptr},
    {"link.txt", fs::file_type::symlink, "file.dat"},
    {"chain.csv", fs::file_type::symlink, "link.txt"},
    {"to_fifo.dat", fs::file_type::symlink, "fifo.txt"},
    {"to_folder", fs::file_type::symlink, "folder"},
    {"dangling.dat", fs::file_type::symlink, "folder/new.dat"},
    {"loop.txt", fs::file_type::symlink, "loop.txt"},
};

const char* const kPieces[] = {"file.dat", "folder", "fifo.txt", "link.txt", "chain.csv", "to_fifo.dat",
                               "to_folder", "dangling.dat", "loop.txt", ".", "x.dat", "y.pot", "z.csv"};

const fs::path& sandbox()
{
    static const fs::path path = [] {
        char shm[] = "/dev/shm/ghs-fuzz-paths-XXXXXX";
        char tmp[] = "/tmp/ghs-fuzz-paths-XXXXXX";
        const char* dir = mkdtemp(shm);
        if (!dir)
            dir = mkdtemp(tmp);
        if (!dir)
            std::abort();
        return fs::path(dir);
    }();
    return path;
}

void layOutFixture()
{
    const fs::path& dir = sandbox();
    for (const auto& entry : fs::directory_iterator(dir))
        fs::remove_all(entry.path());
    ghs::WriteFileAtomically((dir / "file.dat").string(), std::string("old\0\0", 5));
    fs::create_directory(dir / "folder");
    mkfifo((dir / "fifo.txt").c_str(), 0644);
    for (const Fixture& f : kFixture)
        if (f.linkTarget)
            fs::create_symlink(f.linkTarget, dir / f.name);
}

// A relative path: each byte below 13 picks a piece, the bytes between are
// a name of their own (no '/', no NUL, never ".."), '/' between components.
std::string pathFrom(std::string_view data)
{
    std::vector<std::string> components;
    std::string name;
    const auto endName = [&] {
        if (!name.empty() && name != "..")
            components.push_back(name.substr(0, 255));
        name.clear();
    };
    for (char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < std::size(kPieces)) {
            endName();
            components.emplace_back(kPieces[byte]);
        } else if (c == '/') {
            endName();
        } else {
            name += c;
        }
    }
    endName();
    std::string path;
    for (const std::string& component : components)
        path += (path.empty() ? "" : "/") + component;
    return path;
}

// Every entry of the sandbox, at any depth, that is not of the fixture.
std::vector<fs::path> extraEntries()
{
    std::vector<fs::path> extra;
    for (const auto& entry : fs::recursive_directory_iterator(sandbox())) {
        const fs::path relative = entry.path().lexically_relative(sandbox());
        const bool known = std::any_of(std::begin(kFixture), std::end(kFixture),
                                       [&](const Fixture& f) { return relative == f.name; });
        if (!known)
            extra.push_back(relative);
    }
    return extra;
}

ghs::StringTable sampleTable()
{
    ghs::StringTable table;
    table.appendRow("new");
    table.appendRow("text");
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string relative = pathFrom(std::string_view(reinterpret_cast<const char*>(bytes), size));
    if (relative.empty())
        return 0;
    layOutFixture();
    const std::string path = (sandbox() / relative).string();
    const ghs::StringTable table = sampleTable();
    bool saved = false;
    try {
        ghs::SaveFile(table, 65001, path);
        saved = true;
    } catch (const ghs::Error& e) {
        const std::string message = e.what();
        FUZZ_CHECK(message.find(ghs::EscapeControlCharacters(path)) != std::string::npos);
        FUZZ_CHECK(std::none_of(message.begin(), message.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }));
    }

    // The fixture is as it was, except the file the save may have replaced.
    for (const Fixture& f : kFixture) {
        const fs::path entry = sandbox() / f.name;
        FUZZ_CHECK(fs::symlink_status(entry).type() == f.type);
        if (f.linkTarget)
            FUZZ_CHECK(fs::read_symlink(entry) == f.linkTarget);
    }
    const std::vector<fs::path> extra = extraEntries();
    for (const fs::path& entry : extra)
        FUZZ_CHECK(entry.filename().string().rfind(".ghs-", 0) != 0);
    if (!saved) {
        FUZZ_CHECK(extra.empty());
        FUZZ_CHECK(ghs::ReadWholeFile((sandbox() / "file.dat").string()) == std::string("old\0\0", 5));
        return 0;
    }
    // The whole file, where the path leads.
    const std::string written = ghs::ReadWholeFile(path);
    const std::string extension = ghs::LowerExtensionOf(path);
    if (extension == ".dat")
        FUZZ_CHECK(written == ghs::BuildDatImage(table, 65001));
    else if (extension == ".txt")
        FUZZ_CHECK(written == ghs::BuildTextImage(table));
    else if (extension == ".csv")
        FUZZ_CHECK(written == ghs::BuildCsvImage(table));
    else
        FUZZ_CHECK(written.rfind("msgid \"\"", 0) == 0);
    FUZZ_CHECK(extra.size() <= 1);
    return 0;
}
