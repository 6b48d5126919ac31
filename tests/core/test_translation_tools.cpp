// The translators' round trip through the tools they really use: a game
// strings file exported as a template, filled in by GNU gettext's tools
// (msginit, msgen, msgfilter, msgmerge, msgattrib, msgconv, msgcat) and by
// a Poedit-shaped catalogue or a spreadsheet's CSV, and read back. The
// gettext files are made here, by the tools, when they are installed.

#include "encoding/codepage.h"
#include "formats/csv_file.h"
#include "formats/dat_file.h"
#include "formats/file_commands.h"
#include "formats/file_io.h"
#include "formats/pot_file.h"
#include "checks/unwritable_strings.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace ghs {
namespace {

// The English strings of a small game file: an empty string, a repeat, a
// quote and a backslash, the things a template must carry.
const Strings kEnglish = {"Yes", "", "No", "Yes", "Say \"stop\"", "Quit game", "C:\\Games"};

bool haveTools(const char* tools)
{
    return std::system(("for t in " + std::string(tools) + "; do command -v $t >/dev/null || exit 1; done").c_str()) == 0;
}

int run(const std::string& command)
{
    return std::system(("(" + command + ") >/dev/null 2>&1").c_str());
}

std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

struct Loaded {
    Strings texts;
    int codePage = kDefaultCodePage;
    ReadReport report;
};

Loaded load(const std::string& path, int codePage = kDefaultCodePage)
{
    Loaded loaded;
    loaded.codePage = codePage;
    StringTable table;
    EXPECT_TRUE(LoadFile(table, loaded.codePage, path, loaded.report)) << path;
    loaded.texts = textsOf(table);
    return loaded;
}

class TranslationTools : public testing::Test {
protected:
    void SetUp() override
    {
        if (!haveTools("msginit msgen msgfilter msgmerge msgattrib msgconv msgcat"))
            GTEST_SKIP() << "GNU gettext's tools and a POSIX shell to run them are not here (as on Windows)";
        SavePOTFile(tableOf(kEnglish), templatePath(), kDefaultCodePage);
    }
    std::string templatePath() const { return dir_.file("text_eng.pot"); }
    std::string file(const std::string& name) const { return dir_.file(name); }

    // msginit writes "ru.po" (Language: ru); msgen copies each msgid into its
    // msgstr; msgfilter then "translates" with sed, as a translator would.
    std::string translatedCatalogue(const std::string& language, const std::string& sed,
                                    const std::string& from = std::string())
    {
        const std::string po = file(language + ".po");
        EXPECT_EQ(run("msginit --no-translator -l " + language + ".UTF-8 -i " +
                      quoted(from.empty() ? templatePath() : from) + " -o " + quoted(po)),
                  0);
        EXPECT_EQ(run("msgen -o " + quoted(po) + " " + quoted(po)), 0);
        EXPECT_EQ(run("msgfilter -i " + quoted(po) + " -o " + quoted(po) + " sed -e '" + sed + "'"), 0);
        return po;
    }

    TempDir dir_;
};

const std::string kRussianSed = "s/^Yes$/Да/;s/^No$/Нет/;s/^Quit game$/Выход/";
const Strings kRussian = {"Да", "", "Нет", "Да", "Say \"stop\"", "Выход", "C:\\Games"};

TEST_F(TranslationTools, MsginitCatalogueTakesTheCodePageFromItsLanguage)
{
    const Loaded ru = load(translatedCatalogue("ru", kRussianSed));
    EXPECT_EQ(ru.texts, kRussian);
    // "ru.po" holds no game language code; its Language header does.
    EXPECT_EQ(ru.codePage, -1);
    EXPECT_TRUE(ru.report.warnings.empty());
    // The English strings left in it keep only Latin letters the game draws
    // as themselves or as Cyrillic letters of the same shape: every string
    // is shown as written.
    StringTable table = tableOf(ru.texts);
    EXPECT_TRUE(FindUnfaithfulStrings(table, ru.codePage, 10).empty());
}

TEST_F(TranslationTools, MsgmergeGuessesAreReadAsUntranslated)
{
    const std::string po = translatedCatalogue("ru", kRussianSed);
    // A game patch changes "Quit game"; msgmerge guesses the old
    // translation and marks it fuzzy.
    Strings patched = kEnglish;
    patched[5] = "Quit the game";
    SavePOTFile(tableOf(patched), templatePath(), kDefaultCodePage);
    ASSERT_EQ(run("msgmerge -U --backup=none " + quoted(po) + " " + quoted(templatePath())), 0);
    ASSERT_NE(ReadWholeFile(po).find("#, fuzzy"), std::string::npos);

    Strings expected = kRussian;
    expected[5] = "Quit the game";
    EXPECT_EQ(load(po).texts, expected);
}

TEST_F(TranslationTools, MsgconvToCp949ReadsWithWindowsKoreanTable)
{
    // 갂 (81 41) lies outside the old Korean standard; "\" and "\"" must
    // stay themselves.
    const std::string po = translatedCatalogue("ko", "s/^Yes$/예/;s/^No$/갂 \\\\ \"/");
    const std::string cp949 = file("ko_cp949.po");
    ASSERT_EQ(run("msgconv -t CP949 -o " + quoted(cp949) + " " + quoted(po)), 0);
    ASSERT_NE(ReadWholeFile(cp949).find("charset=CP949"), std::string::npos);
    const Loaded ko = load(cp949);
    EXPECT_EQ(ko.texts[0], "예");
    EXPECT_EQ(ko.texts[2], "갂 \\ \"");
    EXPECT_EQ(ko.texts, load(po).texts);
    EXPECT_EQ(ko.codePage, 949);
}

TEST_F(TranslationTools, MsgattribAndMsgcatLossesAreReported)
{
    // gettext reads a reference that ends a CR LF line as a file name with
    // the CR, numbers and all, and writes it back whole; with LF line ends
    // it sees file and line, which --add-location=file then drops.
    const std::string lfTemplate = file("lf.pot");
    ASSERT_EQ(run("tr -d '\\r' < " + quoted(templatePath()) + " > " + quoted(lfTemplate)), 0);
    const std::string po = translatedCatalogue("ru", kRussianSed, lfTemplate);
    // Untranslated entries dropped (the empty text among them): their
    // strings are named by no entry.
    ASSERT_EQ(run("msgfilter -i " + quoted(po) + " -o " + quoted(po) + " sed -e 's/^Say.*//'"), 0);
    const std::string translated = file("translated.po");
    ASSERT_EQ(run("msgattrib --translated -o " + quoted(translated) + " " + quoted(po)), 0);
    const Loaded partial = load(translated);
    EXPECT_EQ(partial.texts[4], "");
    ASSERT_EQ(partial.report.warnings.size(), 1u);
    EXPECT_EQ(partial.report.warnings[0].text(), "2 strings are named by no entry and left empty: 1, 4");

    // References without numbers: the entries fill no row.
    const std::string fileOnly = file("file_only_rus.po");
    ASSERT_EQ(run("msgcat --add-location=file -o " + quoted(fileOnly) + " " + quoted(po)), 0);
    StringTable table = tableOf({"keep"});
    int codePage = kDefaultCodePage;
    ReadReport report;
    EXPECT_FALSE(LoadFile(table, codePage, fileOnly, report));
    EXPECT_EQ(textsOf(table), Strings{"keep"});
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].text().find("entries name no string number"), std::string::npos);
}

