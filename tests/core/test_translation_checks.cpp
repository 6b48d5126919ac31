// The checks of a translation against its source: each check alone on one
// row, then the runner on whole tables (pairing by string number, the
// checks across rows, a re-check after an edit).

#include "checks/check_runner.h"
#include "checks/placeholders.h"
#include "checks/translation_checks.h"
#include "checks/translation_state.h"
#include "encoding/faithful_text.h"
#include "encoding/shown_text.h"
#include "formats/dat_file.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ghs {
namespace {

struct RowCase {
    const char* name;
    CheckKind kind;
    std::string source;
    std::string text;
    std::string message;  // empty: no problem
    int codePage = 850;
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.name;
}

class RowCheckTest : public testing::TestWithParam<RowCase> {};

TEST_P(RowCheckTest, FindsTheProblemAndSaysWhat)
{
    const RowCase& c = GetParam();
    const ShownText shown(c.codePage);
    RowToCheck row;
    row.source = c.source;
    row.text = c.text;
    row.haveSource = true;
    Message message;
    EXPECT_EQ(CheckOfKind(c.kind).check(shown, row, &message), !c.message.empty());
    EXPECT_EQ(message.text(), c.message);
    // The run without a message agrees, and so do the checks of a row in one call.
    EXPECT_EQ(CheckOfKind(c.kind).check(shown, row, nullptr), !c.message.empty());
    EXPECT_EQ(RowProblems(shown, row, BitOf(c.kind), IsUntranslatedRow(shown, row)),
              c.message.empty() ? 0 : BitOf(c.kind));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RowCheckTest,
    testing::Values(
        RowCase{"PrintfMissing", CheckKind::Placeholders, "%d coins", "coins", "\"%d\" missing"},
        RowCase{"PrintfAdded", CheckKind::Placeholders, "coins", "%s coins", "\"%s\" not in the source"},
        RowCase{"PrintfWithFlagsAndPrecision", CheckKind::Placeholders, "%5.2f%% done", "%5.2f%% fait", ""},
        RowCase{"PercentPercentIsLiteral", CheckKind::Placeholders, "100%% sure", "100% sicher", ""},
        RowCase{"LiteralPercentIsNoConversion", CheckKind::Placeholders, "50% off", "-50 %", ""},
        RowCase{"PositionalReordered", CheckKind::Placeholders, "%1$s hits %2$s", "%2$s est frapp\u00E9 par %1$s", ""},
        RowCase{"InOrderConversionsReordered", CheckKind::Placeholders, "%s: %d", "%d: %s",
                "\"%s: %d\" takes its arguments in order; the translation reorders them"},
        RowCase{"SameCountOfARepeatedOne", CheckKind::Placeholders, "%s and %s", "%s", "\"%s\" missing"},
        RowCase{"BraceIndexSwapped", CheckKind::Placeholders, "{0} of {1}", "{0} von {0}",
                "\"{1}\" missing, \"{0}\" not in the source"},
        RowCase{"BraceReorderedIsFine", CheckKind::Placeholders, "{0} of {1}", "{1}: {0}", ""},
        RowCase{"NamedBraceAndFormat", CheckKind::Placeholders, "{name} has {gold:N0}", "{gold:N0} bei {name}", ""},
        RowCase{"DoubledBraceIsLiteral", CheckKind::Placeholders, "{{0}}", "{{0}}!", ""},
        RowCase{"NoTranslationNoCheck", CheckKind::Placeholders, "%d", "", ""},
        RowCase{"CrLfAndLfAreOneBreakEach", CheckKind::LineBreaks, "a\r\nb", "a\nb", ""},
        RowCase{"LoneCrIsABreak", CheckKind::LineBreaks, "a\rb", "ab", "0 line breaks, the source has 1"},
        RowCase{"ExtraBreak", CheckKind::LineBreaks, "a\nb", "a\n\nb", "2 line breaks, the source has 1"},
        RowCase{"TrailingSpaceLost", CheckKind::Whitespace, "Name: ", "Nom :", "trailing blanks: none, the source has 1 space"},
        RowCase{"LeadingTabAdded", CheckKind::Whitespace, "x", "\tx",
                "leading blanks: 1 tab, the source has none"},
        RowCase{"SameBlanks", CheckKind::Whitespace, "  x ", "  y ", ""},
        RowCase{"EmptyIsUntranslated", CheckKind::Untranslated, "Yes", "", "empty"},
        RowCase{"SourceKeptIsUntranslated", CheckKind::Untranslated, "Yes", "Yes", "the same as the source"},
        // Read back from a Russian file, "Options" is Cyrillic look-alikes:
        // the game shows the English word, still untranslated.
        RowCase{"LookAlikesOfTheSourceAreUntranslated", CheckKind::Untranslated, "OK",
                "\u041E\u041A", "the same as the source", -1},
        RowCase{"EmptySourceNeedsNothing", CheckKind::Untranslated, "", "", ""},
        RowCase{"LookAlikesAreWritable", CheckKind::Unwritable, "", "OK \u0414\u0430", "", -1},
        RowCase{"HardSignOnTheByteOfB", CheckKind::Unwritable, "", "bonus",
                "code page -1 (the game's Cyrillic glyphs) cannot write \"b\" (the game shows \"\u042A\")", -1},
        RowCase{"NoByteForIt", CheckKind::Unwritable, "", "\u0151", "code page 850 cannot write \"\u0151\" (the game shows \"?\")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslationChecks, ListNamesSeveritiesAndSelection)
{
    EXPECT_EQ(CheckNames(), "unwritable, placeholders, line-breaks, whitespace, inconsistent, untranslated, source-changed");
    for (const TranslationCheck& check : TranslationChecks()) {
        EXPECT_EQ(CheckKindNamed(check.name), check.kind);
        const bool error = check.kind == CheckKind::Unwritable || check.kind == CheckKind::Placeholders;
        EXPECT_EQ(check.severity, error ? Severity::Error : Severity::Warning) << check.name;
    }
    EXPECT_EQ(ParseCheckNames("placeholders,line-breaks"), BitOf(CheckKind::Placeholders) | BitOf(CheckKind::LineBreaks));
    std::string unknown;
    EXPECT_EQ(ParseCheckNames("untranslated,printf", &unknown), std::nullopt);
    EXPECT_EQ(unknown, "printf");
}

// The one scan of a text for the checks says what IsPlainAscii says, and
// finds a placeholder's or a line break's first character, for texts of
// every length the scan's loads treat apart (below 4, 8 and 16 bytes, and
// longer), with the byte anywhere.
TEST(TranslationChecks, MarksTellPlainAscii)
{
    for (const size_t length : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 40}) {
        const std::string plain(length, 'a');
        EXPECT_EQ(TextMarksOf(plain), kPlainAscii) << length;
        for (size_t at = 0; at < length; ++at) {
            for (const char spoiler : {'\0', '\x80', '\xFF'}) {
                std::string text = plain;
                text[at] = spoiler;
                EXPECT_EQ(static_cast<bool>(TextMarksOf(text) & kPlainAscii), IsPlainAscii(text)) << length << " " << at;
                EXPECT_FALSE(IsPlainAscii(text));
            }
            for (const auto& [mark, sought] : {std::pair{'%', kMayHoldPlaceholder}, std::pair{'{', kMayHoldPlaceholder},
                                               std::pair{'\r', kHoldsLineBreak}, std::pair{'\n', kHoldsLineBreak}}) {
                std::string text = plain;
                text[at] = mark;
                EXPECT_EQ(TextMarksOf(text), kPlainAscii | sought) << length << " " << at << " " << mark;
            }
        }
    }
}

std::vector<std::pair<int, std::string>> problemsOf(const TranslationChecker& checker)
{
    std::vector<std::pair<int, std::string>> found;
    for (int s = 0; s < checker.stringCount(); ++s)
        for (const Problem& p : checker.describe(s))
            found.emplace_back(s, std::string(CheckOfKind(p.kind).name) + ": " + p.message.text());
    return found;
}

// Whether a string is translated, untranslated or changed is decided once,
// on the strings paired by number; under -1 an English text kept in a
// Russian file, typed or read back from the file as Cyrillic look-alikes, is
// the same as its source.
TEST(TranslationState, VerdictsOfPairedStrings)
{
    const std::string optionsReadBack = DecodeString(-1, EncodeString(-1, "Options"));
    StringTable russianFile;
    ASSERT_TRUE(ParseDatImage(russianFile, EncodeString(-1, "Options") + '\0', -1));
    ASSERT_EQ(russianFile.text(1), optionsReadBack);
    ASSERT_NE(optionsReadBack, "Options");

    struct Case {
        const char* name;
        int codePage;
        StringTable table;
        std::optional<StringTable> source, previous;
        bool needed, translated, untranslatedOrChanged;
    };
    const std::vector<Case> cases = {
        {"translated", 850, tableOf({"Oui"}), tableOf({"Yes"}), {}, true, true, false},
        {"same as source", 850, tableOf({"Yes"}), tableOf({"Yes"}), {}, true, false, true},
        {"empty", 850, tableOf({""}), tableOf({"Yes"}), {}, true, false, true},
        {"beyond the table", 850, StringTable(), tableOf({"Yes"}), {}, true, false, true},
        {"empty source", 850, tableOf({"x"}), tableOf({""}), {}, false, false, false},
        {"no source", 850, tableOf({"Yes"}), {}, {}, true, true, false},
        {"no source, empty", 850, tableOf({""}), {}, {}, true, false, true},
        {"look-alikes typed", -1, tableOf({optionsReadBack}), tableOf({"Options"}), {}, true, false, true},
        {"look-alikes read", -1, russianFile, tableOf({"Options"}), {}, true, false, true},
        {"look-alikes under 850", 850, tableOf({optionsReadBack}), tableOf({"Options"}), {}, true, true, false},
        {"source changed", 850, tableOf({"Sauver"}), tableOf({"Save game"}), tableOf({"Save"}), true, true, true},
        {"new and translated", 850, tableOf({"Quitter"}), tableOf({"Quit"}), StringTable(), true, true, false},
        {"new and empty", 850, tableOf({""}), tableOf({"Quit"}), StringTable(), true, false, true},
    };
    for (const Case& c : cases) {
        const ShownText shown(c.codePage);
        const RowToCheck row = PairedRow(shown, c.table, c.source ? &*c.source : nullptr,
                                         c.previous ? &*c.previous : nullptr, 0);
        EXPECT_EQ(NeedsTranslation(row), c.needed) << c.name;
        EXPECT_EQ(IsTranslatedRow(shown, row), c.translated) << c.name;
        EXPECT_EQ(IsUntranslatedOrChanged(shown, row), c.untranslatedOrChanged) << c.name;
        // The checks mark what the verdicts say, and count it alike.
        TranslationChecker checker(c.codePage);
        checker.run(c.table, c.source ? &*c.source : nullptr, c.previous ? &*c.previous : nullptr);
        const CheckSet marked = checker.problemsOf(0);
        EXPECT_EQ((marked & (BitOf(CheckKind::Untranslated) | BitOf(CheckKind::SourceChanged))) != 0,
                  c.untranslatedOrChanged) << c.name;
        EXPECT_EQ(checker.summary().translated, c.translated ? 1 : 0) << c.name;
    }
}

// Strings pair by number: a translation shorter than its source leaves the
// rest untranslated; a previous source marks what changed, and a string the
// game added since is judged as any other: translated once it has a
// translation.
TEST(CheckRunner, PairsByStringNumberWithPreviousSource)
{
    const StringTable previous = tableOf({"Yes", "Save", "File"});
    const StringTable source = tableOf({"Yes", "Save game", "File", "", "File", "Quit"});
    const StringTable translation = tableOf({"Oui", "Sauver", "Fichier", "", "Fichier"});
    TranslationChecker checker(850);
    checker.run(translation, &source, &previous);
    ASSERT_EQ(checker.stringCount(), 6);
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "source-changed: was \"Save\", now \"Save game\""},
        {5, "untranslated: empty"},
    };
    EXPECT_EQ(problemsOf(checker), expected);
    const TranslationChecker::Summary summary = checker.summary();
    EXPECT_EQ(summary.needed, 5);
    EXPECT_EQ(summary.notNeeded, 1);
    EXPECT_EQ(summary.translated, 4);
    EXPECT_EQ(summary.errors, 0);
    EXPECT_EQ(summary.warnings, 2);
    EXPECT_EQ(checker.nextWithProblem(1, true), 5);
    EXPECT_EQ(checker.nextWithProblem(5, false), 1);
    EXPECT_EQ(checker.nextWithProblem(5, true), std::nullopt);
    EXPECT_EQ(checker.nextWithProblem(-1, true, BitOf(CheckKind::Untranslated)), 5);
    EXPECT_EQ(checker.nextWithProblem(5, false, BitOf(CheckKind::Untranslated)), std::nullopt);
}

// Texts read from a file are known to come back under the code page they
// were read with, and under no other: read under 1252, the euro sign and
// "é" are fine there, while under 850, which has no euro sign, the same
// table is judged in full; a text typed over a read one is judged in full.
TEST(CheckRunner, TextsReadFromAFileAreKnownUnderTheirCodePageOnly)
{
    StringTable translation;
    ASSERT_TRUE(ParseDatImage(translation, std::string("10 \x80\0caf\xE9\0ok\0", 13), 1252));
    ASSERT_EQ(translation.text(1), "10 \u20AC");
    // The strings found unwritable under a code page.
    const auto unwritable = [&](int codePage) {
        TranslationChecker checker(codePage, BitOf(CheckKind::Unwritable));
        checker.run(translation, nullptr, nullptr);
        std::vector<int> found;
        for (int s = 0; s < checker.stringCount(); ++s)
            if (checker.problemsOf(s))
                found.push_back(s);
        return found;
    };
    EXPECT_EQ(unwritable(1252), std::vector<int>{});
    EXPECT_EQ(unwritable(850), std::vector<int>{0});
    translation.setText(3, "\u0416");
    EXPECT_EQ(unwritable(1252), std::vector<int>{2});
}

// A table read from a file is checked as the same texts typed, under the
// code page it was read with and under others: English kept in a Russian
// file (read back as Cyrillic look-alikes), a translation that begins as its
// source does, one a letter longer or shorter, and sources that are not
// plain ASCII.
TEST(CheckRunner, TextsReadFromAFileAreCheckedAsTheSameTextsTyped)
{
    const StringTable source = tableOf({"Options", "OK", "OK", "Back", "bonus", "Caf\u00E9", "Load", "Load"});
    const StringTable fixture = tableOf({"Options", "\u041E\u041A", "OK \u0434\u0430", "Backs", "bonu",
                                         "Caf\u00E9", "\u0417\u0430\u0433\u0440\u0443\u0437\u0438\u0442\u044C", "Load"});
    for (const int readUnder : {kRussianGlyphCodePage, 850, 1252}) {
        StringTable read;
        ASSERT_TRUE(ParseDatImage(read, BuildDatImage(fixture, readUnder), readUnder));
        const StringTable typed = tableOf(textsOf(read));
        for (const int codePage : {kRussianGlyphCodePage, 850, 1252}) {
            TranslationChecker ofRead(codePage), ofTyped(codePage);
            ofRead.run(read, &source, nullptr);
            ofTyped.run(typed, &source, nullptr);
            EXPECT_EQ(problemsOf(ofRead), problemsOf(ofTyped)) << readUnder << " " << codePage;
            EXPECT_EQ(ofRead.countTranslated(read, &source, nullptr).translated,
                      ofTyped.countTranslated(typed, &source, nullptr).translated)
                << readUnder << " " << codePage;
        }
    }
    // Read under -1, the English kept and the look-alike "OK" are
    // untranslated, and so is "Caf\u00E9": -1 writes the source's "\u00E9"
    // as it wrote the file's.
    StringTable read;
    ASSERT_TRUE(ParseDatImage(read, BuildDatImage(fixture, kRussianGlyphCodePage), kRussianGlyphCodePage));
    TranslationChecker checker(kRussianGlyphCodePage, BitOf(CheckKind::Untranslated));
    checker.run(read, &source, nullptr);
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "untranslated: the same as the source"}, {1, "untranslated: the same as the source"},
        {5, "untranslated: the same as the source"}, {7, "untranslated: the same as the source"}};
    EXPECT_EQ(problemsOf(checker), expected);
}

