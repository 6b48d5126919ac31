// Spell checking with the Hunspell dictionaries Debian ships (hunspell-ru,
// hunspell-fr), which ./test installs.

#include "encoding/codepage.h"
#include "encoding/shown_text.h"
#include "formats/file_io.h"
#include "spelling/misspellings.h"
#include "spelling/personal_words.h"
#include "spelling/spell_checker.h"
#include "spelling/spelling_language.h"
#include "table/string_table.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace ghs {
namespace {

std::vector<std::string> misspeltWords(const SpellChecker& checker, std::string_view text, std::string_view source,
                                       const ShownText* shown = nullptr)
{
    std::vector<std::string> words;
    for (const Misspelling& found : FindMisspellings(checker, text, source, shown))
        words.push_back(found.word);
    return words;
}

// The words of "Options" as a Russian file under -1 reads them back: O, p
// and o are the game's Cyrillic look-alikes.
const std::string kOptionsReadBack = "\u041E\u0440ti\u043Ens";

struct SpellingCase {
    const char* name;
    const char* dictionary;
    std::string text;
    std::string source;
    Strings misspelt;
    std::optional<int> codePage = std::nullopt;  // what the game shows under; none: words of the same bytes only
};

class Spelling : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(Spelling, FindsTheMisspeltWordsOnly)
{
    const SpellingCase& c = GetParam();
    const SpellChecker checker(c.dictionary, {}, "");
    // The ShownText has to outlive the call below, which gets a pointer to it, or null when the
    // case names no code page.
    const std::optional<ShownText> shown = c.codePage ? std::optional<ShownText>(*c.codePage) : std::nullopt;
    EXPECT_EQ(misspeltWords(checker, c.text, c.source, shown ? &*shown : nullptr), c.misspelt);
}

// A text that equals its source is skipped even if the blanks differ, as with Grimhollow Keep and
// its source with two blanks. Once the text differs and no code page is given, a word it shares
// with the source is checked like the others: Крепость Grimhollow reports Grimhollow.
INSTANTIATE_TEST_SUITE_P(
    Cases, Spelling,
    ::testing::Values(
        SpellingCase{"RussianMisspelt", "ru_RU", "Првиет, мир!", "", {"Првиет"}},
        SpellingCase{"RussianCorrect", "ru_RU", "Привет, мир! Загрузка уровня.", "", {}},
        SpellingCase{"FrenchMisspelt", "fr_FR", "Bonjour le mnde", "", {"mnde"}},
        SpellingCase{"FrenchCorrect", "fr_FR", "Aujourd'hui, l\u2019homme est là.", "", {}},
        // The letters of placeholders are no words: "lld", "nmae", "s".
        SpellingCase{"PlaceholdersSkipped", "ru_RU", "Осталось %lld секунд, %1$s и {nmae} {0}", "", {}},
        SpellingCase{"NumbersAndWordsWithDigitsSkipped", "fr_FR", "Niveau 25, piste mp3 et x2", "", {}},
        SpellingCase{"FileNamesSkipped", "fr_FR", "Fichier intro.wav dans data/mapz", "", {}},
        SpellingCase{"TextAsItsSourceSkipped", "ru_RU", "Grimhollow Keep", "Grimhollow  Keep", {}},
        SpellingCase{"TextUnlikeItsSourceChecked", "ru_RU", "Крепость Grimhollow", "Grimhollow Keep",
                     {"Grimhollow"}},
        // English kept in a Russian file says its source's words as the
        // game shows them, word by word too; a word the game shows
        // otherwise, or no code page to judge by, leaves it checked.
        SpellingCase{"ReadBackAsItsSourceSkipped", "ru_RU", kOptionsReadBack, "Options", {}, kRussianGlyphCodePage},
        SpellingCase{"ReadBackWordsAsTheSourcesSkipped", "ru_RU", kOptionsReadBack + ",  Grimhollow",
                     "Options, Grimhollow", {}, kRussianGlyphCodePage},
        SpellingCase{"ReadBackUnlikeItsSourceChecked", "ru_RU", kOptionsReadBack, "Option", {kOptionsReadBack},
                     kRussianGlyphCodePage},
        SpellingCase{"ReadBackWithoutCodePageChecked", "ru_RU", kOptionsReadBack, "Options", {kOptionsReadBack}},
        SpellingCase{"LookAlikesElsewhereChecked", "ru_RU", kOptionsReadBack, "Options", {kOptionsReadBack}, 850}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Spelling, PersonalWordListIsHonouredAndGrows)
{
    TempDir dir;
    const std::string list = PersonalWordListPath(dir.path().string(), "ru_RU");
    // Written before the checker is made, so that it finds the word in the list; the file does not
    // exist until then.
    AddPersonalWord(list, "Гримхоллоу");
    {
        SpellChecker checker("ru_RU", {}, list);
        EXPECT_TRUE(misspeltWords(checker, "Замок Гримхоллоу", "").empty());
        // Unknown at first, so the later true can only come from adding the word.
        EXPECT_FALSE(checker.isCorrect("Скеллиг"));
        checker.addToPersonalWords("Скеллиг");
        EXPECT_TRUE(checker.isCorrect("Скеллиг"));
        // Ignoring holds for this checker alone: the word does not reach the list, and the checker
        // made below reports it again.
        checker.ignore("Вортигерн");
        EXPECT_TRUE(checker.isCorrect("Вортигерн"));
    }
    // The list is a plain file of one word a line; ignored words stay out.
    EXPECT_EQ(ReadWholeFile(list), "Гримхоллоу\nСкеллиг\n");
    const SpellChecker again("ru_RU", {}, list);
    EXPECT_TRUE(again.isCorrect("Скеллиг"));
    EXPECT_FALSE(again.isCorrect("Вортигерн"));
}

TEST(Spelling, SuggestsAtMostEightCorrections)
{
    const SpellChecker checker("fr_FR", {}, "");
    const std::vector<std::string> suggestions = checker.suggestions("mnde");
    // The dictionary may offer fewer than the limit, so only the limit and one expected word are
    // checked. One added letter turns mnde into monde.
    EXPECT_LE(suggestions.size(), SpellChecker::kMostSuggestions);
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "monde"), suggestions.end());
}

