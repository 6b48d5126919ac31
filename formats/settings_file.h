#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ghs {

// The editor's settings: the INI file "GHStrings.ini" beside the executable,
// section "GHStrings".
//
// Reading rules: section and key names match without regard to ASCII letter
// case (blanks around them do not count); a value is the text after the
// first '=' up to the line end, exactly as written: blanks and quotes stay.
// A missing or unreadable file (anything but a regular file, or one larger
// than the memory left), a missing key, an empty value or an integer that
// does not parse gives the caller's default. Booleans are true when the
// value begins with "1".
//
// The file is read once, at the first read or write, and never held open;
// later reads answer from what was read then. A write of the value the key
// already has leaves the file alone (no new inode, no new modification
// time, a hard link to it stays one file). A write that changes a value
// reads the whole file again, changes the one key and replaces the file
// atomically, so each changed key is on disk at once and every other
// section, key, comment, line end and byte (UTF-8 or not) stays as it is on
// disk.
class SettingsFile {
public:
    static constexpr const char* kFileName = "GHStrings.ini";
    static constexpr const char* kSection = "GHStrings";

    explicit SettingsFile(std::string path);

    const std::string& path() const { return path_; }

    std::string readString(std::string_view key, std::string_view defaultValue) const;
    int readInteger(std::string_view key, int defaultValue) const;
    bool readBool(std::string_view key, bool defaultValue) const;

    // Each throws FileError naming the file when it cannot be read back or
    // replaced (a settings file that is a FIFO, or a link to a device, is
    // never replaced); the old file then stays as it was and the value is
    // not stored.
    void writeString(std::string_view key, std::string_view value);
    void writeInteger(std::string_view key, int value);
    void writeBool(std::string_view key, bool value);

private:
    // The values of the section's keys, by key in upper case, as the file
    // gave them at the first use; empty for a missing or unreadable file.
    using Values = std::map<std::string, std::string, std::less<>>;
    const Values& values() const;
    void remember(std::string_view key, std::string_view value);

    std::string path_;
    mutable std::optional<Values> values_;
};

// The keys and their defaults: the interface language, the game directory
// and the grid font's seven; then what the window remembers of its sources
// and panels. "Directory" defaults to the process's working directory at
// the moment of reading, which the caller supplies.
inline constexpr const char* kLanguageKey = "Language";
inline constexpr const char* kDefaultLanguage = "";
inline constexpr const char* kDirectoryKey = "Directory";
inline constexpr const char* kFontKey = "Font";
inline constexpr const char* kDefaultFontName = "Segoe UI";
inline constexpr const char* kFontSizeKey = "FontSize";
inline constexpr int kDefaultFontSize = 9;
inline constexpr const char* kFontColourKey = "FontColour";
inline constexpr int kDefaultFontColour = 0;  // black
inline constexpr const char* kItalicKey = "Italic";
inline constexpr const char* kStrikeThroughKey = "StrikeThrough";
inline constexpr const char* kUnderlineKey = "Underline";
inline constexpr const char* kBoldKey = "Bold";
inline constexpr bool kDefaultFontStyle = false;

// The source file last opened beside a translation, and the translation
// file it was opened for (both absolute paths): start-up offers the source
// again when it opens that file.
inline constexpr const char* kSourceFileKey = "SourceFile";
inline constexpr const char* kSourceForKey = "SourceFor";
// Which column Find searches: "Text", "Source" or "Both".
inline constexpr const char* kFindInKey = "FindIn";
// The previous source (the one the translation was made against) opened
// beside the same translation, as an absolute path.
inline constexpr const char* kPreviousSourceKey = "PreviousSource";
// Whether the window shows its Problems panel.
inline constexpr const char* kProblemsPanelKey = "ProblemsPanel";

// The grid font as the settings file stores it. The colour is the stored
// 32-bit value: red + 256 * green + 65536 * blue for an ordinary colour.
struct GridFontSettings {
    std::string name = kDefaultFontName;
    int size = kDefaultFontSize;
    int colour = kDefaultFontColour;
    bool italic = kDefaultFontStyle;
    bool strikeThrough = kDefaultFontStyle;
    bool underline = kDefaultFontStyle;
    bool bold = kDefaultFontStyle;

    friend bool operator==(const GridFontSettings&, const GridFontSettings&) = default;
};

GridFontSettings ReadGridFont(const SettingsFile& settings);

// Writes the seven font keys one by one in the order Font, FontSize,
// FontColour, Italic, StrikeThrough, Underline, Bold; a failing write throws
// and leaves the keys before it stored.
void WriteGridFont(SettingsFile& settings, const GridFontSettings& font);

}  // namespace ghs