// The same source text translated two ways marks both strings, names the
// other, and an edit that makes them agree clears both.
TEST(CheckRunner, InconsistentFollowsAnEdit)
{
    const StringTable source = tableOf({"Back", "OK", "Back", "Back", "%d gold"});
    StringTable translation = tableOf({"Retour", "OK", "Arri\u00E8re", "", "gold"});
    TranslationChecker checker(850);
    checker.run(translation, &source, nullptr);
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "inconsistent: the same source text is translated otherwise in string 2"},
        {1, "untranslated: the same as the source"},
        {2, "inconsistent: the same source text is translated otherwise in string 0"},
        {3, "untranslated: empty"},
        {4, "placeholders: \"%d\" missing"},
    };
    EXPECT_EQ(problemsOf(checker), expected);
    EXPECT_EQ(checker.worstOf(4), Severity::Error);
    EXPECT_EQ(checker.worstOf(0), Severity::Warning);

    translation.setText(3, "Retour");
    EXPECT_EQ(checker.recheck(translation, 2), (std::vector<int>{0, 2}));
    EXPECT_EQ(checker.problemsOf(0), 0);
    translation.setText(4, "Retour");
    EXPECT_EQ(checker.recheck(translation, 3), (std::vector<int>{3}));
    translation.setText(4, "Zur\u00FCck");
    EXPECT_EQ(checker.recheck(translation, 3), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(checker.problemsOf(3), BitOf(CheckKind::Inconsistent));
}

