/*
 * Finds the strings of a table that a code page does not write faithfully and words the result for
 * messages. Either a plain loop over the rows or the encoding pass of a save feeds an
 * UnfaithfulStringScan, which gathers the count and the first few strings. The resulting
 * UnfaithfulStrings is a plain value that the message functions turn into text, from the bare
 * count up to a line that opens with the target file.
 */
#include "checks/unwritable_strings.h"

#include "checks/translation_checks.h"
#include "encoding/faithful_text.h"
#include "encoding/string_converter.h"
#include "formats/dat_file.h"
#include "formats/file_io.h"

namespace ghs {
namespace {

struct GlyphSetName {
    int codePage;
    const char* name;
};
constexpr GlyphSetName kGlyphSetNames[] = {
    {-1, GHS_TRANSLATE_NOOP("Core", "the game's Cyrillic glyphs")},
    {852, GHS_TRANSLATE_NOOP("Core", "the game's Central European glyphs")},
    {949, GHS_TRANSLATE_NOOP("Core", "the game's Korean glyphs")},
};

// A message lists this many characters of the first string at most.
constexpr size_t kCharactersShown = 8;

// The English name of the game's glyph set that `codePage` stands for, or
// nullptr for an ordinary code page.
const char* glyphSetNameOf(int codePage)
{
    for (const GlyphSetName& glyphs : kGlyphSetNames)
        if (glyphs.codePage == codePage)
            return glyphs.name;
    return nullptr;
}

// "code page 850 cannot write 3 strings faithfully; the first is string 17"
Message countedStrings(const UnfaithfulStrings& found)
{
    const Message codePage = CodePageName(found.codePage);
    const std::string count = std::to_string(found.count);
    // A scan with a limit of 0 counts strings but lists none, so there may be no first string to
    // name even though count is above 0.
    if (found.first.empty())
        return found.count == 1
                   ? Message(GHS_TRANSLATE_NOOP("Core", "code page %1 cannot write 1 string faithfully"), {codePage})
                   //: %1 a code page, %2 how many strings.
                   : Message(GHS_TRANSLATE_NOOP("Core", "code page %1 cannot write %2 strings faithfully"),
                             {codePage, count});
    const std::string first = std::to_string(found.first.front().stringNumber);
    if (found.count == 1)
        //: %1 a code page, %2 the string's number.
        return Message(GHS_TRANSLATE_NOOP("Core", "code page %1 cannot write 1 string faithfully: string %2"),
                       {codePage, first});
    //: %1 a code page, %2 how many strings, %3 the first one's number.
    return Message(GHS_TRANSLATE_NOOP("Core", "code page %1 cannot write %2 strings faithfully; the first is string %3"),
                   {codePage, count, first});
}

}  // namespace

UnfaithfulStringScan::UnfaithfulStringScan(int codePage, size_t limit) : shown_(codePage), limit_(limit)
{
    found_.codePage = codePage;
}

void UnfaithfulStringScan::visit(const StringTable& table, int row, std::string_view text, bool comesBack)
{
    // Only the number and the text are filled in: the verdict is about the text alone, so no
    // source is paired with it. Marks left unknown make ShownText work the answer out itself.
    RowToCheck checked;
    checked.stringNumber = row - 1;
    checked.text = text;
    // The encoder's proof, and a text read under this code page and
    // unchanged since, spare asking about the texts they prove.
    if (comesBack || table.knownFaithfulUnder(row, shown_.codePage()))
        checked.textFaithful = 1;
    if (!IsUnwritableRow(shown_, checked))
        return;
    // The old count is compared before it grows: with a limit of 1 the first unfaithful string
    // sees 0 < 1 and is listed, the second sees 1 < 1 and is only counted. The lost characters are
    // worked out just for listed strings.
    if (found_.count++ < limit_)
        found_.first.push_back({row - 1, shown_.faithfulCheck().lostCharacters(text)});
}

UnfaithfulStrings FindUnfaithfulStrings(const StringTable& table, int codePage, size_t limit)
{
    UnfaithfulStringScan scan(codePage, limit);
    // Row 0 holds no string, so the walk starts at row 1. Nothing is encoded here, so there is no
    // proof to pass on and comesBack is false.
    for (int row = 1; row < table.rowCount(); ++row)
        scan.visit(table, row, table.text(row), false);
    return scan.found();
}

UnfaithfulStrings SaveDatFileChecked(const StringTable& table, const std::string& path, int codePage, bool writeLossy,
                                     size_t limit)
{
    UnfaithfulStringScan scan(codePage, limit);
    // The whole image is built in memory first, and the callback fills the scan along the way. The
    // verdict is therefore complete before the file at `path` is touched.
    const ByteBuffer image = BuildDatImage(table, codePage, [&](int row, std::string_view text, bool comesBack) {
        scan.visit(table, row, text, comesBack);
    });
    // With unfaithful strings and no writeLossy, nothing is written and no exception tells of it:
    // the caller learns it from a result that is not empty.
    if (scan.found().empty() || writeLossy)
        WriteFileAtomically(path, {image.data(), image.size()});
    return scan.found();
}

Message ShownCharacters(const std::vector<std::string>& characters)
{
    std::vector<Message> shown;
    for (size_t i = 0; i < characters.size() && i < kCharactersShown; ++i)
        shown.push_back(ShownCharacterName(characters[i]));
    // Eight characters are shown as they are; nine give the first eight and then "...".
    if (characters.size() > kCharactersShown)
        shown.push_back(std::string("..."));
    return Message::List(std::move(shown));
}

Message CodePageName(int codePage)
{
    // Code page 852 becomes "852 (the game's Central European glyphs)", while 850, which is not in
    // the table, stays "850".
    if (const char* glyphs = glyphSetNameOf(codePage))
        //: %1 is a code page number, %2 the game's glyph set it stands for.
        return Message(GHS_TRANSLATE_NOOP("Core", "%1 (%2)"), {std::to_string(codePage), Message(glyphs)});
    return Message(std::to_string(codePage));
}

std::vector<LostCharacter> ExplainLostCharacters(const FaithfulTextCheck& check, std::string_view text)
{
    std::vector<LostCharacter> explained;
    if (check.isFaithful(text))
        return explained;
    const StringConverter converter(check.codePage());
    for (std::string& character : check.lostCharacters(text)) {
        std::string comesBack;
        // A NUL skips the round trip and leaves comesBack empty. The round trip must come before
        // the push_back below, which moves the character away.
        if (character.find('\0') == std::string::npos)
            comesBack = converter.decode(converter.encode(character));
        explained.push_back({std::move(character), std::move(comesBack)});
    }
    return explained;
}

Message DescribeUnfaithfulStrings(const UnfaithfulStrings& found)
{
    if (found.empty())
        return Message(std::string());
    const Message counted = countedStrings(found);
    // The count stands alone when no string was listed, or when the listed one names no single
    // lost character; otherwise the message would end in a colon with nothing after it.
    if (found.first.empty() || found.first.front().characters.empty())
        return counted;
    return Message(GHS_TRANSLATE_NOOP("Core", "%1: %2"), {counted, ShownCharacters(found.first.front().characters)});
}

Message UnfaithfulStringsMessage(const std::string& target, const UnfaithfulStrings& found)
{
    if (found.empty())
        return Message(std::string());
    return Message(GHS_TRANSLATE_NOOP("Core", "%1: %2"), {target, DescribeUnfaithfulStrings(found)});
}

}  // namespace ghs