// A word that no single edit mends is matched by n-grams: two letters
// doubled, one left out.
TEST(Spelling, WordNoEditMendsStillGetsSuggestions)
{
    const SpellChecker checker("ru_RU", {}, "");
    const std::vector<std::string> suggestions = checker.suggestions("кррабльь");
    // корабль is three edits away: take out the second р and the second ь, and put о after the к.
    // Its place in the list is not fixed.
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "корабль"), suggestions.end());
}

TEST(Spelling, MissingDictionaryNamesThePackage)
{
    try {
        // The constructor itself has to throw. FAIL runs only if it returns, and another kind of
        // exception would also fail the test, as only MissingDictionary is caught.
        SpellChecker("zz_ZZ", {}, "");
        FAIL() << "a dictionary that is nowhere loaded";
    } catch (const MissingDictionary& e) {
        EXPECT_EQ(e.dictionary(), "zz_ZZ");
    }
    // The package name is the dictionary's in lower case with a hyphen for the underscore: de_DE
    // gives hunspell-de-de.
    EXPECT_STREQ(MissingDictionary("de_DE").what(),
                 "No spelling dictionary \"de_DE\" found (install the Debian package hunspell-de-de)");
}

TEST(Spelling, DictionariesFolderIsSearched)
{
    TempDir dir;
    // Hunspell needs both files: the .aff names the encoding here, and the .dic starts with the
    // number of its words, which follow one a line.
    WriteFileAtomically(dir.file("gh_XX.aff"), "SET UTF-8\n");
    WriteFileAtomically(dir.file("gh_XX.dic"), "1\nzorblax\n");
    // The given folder is searched besides the usual places, so the made-up dictionary and the
    // installed ru_RU are both found.
    const std::vector<std::string> names = FindDictionaryNames({dir.path().string()});
    EXPECT_NE(std::find(names.begin(), names.end(), "gh_XX"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "ru_RU"), names.end());
    const SpellChecker checker("gh_XX", {dir.path().string()}, "");
    // zorblox differs in one letter and is reported, while zorblax passes because the small .dic
    // above lists it.
    EXPECT_EQ(misspeltWords(checker, "zorblax zorblox", ""), Strings{"zorblox"});
}

TEST(Spelling, WholeTablePairsStringsWithTheirSource)
{
    const SpellChecker checker("ru_RU", {}, "");
    const StringTable table = tableOf({"Првиет", "мир", "Grimhollow", "Grimhollow"});
    const StringTable source = tableOf({"Hello", "world", "Grimhollow", "Keep"});
    // Row 2 is spelt right and row 3 equals its source, so both are left out. Row 4 has the same
    // text as row 3 but faces Keep, so it is reported: the result holds rows 1 and 4.
    const std::vector<StringMisspellings> found = FindTableMisspellings(checker, table, &source, true, nullptr);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].row, 1);
    EXPECT_EQ(found[0].words.at(0).word, "Првиет");
    EXPECT_EQ(found[0].words.at(0).suggestions.at(0), "Привет");
    EXPECT_EQ(found[1].row, 4);
}

TEST(Spelling, DictionaryFromTheFile)
{
    struct Case {
        const char* path;
        const char* namedLanguage;
        std::optional<std::string> dictionary;
    };
    // A language code in the file name wins over the named language: text_ger with swe gives
    // de_DE, and swe counts only for guitext, which has no code. For jpn and cht the answer is an
    // empty name, whereas nullopt comes when neither the file name nor the argument gives a
    // language.
    for (const Case& c : {Case{"text_rus.dat", "", "ru_RU"}, Case{"dir/map00012.fre.dat", "", "fr_FR"},
                          Case{"gtext_jpn.dat", "", ""}, Case{"text_cht.po", "", ""},
                          Case{"guitext.po", "swe", "sv_SE"}, Case{"text_ger.po", "swe", "de_DE"},
                          Case{"guitext.po", "", std::nullopt}})
        EXPECT_EQ(DictionaryForFile(c.path, c.namedLanguage), c.dictionary) << c.path;
}

}  // namespace
}  // namespace ghs