// Translations of one source text that differ in their bytes but are
// written alike show the same, in a run and in a re-check: under -1 the
// Latin look-alikes of a Russian text, under 850 two letters both written
// as "?".
TEST(CheckRunner, TranslationsWrittenAlikeAreConsistent)
{
    const struct {
        int codePage;
        Strings translations;
        std::vector<int> inconsistent;
    } kCases[] = {
        {kRussianGlyphCodePage, {"\u041E\u041A \u043C\u0438\u0440", "OK \u043C\u0438\u0440", "O\u041A \u043C\u0438\u0440"}, {}},
        {kRussianGlyphCodePage, {"\u041E\u041A", "OK", "\u041E\u041A\u043D\u043E"}, {0, 1, 2}},
        {850, {"\u0151", "\u0171", "\u0151"}, {}},
        {850, {"\u0151", "\u00E9", "\u0151"}, {0, 1, 2}},
    };
    for (const auto& c : kCases) {
        const StringTable source = tableOf({"Key", "Key", "Key"});
        StringTable translation = tableOf(c.translations);
        TranslationChecker checker(c.codePage, BitOf(CheckKind::Inconsistent));
        const auto inconsistent = [&] {
            std::vector<int> found;
            for (int s = 0; s < checker.stringCount(); ++s)
                if (checker.problemsOf(s))
                    found.push_back(s);
            return found;
        };
        checker.run(translation, &source, nullptr);
        EXPECT_EQ(inconsistent(), c.inconsistent) << c.codePage << " " << c.translations[2];
        // The first made to match the second, byte for byte, leaves the
        // verdict as it was.
        translation.setText(1, c.translations[1]);
        checker.recheck(translation, 0);
        EXPECT_EQ(inconsistent(), c.inconsistent) << c.codePage << " " << c.translations[2];
    }
}

