/*
 * Turns the quoted messages of a level script into a string table. ImportFromScript hands the
 * file's bytes to ParseScriptImage, which decodes them and takes each line through
 * StripControlAndSpace, ScriptTextCommandOf and ExtractQuotedText before it appends a row. The new
 * table is built apart from the caller's and swapped in at the end, so an exception on the way
 * leaves the old one as it was.
 */
#include "script/script_import.h"

#include "encoding/codepage.h"
#include "formats/file_io.h"
#include "formats/line_reader.h"
#include "encoding/string_converter.h"

namespace ghs {
namespace {

constexpr char kQuote = '"';

bool isControlOrSpace(char c)
{
    // Where char is signed, a byte from 0x80 up is negative, and without the cast it would pass
    // for a control character and be stripped.
    return static_cast<unsigned char>(c) <= 0x20;
}

}  // namespace

std::string_view StripControlAndSpace(std::string_view line)
{
    while (!line.empty() && isControlOrSpace(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isControlOrSpace(line.back()))
        line.remove_suffix(1);
    return line;
}

std::string_view ScriptTextCommandOf(std::string_view strippedLine)
{
    for (std::string_view command : ScriptTextCommands)
        if (strippedLine.starts_with(command))
            return command;
    return {};
}

std::string ExtractQuotedText(std::string_view line)
{
    const size_t open = line.find(kQuote);
    if (open == std::string_view::npos)
        return {};
    // A quote in the last byte makes open + 1 equal to the size, which substr still accepts,
    // giving an empty view.
    const std::string_view rest = line.substr(open + 1);
    // An unclosed quote takes the rest of the line, never more.
    return std::string(rest.substr(0, rest.find(kQuote)));
}

StringTable ParseScriptImage(std::string bytes, int codePage, const StringTable& captionFrom)
{
    RequireSupportedCodePage(codePage);
    const DecodedText script = DecodeTextBytes(std::move(bytes));
    StringTable fresh;
    fresh.setCell(1, 0, captionFrom.cell(1, 0));
    // String 0 stays empty: the game numbers a level's messages from 1.
    fresh.appendRow({});
    LineReader lines(script.text);
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view stripped = StripControlAndSpace(line);
        if (ScriptTextCommandOf(stripped).empty())
            continue;
        const std::string message = ExtractQuotedText(stripped);
        if (message.empty())
            continue;
        // A UTF-16 script is UTF-8 by now; decoding it again under a game
        // code page would garble it.
        fresh.appendRow(script.wasUtf16() ? message : DecodeString(codePage, message));
    }
    fresh.RefreshIndices();
    return fresh;
}

void ImportFromScript(StringTable& table, const std::string& path, int codePage)
{
    RequireSupportedCodePage(codePage);
    // The caption is read from the old table here, so the swap has to wait until parsing has
    // succeeded.
    StringTable fresh =
        ReadingWithinLimits(path, [&] { return ParseScriptImage(ReadWholeFile(path), codePage, table); });
    table.swap(fresh);
}

}  // namespace ghs
