// Runs the built converter (GHS_CLI, set by ctest) as a build script would.

#include "formats/csv_file.h"
#include "formats/dat_file.h"
#include "formats/file_io.h"
#include "formats/pot_file.h"
#include "formats/text_file.h"
#include "spelling/personal_words.h"
#include "version.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ghs {
namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the converter with `arguments`, capturing its output in files of a
// directory of its own so that the directory under test sees nothing else.
CliRun runCli(const Strings& arguments)
{
    const char* cli = std::getenv("GHS_CLI");
    if (!cli) {
        ADD_FAILURE() << "GHS_CLI is not set; run the tests through ctest";
        return {};
    }
    TempDir capture;
    const std::string outPath = capture.file("stdout"), errPath = capture.file("stderr");
    const int status = RunProgram(cli, arguments, outPath, errPath);
    if (status == -1 && !std::filesystem::exists(NativePath(outPath))) {
        ADD_FAILURE() << "cannot start " << cli;
        return {};
    }
    return {status, ReadWholeFile(outPath), ReadWholeFile(errPath)};
}

// Every file of a directory with its bytes, to show that a failed run
// changed and created nothing.
std::map<std::string, std::string> snapshot(const fs::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        files[entry.path().string()] = entry.is_regular_file() ? ReadWholeFile(entry.path().string()) : "<dir>";
    return files;
}

const Strings kRussian = {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "", "\xD0\xBC\xD0\xB8\xD1\x80"};