// A table of many chunks is checked on every core: a translation that
// departs from the others of its source text at the far end marks them all
// (and none of the other groups, spread over the parts grouped apart),
// and each empty string, wherever it falls, is untranslated. A checker run
// again on other tables groups their strings afresh.
TEST(CheckRunner, LargeTablesAreJudgedWhole)
{
    // Enough strings for chunks on every core, and groups in most of the
    // parts the strings are grouped in.
    constexpr int kStrings = 60000, kGroups = 64;
    StringTable source, translation;
    int lastGroupTranslated = 0;
    for (int s = 0; s < kStrings; ++s) {
        const std::string group = std::to_string(s % kGroups);
        source.appendRow(s % 2 ? "Back " + group : "Quit " + std::to_string(s));
        translation.appendRow(s % 1000 == 1 ? "" : s % 2 ? "Retour " + group : "Quitter " + std::to_string(s));
        lastGroupTranslated += s % kGroups == (kStrings - 1) % kGroups && s % 1000 != 1;
    }
    TranslationChecker checker(850);
    checker.run(translation, &source, nullptr);
    EXPECT_EQ(checker.summary().strings[static_cast<size_t>(CheckKind::Inconsistent)], 0);
    EXPECT_EQ(checker.summary().strings[static_cast<size_t>(CheckKind::Untranslated)], kStrings / 1000);
    translation.setText(kStrings, "Arri\u00E8re");
    checker.run(translation, &source, nullptr);
    const TranslationChecker::Summary summary = checker.summary();
    EXPECT_EQ(summary.strings[static_cast<size_t>(CheckKind::Inconsistent)], lastGroupTranslated);
    EXPECT_EQ(checker.problemsOf(1), BitOf(CheckKind::Untranslated));
    EXPECT_EQ(checker.problemsOf((kStrings - 1) % kGroups), BitOf(CheckKind::Inconsistent));
    EXPECT_EQ(checker.problemsOf(3), 0);
    EXPECT_EQ(checker.problemsOf(kStrings - 2), 0);
    // A run on other tables groups afresh: in reverse order each group has
    // another first string, and the odd translation is now at the start.
    StringTable reversedSource, reversed;
    for (int row = kStrings; row >= 1; --row) {
        reversedSource.appendRow(source.text(row));
        reversed.appendRow(translation.text(row));
    }
    checker.run(reversed, &reversedSource, nullptr);
    EXPECT_EQ(checker.summary().strings, summary.strings);
    EXPECT_EQ(checker.problemsOf(0), BitOf(CheckKind::Inconsistent));
    EXPECT_EQ(checker.problemsOf(1), 0);
    // Its groups are whole: agreeing with the others clears every one.
    reversed.setText(1, "Retour " + std::to_string((kStrings - 1) % kGroups));
    EXPECT_EQ(checker.recheck(reversed, 0).size(), static_cast<size_t>(lastGroupTranslated));
    EXPECT_EQ(checker.summary().strings[static_cast<size_t>(CheckKind::Inconsistent)], 0);
}

