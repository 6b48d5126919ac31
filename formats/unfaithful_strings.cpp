/*
 * Finds the table strings that a code page cannot carry there and back, and words the result for
 * messages. FindUnfaithfulStrings collects a total and the first few cases, which
 * DescribeUnfaithfulStrings turns into one English line and UnfaithfulStringsMessage prefixes with
 * the target. ExplainLostCharacters looks closer at a single text, showing what each lost
 * character turns into.
 */
#include "formats/unfaithful_strings.h"

#include "encoding/faithful_text.h"
#include "encoding/string_converter.h"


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

Message shownCharacters(const std::vector<std::string>& characters)
{
    std::vector<Message> shown;
    for (size_t i = 0; i < characters.size() && i < kCharactersShown; ++i)
        shown.push_back(ShownCharacterName(characters[i]));
    // Ten characters give eight names and "..."; exactly eight give no "...".
    if (characters.size() > kCharactersShown)
        shown.push_back(std::string("..."));
    return Message::List(std::move(shown));
}

}  // namespace

const char* GlyphSetNameOf(int codePage)
{
    for (const GlyphSetName& glyphs : kGlyphSetNames)
        if (glyphs.codePage == codePage)
            return glyphs.name;
    return nullptr;
}

Message ShownCharacters(const std::vector<std::string>& characters)
{
    return shownCharacters(characters);
}

Message CodePageName(int codePage)
{
    // A page without an entry in the glyph table yields nullptr and is named by its number alone:
    // 852 gets the bracketed name, 850 stays "850".
    if (const char* glyphs = GlyphSetNameOf(codePage))
        //: %1 is a code page number, %2 the game's glyph set it stands for.
        return Message(GHS_TRANSLATE_NOOP("Core", "%1 (%2)"), {std::to_string(codePage), Message(glyphs)});
    return Message(std::to_string(codePage));
}

std::string CodePageLabel(int codePage)
{
    return CodePageName(codePage).text();
}

UnfaithfulStrings FindUnfaithfulStrings(const StringTable& table, int codePage, size_t limit)
{
    const FaithfulTextCheck check(codePage);
    UnfaithfulStrings found;
    found.codePage = codePage;
    const int rows = table.rowCount();
    for (int row = 1; row < rows; ++row) {
        // A text read under this code page and unchanged since comes back.
        if (table.knownFaithfulUnder(row, codePage))
            continue;
        const std::string_view text = table.text(row);
        if (check.isFaithful(text))
            continue;
        // The count goes up for each unfaithful string, even past the limit, while the costlier
        // character list is made only for those kept. With limit 1 and three such strings, count
        // ends at 3 and `first` holds one entry.
        if (found.count++ < limit)
            found.first.push_back({row - 1, check.lostCharacters(text)});
    }
    return found;
}

std::vector<LostCharacter> ExplainLostCharacters(const FaithfulTextCheck& check, std::string_view text)
{
    std::vector<LostCharacter> explained;
    if (check.isFaithful(text))
        return explained;
    const StringConverter converter(check.codePage());
    for (std::string& character : check.lostCharacters(text)) {
        std::string comesBack;
        // A character holding a NUL skips the round trip and keeps an empty `comesBack`.
        if (character.find('\0') == std::string::npos)
            comesBack = converter.decode(converter.encode(character));
        // The character is moved out only now, after the conversion above has used it.
        explained.push_back({std::move(character), std::move(comesBack)});
    }
    return explained;
}

std::string UnfaithfulStringsMessage(const std::string& target, const UnfaithfulStrings& found)
{
    return found.empty() ? std::string() : target + ": " + DescribeUnfaithfulStrings(found);
}

std::string DescribeUnfaithfulStrings(const UnfaithfulStrings& found)
{
    if (found.empty())
        return {};
    std::string message = "code page " + CodePageLabel(found.codePage) + " cannot write ";
    message += found.count == 1 ? "1 string" : std::to_string(found.count) + " strings";
    message += " faithfully";
    // A search with limit 0 counts strings but keeps none, so the message ends here without naming
    // a first string.
    if (found.first.empty())
        return message;
    const UnfaithfulString& first = found.first.front();
    // One string reads "1 string faithfully: string 17", several read "3 strings faithfully; the
    // first is string 17".
    message += found.count == 1 ? ": string " : "; the first is string ";
    message += std::to_string(first.stringNumber);
    if (!first.characters.empty())
        message += ": " + shownCharacters(first.characters).text();
    return message;
}

}  // namespace ghs