TEST_F(TranslationTools, MsgcatOfSeveralSourcesIsReadWithWarnings)
{
    const std::string lfTemplate = file("lf.pot");
    ASSERT_EQ(run("tr -d '\\r' < " + quoted(templatePath()) + " > " + quoted(lfTemplate)), 0);
    const std::string po = translatedCatalogue("ru", kRussianSed, lfTemplate);
    // The same text in a program's catalogue: msgcat joins the references
    // ("#: guitext:0 guitext:3 src/menu.c:5").
    const std::string menu = file("menu.po");
    WriteFileAtomically(menu, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                              "#: src/menu.c:5\nmsgctxt \"\"\nmsgid \"Yes\"\nmsgstr \"\u0414\u0430\"\n");
    const std::string merged = file("merged_rus.po");
    ASSERT_EQ(run("msgcat -o " + quoted(merged) + " " + quoted(po) + " " + quoted(menu)), 0);
    ASSERT_NE(ReadWholeFile(merged).find("src/menu.c:5"), std::string::npos);
    // Every number on a reference line counts: string 5 gets "Yes" first,
    // then its own entry's text, and both are told.
    const Loaded loaded = load(merged);
    EXPECT_EQ(loaded.texts, kRussian);
    ASSERT_EQ(loaded.report.warnings.size(), 2u);
    EXPECT_NE(loaded.report.warnings[0].text().find("\"src/menu.c:5\" is not a \"guitext:\" reference"),
              std::string::npos);
    EXPECT_NE(loaded.report.warnings[0].text().find("filled string 5"), std::string::npos);
    EXPECT_TRUE(loaded.report.warnings[1].text().starts_with("string 5 is named by the entry at line " +
                                                           std::to_string(loaded.report.warnings[0].line)));
}

TEST(TranslationFixtures, PoeditCatalogueKeepsTheEmptyTextEmpty)
{
    const Loaded ko = load(GHS_TEST_DATA "/po/ko.po");
    // The empty text stays empty (rows 1 and 3), the fuzzy "Quit" gives its
    // source, and "ko" in the header selects the game's Korean glyphs.
    EXPECT_EQ(ko.texts, (Strings{"예", "", "아니요", "", "Quit"}));
    EXPECT_EQ(ko.codePage, 949);
    EXPECT_TRUE(ko.report.warnings.empty());
}

TEST(TranslationFixtures, SortedSemicolonSpreadsheetLandsOnItsRows)
{
    TempDir dir;
    StringTable table;
    int codePage = kDefaultCodePage;
    ASSERT_TRUE(ConvertFile(table, codePage, GHS_TEST_DATA "/csv/text_rus_semicolons.csv", UncheckedReport()));
    EXPECT_EQ(textsOf(table), (Strings{"Привет", "", "Да; нет", "Он сказал \"стоп\""}));
    // Written under the Russian name's glyphs, and read back the same.
    const std::string dat = dir.file("text_rus.dat");
    SaveFile(table, *CodePageForFileName(dat), dat);
    EXPECT_EQ(load(dat).texts, textsOf(table));
}

}  // namespace
}  // namespace ghs
