// Settings file: any content reads without failing, and writing one key
// changes that key alone.
#include "formats/file_io.h"
#include "formats/settings_file.h"
#include "fuzz_check.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const char* const kKeys[] = {"Language", "Directory", "Font", "FontSize", "FontColour",
                             "Italic", "StrikeThrough", "Underline", "Bold"};

std::string settingsPath()
{
    static const std::string path = [] {
        char dir[] = "/tmp/ghs-fuzz-settings-XXXXXX";
        if (!mkdtemp(dir))
            std::abort();
        return std::string(dir) + "/GHStrings.ini";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string path = settingsPath();
    ghs::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes), size));
    ghs::SettingsFile settings(path);
    std::string before[std::size(kKeys)];
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        before[i] = settings.readString(kKeys[i], "\x01none");
        (void)settings.readInteger(kKeys[i], 9);
        (void)settings.readBool(kKeys[i], false);
    }
    settings.writeString("Font", "Fuzz Sans");
    FUZZ_CHECK(settings.readString("Font", "") == "Fuzz Sans");
    for (size_t i = 0; i < std::size(kKeys); ++i)
        if (std::string_view(kKeys[i]) != "Font")
            FUZZ_CHECK(settings.readString(kKeys[i], "\x01none") == before[i]);
    return 0;
}