// A checker run again keeps its grouping by source text while the source
// is the same: whatever changed between the runs, a checker run again
// finds, counts and sums up what a new one does.
TEST(CheckRunner, ARunAgainAgreesWithANewChecker)
{
    const StringTable other = tableOf({"Back", "Back", "Quit", "%d gold", "Back"});
    const std::vector<std::pair<const char*, std::function<void(StringTable&, StringTable&)>>> changes = {
        {"a translation edited", [](StringTable&, StringTable& t) { t.setText(2, "Retour"); }},
        {"a source text edited in place", [](StringTable& s, StringTable&) { s.setText(2, "%d gold"); }},
        {"a source text made another's", [](StringTable& s, StringTable&) { s.setText(4, "Back"); }},
        {"the source grew", [](StringTable& s, StringTable&) { s.appendRow("Back"); }},
        {"the translation grew past it", [](StringTable&, StringTable& t) { t.appendRow("Retour"); }},
        {"another source", [&](StringTable& s, StringTable&) { s = other; }},
        {"an equal source read again", [](StringTable& s, StringTable&) { s = tableOf({"Back", "OK", "Back", "Quit"}); }},
        {"a copy of the same", [](StringTable& s, StringTable&) { s = StringTable(s); }},
    };
    const auto summed = [](const TranslationChecker::Summary& summary) {
        std::vector<int> all(summary.strings.begin(), summary.strings.end());
        all.insert(all.end(), {summary.errors, summary.warnings, summary.needed, summary.notNeeded, summary.translated});
        return all;
    };
    for (const auto& [name, change] : changes) {
        StringTable source = tableOf({"Back", "OK", "Back", "Quit"});
        StringTable translation = tableOf({"Retour", "OK", "Arri\u00E8re", "Quitter"});
        TranslationChecker again(850);
        again.run(translation, &source, nullptr);
        change(source, translation);
        TranslationChecker fresh(850);
        EXPECT_EQ(summed(again.countTranslated(translation, &source, nullptr)),
                  summed(fresh.countTranslated(translation, &source, nullptr)))
            << name;
        again.run(translation, &source, nullptr);
        fresh.run(translation, &source, nullptr);
        EXPECT_EQ(problemsOf(again), problemsOf(fresh)) << name;
        EXPECT_EQ(summed(again.summary()), summed(fresh.summary())) << name;
    }
}

