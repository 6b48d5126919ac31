/*
 * Turns plain text into table rows and back in memory, with the load and save functions adding
 * only the file access around that. Reading decodes the bytes, checks the result for UTF-8, then
 * appends one row per line; writing joins the rows from 1 on.
 */
#include "formats/text_file.h"

#include "formats/file_io.h"
#include "formats/line_reader.h"
#include "formats/utf8_check.h"

namespace ghs {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

StringTable ParseTextImage(std::string bytes, const StringTable& captionFrom)
{
    ReadReport ignored;
    return ParseTextImage(std::move(bytes), captionFrom, "the text", ignored);
}

StringTable ParseTextImage(std::string bytes, const StringTable& captionFrom, const std::string& path,
                           ReadReport& report)
{
    const DecodedText decoded = DecodeTextBytes(std::move(bytes));
    WarnIfNotUtf8(decoded, path, report);
    StringTable fresh;
    // Loading empties the cells but keeps the column's caption, which the
    // interface language may have translated.
    fresh.setCell(1, 0, captionFrom.cell(1, 0));
    // The reader works on the text held by `decoded`, so that object has to live until the loop
    // ends.
    LineReader lines(decoded.text);
    std::string_view line;
    while (lines.next(line))
        fresh.appendRow(line);
    return fresh;
}

std::string BuildTextImage(const StringTable& table)
{
    // A first pass adds up the exact size, so the image is allocated once: "ab" and "" need 4 + 2
    // = 6 bytes.
    size_t size = 0;
    for (int row = 1; row < table.rowCount(); ++row)
        size += table.text(row).size() + kLineEnd.size();
    std::string image;
    image.reserve(size);
    for (int row = 1; row < table.rowCount(); ++row) {
        image += table.text(row);
        image += kLineEnd;
    }
    return image;
}

bool LoadTextFile(StringTable& table, const std::string& path, int, ReadReport& report)
{
    // `table` still supplies the caption here, and a throw leaves it unchanged because the swap
    // comes last.
    StringTable fresh = ParseTextImage(ReadWholeFile(path), table, path, report);
    table.swap(fresh);
    return true;
}

void SaveTextFile(const StringTable& table, const std::string& path, int)
{
    WriteFileAtomically(path, BuildTextImage(table));
}

}  // namespace ghs
