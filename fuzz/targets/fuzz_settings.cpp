// Settings file: any content reads without failing; writing any value of
// any of the program's keys stores exactly that value, leaves the other
// keys reading as before, and keeps every other line of the file, other
// sections and comments included, byte for byte and in order.
#include "base/errors.h"
#include "formats/file_io.h"
#include "formats/settings_file.h"
#include "fuzz_check.h"

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kKeys[] = {"Language", "Directory", "Font", "FontSize", "FontColour",
                             "Italic", "StrikeThrough", "Underline", "Bold"};

// In memory where there is a file system there: every write is flushed to
// disk, which on a disk would be most of the time.
std::string settingsPath()
{
    static const std::string path = [] {
        char shm[] = "/dev/shm/ghs-fuzz-settings-XXXXXX";
        char tmp[] = "/tmp/ghs-fuzz-settings-XXXXXX";
        const char* dir = mkdtemp(shm);
        if (!dir)
            dir = mkdtemp(tmp);
        if (!dir)
            std::abort();
        return std::string(dir) + "/GHStrings.ini";
    }();
    return path;
}

// The file's lines without their line ends (a last line without one gains
// one when a key is added after it).
std::vector<std::string> linesOf(std::string_view content)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        const size_t next = end == std::string_view::npos ? content.size() : end + 1;
        if (end == std::string_view::npos)
            end = content.size();
        if (end > start && content[end - 1] == '\r')
            --end;
        lines.emplace_back(content.substr(start, end - start));
        start = next;
    }
    return lines;
}

// Whether `after` is `before` with at most one line replaced and at most
// three lines (a blank line, a section header, the key) added.
bool keepsEveryOtherLine(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    if (after.size() < before.size() || after.size() > before.size() + 3)
        return false;
    size_t i = 0, j = 0, changed = 0, added = 0;
    while (i < before.size() && j < after.size()) {
        if (before[i] == after[j]) {
            ++i, ++j;
        } else if (after.size() - j > before.size() - i) {
            ++j, ++added;  // a line added here
        } else {
            ++i, ++j, ++changed;  // the key's own line
        }
    }
    added += after.size() - j;
    return i == before.size() && changed <= 1 && added <= 3 && (changed == 0 || added == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::string_view data(reinterpret_cast<const char*>(bytes), size);
    if (data.empty())
        return 0;
    // The first byte picks the key, the bytes up to the next NUL are the
    // value, the rest is the file.
    const char* key = kKeys[static_cast<unsigned char>(data.front()) % std::size(kKeys)];
    data.remove_prefix(1);
    const size_t nul = data.find('\0');
    const std::string value(data.substr(0, nul));
    const std::string_view content = nul == std::string_view::npos ? std::string_view() : data.substr(nul + 1);

    const std::string path = settingsPath();
    ghs::WriteFileAtomically(path, content);
    ghs::SettingsFile settings(path);
    std::string before[std::size(kKeys)];
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        before[i] = settings.readString(kKeys[i], "\x01none");
        (void)settings.readInteger(kKeys[i], 9);
        (void)settings.readBool(kKeys[i], false);
    }

    try {
        settings.writeString(key, value);
    } catch (const ghs::FileError&) {
        // Only a line break is refused, and nothing changes.
        FUZZ_CHECK(value.find_first_of("\r\n") != std::string::npos);
        FUZZ_CHECK(ghs::ReadWholeFile(path) == content);
        return 0;
    }
    FUZZ_CHECK(value.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(settings.readString(key, "\x01none") == (value.empty() ? "\x01none" : value));
    for (size_t i = 0; i < std::size(kKeys); ++i)
        if (std::string_view(kKeys[i]) != key)
            FUZZ_CHECK(settings.readString(kKeys[i], "\x01none") == before[i]);
    FUZZ_CHECK(keepsEveryOtherLine(linesOf(content), linesOf(ghs::ReadWholeFile(path))));
    return 0;
}
