#include "formats/settings_file.h"

#include "base/errors.h"
#include "base/file_system.h"
#include "base/text.h"
#include "formats/file_io.h"

#include <cerrno>
#include <charconv>
#include <new>
#include <optional>
#include <vector>

namespace ghs {
namespace {

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// One line of the file: [begin, end) is its text, [end, next) its line end
// ("\r\n", "\n" or nothing on a last line without one).
struct Line {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
};

std::vector<Line> splitLines(std::string_view content)
{
    std::vector<Line> lines;
    size_t pos = content.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    while (pos < content.size()) {
        size_t newline = content.find('\n', pos);
        Line line;
        line.begin = pos;
        line.next = newline == std::string_view::npos ? content.size() : newline + 1;
        line.end = newline == std::string_view::npos ? content.size() : newline;
        if (line.end > line.begin && content[line.end - 1] == '\r')
            --line.end;
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

std::optional<std::string_view> sectionNameOf(std::string_view text)
{
    text = TrimBlanks(text);
    if (!text.starts_with('['))
        return std::nullopt;
    const size_t close = text.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(text.substr(1, close - 1));
}

bool isComment(std::string_view text)
{
    text = TrimBlanks(text);
    return text.starts_with(';') || text.starts_with('#');
}

// Where a key line's value starts: right after the first '='. Values are
// taken exactly as written, blanks included ("/games/grim hollow  ").
struct KeyLine {
    std::string_view key;
    size_t valueBegin = 0;  // offset within the line
};

std::optional<KeyLine> keyLineOf(std::string_view text)
{
    if (isComment(text) || sectionNameOf(text))
        return std::nullopt;
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    KeyLine keyLine;
    keyLine.key = TrimBlanks(text.substr(0, equals));
    if (keyLine.key.empty())
        return std::nullopt;
    keyLine.valueBegin = equals + 1;
    return keyLine;
}

// The parsed view of the file needed to read or change one key.
struct KeyLocation {
    std::optional<size_t> keyLine;         // index of the key's line
    std::optional<size_t> lastSectionLine; // last non-blank line of the first matching section
};

KeyLocation locateKey(std::string_view content, const std::vector<Line>& lines, std::string_view key)
{
    KeyLocation found;
    bool inSection = false;
    bool inFirstSection = false;
    bool firstSectionSeen = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = content.substr(lines[i].begin, lines[i].end - lines[i].begin);
        if (auto name = sectionNameOf(text)) {
            inSection = equalsIgnoringAsciiCase(*name, SettingsFile::kSection);
            inFirstSection = inSection && !firstSectionSeen;
            if (inFirstSection) {
                firstSectionSeen = true;
                found.lastSectionLine = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (inFirstSection && !TrimBlanks(text).empty())
            found.lastSectionLine = i;
        auto keyLine = keyLineOf(text);
        if (keyLine && equalsIgnoringAsciiCase(keyLine->key, key) && !found.keyLine)
            found.keyLine = i;
    }
    return found;
}

std::string_view lineEndingOf(std::string_view content)
{
    const size_t newline = content.find('\n');
    if (newline != std::string_view::npos && newline > 0 && content[newline - 1] == '\r')
        return "\r\n";
    return "\n";
}

// The file's bytes; a file that does not exist reads as empty. Any other
// reason the path cannot be looked at (a name too long, a folder without
// search permission) is the read's error, not an empty file.
std::string readContent(const std::string& path)
{
    try {
        return ReadWholeFile(path);
    } catch (const FileError&) {
        if (LookAtPath(path).kind == PathKind::Missing)
            return {};
        throw;
    }
}

std::string upperCaseAscii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Every key of the settings' sections with its value, the first of a key
// that appears twice winning (as locateKey finds it).
template <typename Values>
Values valuesOf(std::string_view content)
{
    Values values;
    bool inSection = false;
    for (const Line& line : splitLines(content)) {
        const std::string_view text = content.substr(line.begin, line.end - line.begin);
        if (auto name = sectionNameOf(text)) {
            inSection = equalsIgnoringAsciiCase(*name, SettingsFile::kSection);
            continue;
        }
        if (!inSection)
            continue;
        if (auto keyLine = keyLineOf(text))
            values.emplace(upperCaseAscii(keyLine->key), text.substr(keyLine->valueBegin));
    }
    return values;
}

// Ends the text's last line when it has no line end, before a line is
// added after it. A lone CR at the very end already ended it, and reads so;
// only the LF is added, or the CR would become part of that line's value.
void endLastLine(std::string& text, std::string_view eol)
{
    if (text.empty() || text.back() == '\n')
        return;
    if (text.back() == '\r')
        text.push_back('\n');
    else
        text.append(eol);
}

std::string withKeySet(std::string_view content, std::string_view key, std::string_view value)
{
    const std::vector<Line> lines = splitLines(content);
    const KeyLocation location = locateKey(content, lines, key);
    const std::string_view eol = lineEndingOf(content);
    std::string result;
    result.reserve(content.size() + key.size() + value.size() + 16);

    if (location.keyLine) {
        const Line& line = lines[*location.keyLine];
        std::string_view text = content.substr(line.begin, line.end - line.begin);
        result.append(content.substr(0, line.begin + keyLineOf(text)->valueBegin));
        result.append(value);
        result.append(content.substr(line.end));
        return result;
    }

    const std::string keyLine = std::string(key) + "=" + std::string(value);
    if (location.lastSectionLine) {
        const Line& after = lines[*location.lastSectionLine];
        result.append(content.substr(0, after.next));
        endLastLine(result, eol);
        result.append(keyLine).append(eol);
        result.append(content.substr(after.next));
        return result;
    }

    result.append(content);
    endLastLine(result, eol);
    if (!lines.empty())
        result.append(eol);
    result.append("[").append(SettingsFile::kSection).append("]").append(eol);
    result.append(keyLine).append(eol);
    return result;
}

std::optional<int> parseInteger(std::string_view text)
{
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {}

const SettingsFile::Values& SettingsFile::values() const
{
    if (values_)
        return *values_;
    // An unreadable file (no permission, a FIFO, a device, more than the
    // memory left can hold) gives every key its default, like a missing one:
    // the settings only tune the start-up and must never prevent it.
    try {
        values_ = valuesOf<Values>(readContent(path_));
    } catch (const FileError&) {
        values_.emplace();
    } catch (const std::bad_alloc&) {
        values_.emplace();
    }
    return *values_;
}

void SettingsFile::remember(std::string_view key, std::string_view value)
{
    try {
        (*values_)[upperCaseAscii(key)] = value;
    } catch (const std::bad_alloc&) {
        // The file holds the value; only this copy of it is out of date.
        values_.reset();
    }
}

std::string SettingsFile::readString(std::string_view key, std::string_view defaultValue) const
{
    const Values& known = values();
    const auto found = known.find(upperCaseAscii(key));
    if (found != known.end() && !found->second.empty())
        return found->second;
    return std::string(defaultValue);
}

int SettingsFile::readInteger(std::string_view key, int defaultValue) const
{
    const std::string text = readString(key, "");
    return parseInteger(text).value_or(defaultValue);
}

bool SettingsFile::readBool(std::string_view key, bool defaultValue) const
{
    const std::string text = readString(key, "");
    if (text.empty())
        return defaultValue;
    return text.front() == '1';
}

void SettingsFile::writeString(std::string_view key, std::string_view value)
{
    // A line break inside a value would end its line and turn the rest into
    // lines of their own; such a value cannot be stored in an INI file.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        throw FileError(Message(
            GHS_TRANSLATE_NOOP("Core", "Unable to write \"%1\" to file \"%2\": the value holds a line break"),
            {std::string(key), path_}));
    const Values& known = values();
    const auto found = known.find(upperCaseAscii(key));
    if (found != known.end() && found->second == value)
        return;
    // The file as it is now, so that what another program wrote meanwhile
    // stays. Reading back fails for an existing file we may not read:
    // writing then would replace every other key with nothing.
    try {
        const std::string content = readContent(path_);
        WriteFileAtomically(path_, withKeySet(content, key, value));
    } catch (const std::bad_alloc&) {
        ThrowNotEnoughMemoryToRead(path_);
    }
    remember(key, value);
}

void SettingsFile::writeInteger(std::string_view key, int value)
{
    writeString(key, std::to_string(value));
}

void SettingsFile::writeBool(std::string_view key, bool value)
{
    writeString(key, value ? "1" : "0");
}

GridFontSettings ReadGridFont(const SettingsFile& settings)
{
    GridFontSettings font;
    font.name = settings.readString(kFontKey, kDefaultFontName);
    font.size = settings.readInteger(kFontSizeKey, kDefaultFontSize);
    font.colour = settings.readInteger(kFontColourKey, kDefaultFontColour);
    font.italic = settings.readBool(kItalicKey, kDefaultFontStyle);
    font.strikeThrough = settings.readBool(kStrikeThroughKey, kDefaultFontStyle);
    font.underline = settings.readBool(kUnderlineKey, kDefaultFontStyle);
    font.bold = settings.readBool(kBoldKey, kDefaultFontStyle);
    return font;
}

void WriteGridFont(SettingsFile& settings, const GridFontSettings& font)
{
    settings.writeString(kFontKey, font.name);
    settings.writeInteger(kFontSizeKey, font.size);
    settings.writeInteger(kFontColourKey, font.colour);
    settings.writeBool(kItalicKey, font.italic);
    settings.writeBool(kStrikeThroughKey, font.strikeThrough);
    settings.writeBool(kUnderlineKey, font.underline);
    settings.writeBool(kBoldKey, font.bold);
}

}  // namespace ghs