// Files every error case finds in its directory: inputs that read, inputs
// that do not, and outputs that must survive a failed run.
void layOutInputs(const TempDir& dir)
{
    WriteFileAtomically(dir.file("text_rus.dat"), BuildDatImage(tableOf(kRussian), -1));
    WriteFileAtomically(dir.file("notes.txt"), "a\r\nb\r\n");
    WriteFileAtomically(dir.file("empty_eng.dat"), "");
    WriteFileAtomically(dir.file("header_only.po"),
                        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n");
    WriteFileAtomically(dir.file("no_refs.po"), "msgid \"a\"\nmsgstr \"b\"\n");
    WriteFileAtomically(dir.file("map00001.txt"), "QUICK_OBJECTIVE(1,\"go\")\r\n");
    WriteFileAtomically(dir.file("map00002.txt"), "QUICK_OBJECTIVE(1,\"\x85\x40\")\r\n");
    WriteFileAtomically(dir.file("lossy.txt"), "fine\r\n\u0151\r\n");
    WriteFileAtomically(dir.file("out.txt"), "keep\r\n");
    WriteFileAtomically(dir.file("out.dat"), std::string("keep\0", 5));
    fs::create_directory(dir.path() / "folder.txt");
    if (!kNoFifos) {
        MakeFifo(dir.file("fifo.txt"));
        fs::create_symlink("fifo.txt", dir.path() / "fifo_link.dat");
    }
}

// A folder path longer than PATH_MAX, each name in it short enough.
const std::string kBeyondPathMax = [] {
    std::string path;
    for (int i = 0; i < 20; ++i)
        path += std::string(250, 'd') + "/";
    return path;
}();

struct ErrorCase {
    const char* name;
    Strings arguments;  // "@" stands for the case's directory
    int status;
    std::string reason;  // a part of the one line on standard error
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(CliErrorTest, FailsWithOneLineAndTouchesNothing)
{
    if (kNoFifos && std::string_view(GetParam().name).find("Fifo") != std::string_view::npos)
        GTEST_SKIP() << kNoFifos;
    if (kNoPathMax && std::string_view(GetParam().name).find("PathMax") != std::string_view::npos)
        GTEST_SKIP() << kNoPathMax;
    TempDir dir;
    layOutInputs(dir);
    Strings arguments;
    for (std::string argument : GetParam().arguments) {
        if (argument.starts_with("@"))
            argument = dir.file(argument.substr(1));
        arguments.push_back(argument);
    }
    const auto before = snapshot(dir.path());
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_TRUE(run.err.starts_with("ghstrings-cli: ")) << run.err;
    EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
    EXPECT_EQ(snapshot(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CliErrorTest,
    testing::Values(
        // Command lines it does not understand: status 2.
        ErrorCase{"NoArguments", {}, 2, "no command given"},
        ErrorCase{"UnknownCommand", {"transmogrify", "@notes.txt", "@out.txt"}, 2, "unknown command \"transmogrify\""},
        ErrorCase{"UnknownOption", {"convert", "--fast", "@notes.txt", "@out.txt"}, 2, "unknown option \"--fast\""},
        ErrorCase{"MissingValue", {"convert", "@notes.txt", "@out.txt", "--codepage"}, 2, "--codepage needs a code page number"},
        ErrorCase{"NonNumericValue", {"convert", "--codepage", "abc", "@notes.txt", "@out.txt"}, 2, "\"abc\" is not a code page number"},
        ErrorCase{"TrailingJunk", {"convert", "--codepage=850x", "@notes.txt", "@out.txt"}, 2, "\"850x\" is not a code page number"},
        ErrorCase{"BelowRange", {"convert", "--codepage", "-2", "@notes.txt", "@out.txt"}, 2, "(-1 to 65535)"},
        ErrorCase{"AboveRange", {"convert", "--save-codepage", "65536", "@notes.txt", "@out.txt"}, 2, "\"65536\""},
        ErrorCase{"RepeatedOption", {"convert", "--codepage", "1", "--codepage", "2", "@notes.txt", "@out.txt"}, 2, "given twice"},
        ErrorCase{"OneFileName", {"convert", "@notes.txt"}, 2, "takes two file names"},
        ErrorCase{"ThreeFileNames", {"convert", "@notes.txt", "@out.txt", "@more.txt"}, 2, "not 3"},
        ErrorCase{"SaveCodePageForScript", {"import-script", "--save-codepage", "850", "@map00001.txt", "@out.txt"}, 2, "unknown option \"--save-codepage\""},
        ErrorCase{"VersionWithArguments", {"--version", "x"}, 2, "--version takes no arguments"},
        // Files and code pages: status 1. A code page that reading or writing
        // a game file will use, and both extensions, are checked before the
        // input is read, so a missing input is not what these report.
        ErrorCase{"UnsupportedCodePage", {"convert", "--codepage", "12345", "@missing.dat", "@out.txt"}, 1, "--codepage 12345: Code page 12345 is not supported"},
        ErrorCase{"UnsupportedSaveCodePage", {"convert", "--save-codepage", "4242", "@missing.txt", "@out.dat"}, 1, "--save-codepage 4242"},
        ErrorCase{"UnsupportedCodePageForWriting", {"convert", "--codepage", "1200", "@notes.txt", "@out.dat"}, 1, "--codepage 1200: Code page 1200 is not supported"},
        ErrorCase{"Utf7CannotLiveInAGameFile", {"convert", "--save-codepage", "65000", "@notes.txt", "@out.dat"}, 1, "Code page 65000 is not supported"},
        ErrorCase{"LossyGameFile", {"convert", "@lossy.txt", "@out.dat"}, 1, "out.dat: code page 850 cannot write 1 string faithfully: string 1: \"\u0151\"; nothing written (--allow-lossy writes it anyway)"},
        // 85 40 is no character of 932: it reads as U+FFFD, which 932 cannot write.
        ErrorCase{"LossyScript", {"import-script", "--codepage", "932", "@map00002.txt", "@out.dat"}, 1, "code page 932 cannot write 1 string faithfully: string 1: \"\uFFFD\""},
        ErrorCase{"CheckWithoutFile", {"check"}, 2, "check takes one file name, FILE, not 0"},
        ErrorCase{"CheckMissingFile", {"check", "@missing_eng.dat"}, 1, "missing_eng.dat\": No such file"},
        ErrorCase{"AllowLossyTakesNoValue", {"convert", "--allow-lossy=yes", "@notes.txt", "@out.dat"}, 2, "--allow-lossy takes no value"},
        ErrorCase{"AllowLossyIsNoCheckOption", {"check", "--allow-lossy", "@notes.txt"}, 2, "check: unknown option \"--allow-lossy\""},
        ErrorCase{"DictionaryNeedsSpelling", {"check", "--dictionary", "fr_FR", "@notes.txt"}, 2, "--dictionary needs --spelling"},
        ErrorCase{"SpellingIsNoConvertOption", {"convert", "--spelling", "@notes.txt", "@out.txt"}, 2, "convert: unknown option \"--spelling\""},
        ErrorCase{"SourceIsACheckOption", {"convert", "--source", "@notes.txt", "@notes.txt", "@out.txt"}, 2, "convert: unknown option \"--source\""},
        ErrorCase{"ScriptUnsupportedCodePage", {"import-script", "--codepage", "12345", "@missing.txt", "@out.txt"}, 1, "Code page 12345"},
        ErrorCase{"UnknownInputExtension", {"convert", "@notes.xyz", "@out.txt"}, 1, "notes.xyz\": no format is read with the extension \".xyz\""},
        ErrorCase{"InputWithoutExtension", {"convert", "@notes", "@out.txt"}, 1, "the file name has no extension"},
        ErrorCase{"UnknownOutputExtension", {"convert", "@missing.txt", "@out.xyz"}, 1, "out.xyz\": no format is written with the extension \".xyz\" (extensions taken: .dat, .txt, .pot, .csv)"},
        ErrorCase{"CatalogueAsOutput", {"convert", "@notes.txt", "@out.po"}, 1, "out.po\""},
        ErrorCase{"ScriptToUnknownExtension", {"import-script", "@map00001.txt", "@out.xyz"}, 1, "out.xyz"},
        ErrorCase{"MissingInput", {"convert", "@missing.txt", "@out.txt"}, 1, "missing.txt\": No such file or directory"},
        ErrorCase{"InputIsFolder", {"convert", "@folder.txt", "@out.txt"}, 1, "folder.txt\": Is a directory"},
        ErrorCase{"MissingScript", {"import-script", "@map00003.txt", "@out.txt"}, 1, "map00003.txt"},
        ErrorCase{"EmptyGameFile", {"convert", "@empty_eng.dat", "@out.txt"}, 1, "empty_eng.dat\": it holds no strings"},
        ErrorCase{"CatalogueWithoutEntries", {"convert", "@header_only.po", "@out.txt"}, 1, "header_only.po\": it holds no strings"},
        ErrorCase{"CatalogueWithoutReferences", {"convert", "@no_refs.po", "@out.dat"}, 1, "no_refs.po\": it holds no strings to convert (1 entry names no string number"},
        ErrorCase{"OutputInMissingFolder", {"convert", "@notes.txt", "@no/such/out.txt"}, 1, "out.txt"},
        ErrorCase{"OutputIsFolder", {"convert", "@notes.txt", "@folder.txt"}, 1, "folder.txt"},
        // Neither read nor replaced, and never waited for.
        ErrorCase{"InputIsFifo", {"convert", "@fifo.txt", "@out.txt"}, 1, "fifo.txt\": it is not a regular file"},
        ErrorCase{"OutputIsFifo", {"convert", "@notes.txt", "@fifo.txt"}, 1, "fifo.txt\": it is not a regular file"},
        ErrorCase{"OutputLinksToFifo", {"convert", "@notes.txt", "@fifo_link.dat"}, 1,
                  "fifo_link.dat\": it is not a regular file"},
        // After "--" every word is a file name, "-h" included.
        ErrorCase{"DoubleDashEndsOptions", {"convert", "--", "-h", "@out.txt"}, 1, "\"-h\": the file name has no extension"},
        // A line break in a name stays on the one line, escaped.
        ErrorCase{"LineBreakInPath", {"convert", "@notes.txt", "@no\nsuch/out.txt"}, 1,
                  std::string("no\\nsuch/out.txt\": ") + kLineBreakNameReason},
        // Past PATH_MAX the system's own reason, not a guess.
        ErrorCase{"InputPathBeyondPathMax", {"convert", "@" + kBeyondPathMax + "notes.txt", "@out.txt"}, 1,
                  "notes.txt\": File name too long"},
        ErrorCase{"OutputPathBeyondPathMax", {"convert", "@notes.txt", "@" + kBeyondPathMax + "out.txt"}, 1,
                  "out.txt\": File name too long"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cli, HelpAndVersion)
{
    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("ghstrings-cli convert [--codepage N] [--save-codepage N] [--allow-lossy] INPUT OUTPUT"),
              std::string::npos);
    EXPECT_NE(help.out.find("ghstrings-cli check [--codepage N] [--source SRC] [--previous-source OLD]\n"
                            "                      [--checks NAME,...] [--strict] [--spelling [--dictionary NAME]] FILE"),
              std::string::npos);
    EXPECT_NE(help.out.find("(.dat .txt .po .pot .csv)"), std::string::npos);
    EXPECT_NE(help.out.find("(.dat .txt .pot .csv)"), std::string::npos);
    EXPECT_EQ(runCli({"convert", "-h"}).status, 0);

    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("ghstrings-cli ") + GHS_VERSION + "\n");
    EXPECT_EQ(std::string(GHS_VERSION), "1.3.0.0");
}

TEST(Cli, GameFileToTemplateAndTranslatedCatalogueBack)
{
    TempDir dir;
    WriteFileAtomically(dir.file("text_rus.dat"), BuildDatImage(tableOf(kRussian), -1));
    // The language code in the name selects the game's Cyrillic glyphs.
    ASSERT_EQ(runCli({"convert", dir.file("text_rus.dat"), dir.file("text_rus.pot")}).status, 0);
    const std::string pot = ReadWholeFile(dir.file("text_rus.pot"));
    EXPECT_NE(pot.find("#: guitext:0\r\n"), std::string::npos) << pot;
    EXPECT_NE(pot.find("msgid \"" + kRussian[0] + "\"\r\n"), std::string::npos) << pot;

    // A translator fills in string 2 and saves a catalogue.
    std::string po = pot;
    const std::string entry = "msgid \"" + kRussian[2] + "\"\r\nmsgstr \"\"";
    ASSERT_NE(po.find(entry), std::string::npos);
    po.replace(po.find(entry), entry.size(), "msgid \"" + kRussian[2] + "\"\r\nmsgstr \"\xD0\xA1\xD0\xB2\xD0\xB5\xD1\x82\"");
    WriteFileAtomically(dir.file("text_rus.po"), po);

    ASSERT_EQ(runCli({"convert", dir.file("text_rus.po"), dir.file("text_rus.dat")}).status, 0);
    EXPECT_EQ(ReadWholeFile(dir.file("text_rus.dat")),
              BuildDatImage(tableOf({kRussian[0], "", "\xD0\xA1\xD0\xB2\xD0\xB5\xD1\x82"}), -1));
}

TEST(Cli, CodePageOptionsChooseHowBytesAreRead)
{
    TempDir dir;
    // "Привет" in Windows Cyrillic, in a file whose name names no language.
    WriteFileAtomically(dir.file("text.dat"), std::string("\xCF\xF0\xE8\xE2\xE5\xF2\0", 7));
    ASSERT_EQ(runCli({"convert", "--codepage", "1251", dir.file("text.dat"), dir.file("out.txt")}).status, 0);
    EXPECT_EQ(ReadWholeFile(dir.file("out.txt")), kRussian[0] + "\r\n");

    // Written back under another code page, the same text in UTF-8 bytes.
    ASSERT_EQ(runCli({"convert", "--codepage=1251", "--save-codepage=65001", dir.file("text.dat"),
                      dir.file("utf8.dat")})
                  .status,
              0);
    EXPECT_EQ(ReadWholeFile(dir.file("utf8.dat")), BuildDatImage(tableOf({kRussian[0]}), 65001));

    // A language code in the name wins over --codepage, as Open does.
    WriteFileAtomically(dir.file("text_rus.dat"), BuildDatImage(tableOf(kRussian), -1));
    ASSERT_EQ(runCli({"convert", "--codepage", "1251", dir.file("text_rus.dat"), dir.file("rus.txt")}).status, 0);
    EXPECT_EQ(ReadWholeFile(dir.file("rus.txt")), BuildTextImage(tableOf(kRussian)));
}

TEST(Cli, CodePageIsCheckedOnlyWhereItIsUsed)
{
    TempDir dir;
    WriteFileAtomically(dir.file("text_eng.dat"), BuildDatImage(tableOf({"abc"}), 850));
    // The names select 850 for reading and writing: --codepage plays no part.
    const CliRun run = runCli({"convert", "--codepage", "1200", dir.file("text_eng.dat"), dir.file("copy_eng.dat")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(dir.file("copy_eng.dat")), BuildDatImage(tableOf({"abc"}), 850));
    EXPECT_EQ(runCli({"convert", "--save-codepage", "1200", dir.file("text_eng.dat"), dir.file("out.txt")}).status, 0);
}

TEST(Cli, GameFileNameSelectsTheCodePageForWriting)
{
    TempDir dir;
    // A spreadsheet round trip: the CSV holds no code page, the output's
    // name does.
    WriteFileAtomically(dir.file("text_rus.csv"), BuildCsvImage(tableOf(kRussian)));
    const CliRun run = runCli({"convert", dir.file("text_rus.csv"), dir.file("text_rus.dat")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(dir.file("text_rus.dat")), BuildDatImage(tableOf(kRussian), -1));
    // --save-codepage still wins.
    ASSERT_EQ(runCli({"convert", "--save-codepage", "65001", dir.file("text_rus.csv"), dir.file("text_rus.dat")}).status, 0);
    EXPECT_EQ(ReadWholeFile(dir.file("text_rus.dat")), BuildDatImage(tableOf(kRussian), 65001));
}

// Every string written unfaithfully is named, up to 20, then the count of
// the rest and where to see them.
TEST(Cli, AllowLossyNamesEveryStringItWritesUnfaithfully)
{
    TempDir dir;
    WriteFileAtomically(dir.file("in.txt"), "fine\r\n\u0151 \u0171\r\n\u0151\r\n");
    const CliRun run = runCli({"convert", "--allow-lossy", dir.file("in.txt"), dir.file("out.dat")});
    EXPECT_EQ(run.status, 0);
    const std::string out = dir.file("out.dat");
    EXPECT_EQ(run.err, out + ": warning: code page 850 cannot write 2 strings faithfully; the first is string 1: "
                             "\"\u0151\", \"\u0171\"\n" +
                           out + ": warning: string 1: code page 850 cannot write \"\u0151\" (the game shows \"?\"), "
                                 "\"\u0171\" (the game shows \"?\")\n" +
                           out + ": warning: string 2: code page 850 cannot write \"\u0151\" (the game shows \"?\")\n");
    EXPECT_EQ(ReadWholeFile(dir.file("out.dat")), BuildDatImage(tableOf({"fine", "\u0151 \u0171", "\u0151"}), 850));

    std::string many;
    for (int i = 0; i < 23; ++i)
        many += "\u0151\r\n";
    WriteFileAtomically(dir.file("many.txt"), many);
    const CliRun lossy = runCli({"convert", "--allow-lossy", dir.file("many.txt"), dir.file("out.dat")});
    EXPECT_EQ(lossy.status, 0);
    EXPECT_EQ(std::count(lossy.err.begin(), lossy.err.end(), '\n'), 22);
    EXPECT_NE(lossy.err.find(out + ": warning: string 19: "), std::string::npos);
    EXPECT_EQ(lossy.err.find("string 20: "), std::string::npos);
    EXPECT_NE(lossy.err.find(out + ": warning: 3 more strings; ghstrings-cli check --codepage 850 lists them all\n"),
              std::string::npos);
}

TEST(Cli, CatalogueWarningsGoToStandardErrorAndKeepStatusZero)
{
    TempDir dir;
    // msgattrib --translated left string 1 out; the header names Russian.
    WriteFileAtomically(dir.file("ru.po"), "msgid \"\"\nmsgstr \"Language: ru\\n\"\n\n#: guitext:0\nmsgid \"a\"\n"
                                           "msgstr \"" + kRussian[0] + "\"\n\n#: guitext:2\nmsgid \"b\"\nmsgstr \"" +
                                           kRussian[2] + "\"\n");
    const CliRun run = runCli({"convert", dir.file("ru.po"), dir.file("out.dat")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, dir.file("ru.po") + ": warning: 1 string is named by no entry and left empty: 1\n");
    // Written with the game's Cyrillic glyphs, as text_rus.po would be.
    EXPECT_EQ(ReadWholeFile(dir.file("out.dat")), BuildDatImage(tableOf(kRussian), -1));
}

TEST(Cli, IrregularSpreadsheetWarnsByLineOrWritesNothing)
{
    TempDir dir;
    // A blank row inserted in the sheet: skipped, every string on its row.
    WriteFileAtomically(dir.file("blank.csv"), ",Text\r\n0,a\r\n,\r\n1,b\r\n");
    const CliRun run = runCli({"convert", dir.file("blank.csv"), dir.file("out.txt")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, dir.file("blank.csv") + ":3: warning: an empty record (a blank spreadsheet row?) is skipped\n");
    EXPECT_EQ(ReadWholeFile(dir.file("out.txt")), "a\r\nb\r\n");
    // Two texts for one string: which one the game should show is not ours
    // to guess.
    WriteFileAtomically(dir.file("twice.csv"), ",Text\r\n0,a\r\n0,b\r\n");
    const CliRun refused = runCli({"convert", dir.file("twice.csv"), dir.file("twice.dat")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("\"" + dir.file("twice.csv") + "\", line 3: string 0 again"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(dir.file("twice.dat")));
}

TEST(Cli, CheckListsUntranslatedAndUnwritableStrings)
{
    TempDir dir;
    const std::string file = dir.file("text_pol.txt");
    WriteFileAtomically(dir.file("text_eng.dat"), BuildDatImage(tableOf({"Yes", "No", "Cancel", "Quit"}), 850));
    WriteFileAtomically(file, "Tak\r\nNo\r\n\u20AC\r\n");
    const CliRun run = runCli({"check", "--codepage", "852", "--source", dir.file("text_eng.dat"), file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, file + ": string 1: untranslated: the same as the source\n" + file +
                           ": string 2: unwritable: code page 852 (the game's Central European glyphs) cannot write "
                           "\"\u20AC\" (the game shows \"?\")\n" +
                           file + ": string 3: untranslated: empty\n" + file +
                           ": 4 strings need a translation, 2 translated (50%), 2 untranslated\n" + file +
                           ": unwritable 1, placeholders 0, line-breaks 0, whitespace 0, inconsistent 0, untranslated "
                           "2, source-changed 0 (1 string with errors, 2 with warnings only)\n");

    // Without a source, a string is translated when it is not empty; the
    // code page comes from the name (text_pol: 852), and all is writable.
    WriteFileAtomically(file, "Tak\r\n\r\n\u0105\r\n");
    const CliRun alone = runCli({"check", "--checks", "untranslated", file});
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(alone.out, file + ": string 1: untranslated: empty\n" + file +
                             ": 3 strings need a translation, 2 translated (66%), 1 untranslated\n" + file +
                             ": untranslated 1 (0 strings with errors, 1 with warnings only)\n");
}

// What decides check's exit status, and what it checks against.
TEST(Cli, CheckStatusSourcesAndSelection)
{
    TempDir dir;
    WriteFileAtomically(dir.file("old.txt"), "Yes\r\nSave\r\n");
    WriteFileAtomically(dir.file("eng.txt"), "Yes\r\nSave game\r\n\r\n%d gold\r\n");
    WriteFileAtomically(dir.file("text_rus.txt"), "\u0414\u0430\r\nOK\r\n\r\n\u0437\u043E\u043B\u043E\u0442\u043E\r\n");
    // A catalogue: 2 translated, 1 fuzzy, 1 untranslated, counted against its msgids.
    WriteFileAtomically(dir.file("ru.po"),
                        "msgid \"\"\nmsgstr \"Language: ru\\n\"\n\n#: guitext:0\nmsgid \"Yes\"\nmsgstr \"\u0414\u0430\"\n\n"
                        "#: guitext:1\nmsgid \"No\"\nmsgstr \"\u041D\u0435\u0442\"\n\n#, fuzzy\n#: guitext:2\nmsgid \"Save\"\n"
                        "msgstr \"\u0421\"\n\n#: guitext:3\nmsgid \"Quit\"\nmsgstr \"\"\n");
    struct Case {
        Strings arguments;
        int status;
        std::string lastLines;  // the end of standard output
    };
    const std::string rus = dir.file("text_rus.txt"), po = dir.file("ru.po");
    const Case cases[] = {
        // "%d" lost is an error; "OK" is written as the game's look-alikes and reads fine.
        {{"check", "--source", dir.file("eng.txt"), rus}, 1,
         rus + ": string 3: placeholders: \"%d\" missing\n" + rus +
             ": 3 strings need a translation, 3 translated (100%), 0 untranslated; 1 string with an empty source "
             "left out\n"},
        // Only warnings: status 0, or 1 with --strict.
        {{"check", "--checks", "source-changed,untranslated", "--source", dir.file("eng.txt"), "--previous-source",
          dir.file("old.txt"), rus},
         // String 3, which the game added since, is translated.
         0, rus + ": string 1: source-changed: was \"Save\", now \"Save game\"\n" + rus +
                ": 3 strings need a translation, 3 translated (100%), 0 untranslated; 1 string with an empty source "
                "left out\n" +
                rus + ": untranslated 0, source-changed 1 (0 strings with errors, 1 with warnings only)\n"},
        {{"check", "--strict", "--checks", "source-changed", "--source", dir.file("eng.txt"), "--previous-source",
          dir.file("old.txt"), rus},
         1, rus + ": source-changed 1 (0 strings with errors, 1 with warnings only)\n"},
        {{"check", "--checks", "untranslated", po}, 0,
         // The reader fills fuzzy and empty entries with their msgids.
         po + ": string 2: untranslated: the same as the source\n" + po +
             ": string 3: untranslated: the same as the source\n" + po +
             ": 4 strings need a translation, 2 translated (50%), 2 untranslated\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[2] << run.err;
        EXPECT_NE(run.out.find(c.lastLines), std::string::npos) << run.out;
    }
    EXPECT_EQ(runCli({"check", "--checks", "printf", rus}).status, 2);
}

// Spelling is a warning: its lines and count leave the exit status at 0
// (but for --strict).
// The personal word list comes from $XDG_CONFIG_HOME/GHStrings/spelling.
TEST(Cli, CheckSpellingNamesMisspeltWordsWithSuggestions)
{
    TempDir dir;
    SetEnvironment(kUserConfigVariable, Utf8Path(dir.path()));
    AddPersonalWord(dir.file("GHStrings/spelling/fr_FR.txt"), "Grimhollow");
    const std::string file = dir.file("text_fre.txt");
    WriteFileAtomically(file, "Bonjour le mnde\r\nGrimhollow %d\r\n");
    const CliRun run = runCli({"check", "--spelling", file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find(file + ": string 0: spelling: \"mnde\" (did you mean: "), 0u) << run.out;
    EXPECT_NE(run.out.find("monde"), std::string::npos);
    EXPECT_NE(run.out.find(", spelling 1 misspelt words ("), std::string::npos) << run.out;

    // A catalogue names its language in its header; a missing dictionary is
    // one warning and nothing else changes.
    WriteFileAtomically(dir.file("guitext.po"), "msgid \"\"\nmsgstr \"Language: fr\\n\"\n\n#: guitext:0\nmsgid \"a\"\n"
                                                "msgstr \"mnde\"\n");
    EXPECT_EQ(runCli({"check", "--spelling", dir.file("guitext.po")}).out.find(": string 0: spelling: \"mnde\""),
              dir.file("guitext.po").size());
    const CliRun missing = runCli({"check", "--spelling", "--dictionary", "zz_ZZ", file});
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.err, file + ": warning: No spelling dictionary \"zz_ZZ\" found\n");
    EXPECT_NE(missing.out.find(", spelling 0 misspelt words ("), std::string::npos);

    // English kept in a Russian file says its source's words as the game
    // shows them under -1, though it reads back as Cyrillic look-alikes.
    const std::string russian = dir.file("text_rus.dat");
    WriteFileAtomically(russian, BuildDatImage(tableOf({"Options", "\u041F\u0440\u0432\u0438\u0435\u0442"}), -1));
    WriteFileAtomically(dir.file("text_eng.txt"), "Options\r\nHello\r\n");
    const CliRun kept = runCli({"check", "--spelling", "--source", dir.file("text_eng.txt"), russian});
    EXPECT_EQ(kept.out.find(russian + ": string 0: untranslated: the same as the source\n"), 0u) << kept.out;
    EXPECT_EQ(kept.out.find(": string 0: spelling"), std::string::npos) << kept.out;
    EXPECT_NE(kept.out.find(": string 1: spelling: \"\u041F\u0440\u0432\u0438\u0435\u0442\""), std::string::npos)
        << kept.out;
    UnsetEnvironment(kUserConfigVariable);
}

TEST(Cli, CsvRoundTripAndTextStayByteExact)
{
    TempDir dir;
    const std::string text = "\r\nword\r\na b, c\r\n\"quoted\"\r\n" + kRussian[0] + "\r\n";
    WriteFileAtomically(dir.file("in.txt"), text);
    ASSERT_EQ(runCli({"convert", dir.file("in.txt"), dir.file("mid.CSV")}).status, 0);
    EXPECT_EQ(ReadWholeFile(dir.file("mid.CSV")),
              ",Text\r\n0,\r\n1,word\r\n2,\"a b, c\"\r\n3,\"\"\"quoted\"\"\"\r\n4," + kRussian[0] + "\r\n");
    ASSERT_EQ(runCli({"convert", dir.file("mid.CSV"), dir.file("back.txt")}).status, 0);
    EXPECT_EQ(ReadWholeFile(dir.file("back.txt")), text);
}

// File names are the bytes given: a name that is not UTF-8 is read and
// written under exactly those bytes.
TEST(Cli, FileNamesAreTheirBytes)
{
    TempDir dir;
    const std::string game = dir.file("caf\xE9_eng.dat"), text = dir.file("caf\xE9.txt");
    WriteFileAtomically(dir.file("notes.txt"), "a\r\nb\r\n");
    ASSERT_EQ(runCli({"convert", dir.file("notes.txt"), game}).status, 0);
    const CliRun back = runCli({"convert", game, text});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(ReadWholeFile(text), "a\r\nb\r\n");
    EXPECT_EQ(snapshot(dir.path()).size(), 3u);
}

// Names beyond ASCII and with spaces, as translators name their files,
// reach the system whole (on Windows through its wide API: the ANSI code
// page would turn "é" into "Ã©" and lose 日本).
TEST(Cli, FileNamesWithAccentsScriptsAndSpaces)
{
    TempDir dir;
    const std::string input = dir.file("notes café 日本.txt"), output = dir.file("sortie été 日本_fre.dat");
    WriteFileAtomically(input, "été\r\n日本\r\n");
    const CliRun run = runCli({"convert", "--save-codepage", "65001", input, output});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(output), BuildDatImage(tableOf({"été", "日本"}), 65001));
    EXPECT_TRUE(fs::exists(dir.path() / fs::path(u8"sortie été 日本_fre.dat")));
    const CliRun missing = runCli({"convert", dir.file("ça manque.txt"), output});
    EXPECT_NE(missing.err.find("ça manque.txt\": No such file or directory"), std::string::npos) << missing.err;
}

TEST(Cli, ImportScriptWritesMessages)
{
    TempDir dir;
    const CliRun run = runCli({"import-script", "--codepage", "1252", GHS_TEST_DATA "/map00012.txt", dir.file("map.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(ReadWholeFile(dir.file("map.txt")),
              "\r\nDestroy the enemy heart\r\nGold lies to the north\r\nHurry, Keeper!\r\n"
              "A box of \xE2\x80\x98gifts\xE2\x80\x99\r\nYour heart is lost\r\nlonger command name\r\n"
              "He said \r\nDestroy the enemy heart\r\nno closing quote\r\n");
}

}  // namespace
}  // namespace ghs