// Without a source only what needs none is checked; a selection leaves the
// other checks out.
TEST(CheckRunner, WithoutSourceAndSelected)
{
    const StringTable translation = tableOf({"ok", "", "bad \u0151"});
    TranslationChecker all(850);
    all.run(translation, nullptr, nullptr);
    EXPECT_EQ(all.problemsOf(1), BitOf(CheckKind::Untranslated));
    EXPECT_EQ(all.problemsOf(2), BitOf(CheckKind::Unwritable));
    TranslationChecker selected(850, BitOf(CheckKind::Untranslated));
    selected.run(translation, nullptr, nullptr);
    EXPECT_EQ(selected.problemsOf(2), 0);
    EXPECT_EQ(selected.summary().translated, 2);
}

// The progress counted without the checks is the one a run gives: pairing
// by string number, a previous source, no source, what the game shows.
struct CountCase {
    const char* name;
    std::vector<std::string> translation, source, previous;
    bool haveSource, havePrevious;
    int codePage, needed, notNeeded, translated;
};

void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.name;
}

class CountTranslatedTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountTranslatedTest, CountsAsARunDoes)
{
    const CountCase& c = GetParam();
    const StringTable translation = tableOf(c.translation), source = tableOf(c.source),
                      previous = tableOf(c.previous);
    const StringTable* sourceUsed = c.haveSource ? &source : nullptr;
    const StringTable* previousUsed = c.havePrevious ? &previous : nullptr;
    TranslationChecker counted(c.codePage);
    const TranslationChecker::Summary count = counted.countTranslated(translation, sourceUsed, previousUsed);
    TranslationChecker checked(c.codePage);
    checked.run(translation, sourceUsed, previousUsed);
    for (const TranslationChecker::Summary& summary : {count, checked.summary()}) {
        EXPECT_EQ(summary.needed, c.needed);
        EXPECT_EQ(summary.notNeeded, c.notNeeded);
        EXPECT_EQ(summary.translated, c.translated);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CheckRunner, CountTranslatedTest,
    testing::Values(
        CountCase{"SourceLonger", {"Oui", "", "No"}, {"Yes", "No", "No", "Quit"}, {}, true, false, 850, 4, 0, 1},
        CountCase{"EmptySourceNotNeeded", {"Oui", "x", "Non"}, {"Yes", "", "No"}, {}, true, false, 850, 2, 1, 2},
        CountCase{"NewSincePrevious", {"Oui", "", "Non"}, {"Yes", "No", "Quit"}, {"Yes"}, true, true, 850, 3, 0, 2},
        CountCase{"NoSource", {"Oui", "", "OK"}, {}, {}, false, false, 850, 3, 0, 2},
        CountCase{"ShownTheSame", {"\u041E\u041A", "\u0414\u0430"}, {"OK", "Yes"}, {}, true, false, -1, 2, 0, 1},
        CountCase{"ManyChunks", std::vector<std::string>(10000, "Oui"), std::vector<std::string>(9000, "Yes"), {},
                  true, false, 850, 9000, 1000, 9000}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ghs
