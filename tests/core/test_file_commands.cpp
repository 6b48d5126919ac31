/*
 * Checks the commands that choose a reader or writer by a file's extension, and the dialog filters
 * that offer those extensions. Loading can also change the caller's code page according to the
 * file name, while reloading uses the one it is given. Expected contents come from the builders of
 * each format, so these tests cover the choice of format and not the formats themselves. A false
 * result or an exception has to leave the table with its previous rows, which is why most tests
 * start from a filled one. The dialog tests compare filter strings with the extension lists and
 * the format table in both directions.
 */
#include "encoding/codepage.h"
#include "formats/csv_file.h"
#include "formats/dat_file.h"
#include "base/errors.h"
#include "formats/file_commands.h"
#include "formats/file_io.h"
#include "formats/po_file.h"
#include "formats/pot_file.h"
#include "formats/text_file.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ghs {
namespace {

namespace fs = std::filesystem;

// "Привет" and "мир": Cyrillic that only the game's glyph set (-1) writes.
const Strings kRussian = {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xD0\xBC\xD0\xB8\xD1\x80"};
// The rows in place before a load; finding them afterwards shows that the table was not touched.
const Strings kOld = {"old", "table"};

enum class Image { GameRussian, GameUtf8, Text, Template, Csv, Empty };

std::string imageOf(Image image)
{
    switch (image) {
    case Image::GameRussian: return BuildDatImage(tableOf(kRussian), -1);
    case Image::GameUtf8: return BuildDatImage(tableOf(kRussian), 65001);
    case Image::Text: return BuildTextImage(tableOf(kRussian));
    case Image::Template: return BuildPotImage(tableOf(kRussian), "2026-12-17 14:08+0100");
    case Image::Csv: return BuildCsvImage(tableOf(kRussian));
    case Image::Empty: return {};
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    // Without it such a value would run off the end of the function.
    return {};
}

// When loads is false the table must keep its old rows, but codePageAfter is checked all the same.
struct OpenCase {
    const char* name;
    std::string fileName;
    Image image;
    bool loads;
    int codePageBefore;
    int codePageAfter;
};

void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoadFileTest : public testing::TestWithParam<OpenCase> {};

TEST_P(LoadFileTest, ExtensionPicksReaderAndNameSetsCodePage)
{
    TempDir dir;
    const OpenCase& c = GetParam();
    const std::string path = dir.file(c.fileName);
    WriteFileAtomically(path, imageOf(c.image));
    StringTable table = tableOf(kOld);
    // Passed by reference: LoadFile may overwrite it with the code page that the file name
    // selects.
    int codePage = c.codePageBefore;
    EXPECT_EQ(LoadFile(table, codePage, path, UncheckedReport()), c.loads);
    EXPECT_EQ(codePage, c.codePageAfter);
    EXPECT_EQ(textsOf(table), c.loads ? kRussian : kOld);
}

// The extension matches in either case, but the language code only in lower case: TEXT_RUS.DAT is
// read as .dat and stays at 65001, so its image is UTF-8. Names ending in _rus, _kor and _jpn
// select -1, 949 and 932 for game files and catalogues, not for .txt. The empty game file shows
// the order: the code page is already 932 when the load returns false.
INSTANTIATE_TEST_SUITE_P(
    Open, LoadFileTest,
    testing::Values(OpenCase{"GameFileSetsCodePage", "text_rus.dat", Image::GameRussian, true, 850, -1},
                    OpenCase{"CapitalExtension", "text_rus.DAT", Image::GameRussian, true, 850, -1},
                    OpenCase{"CapitalLanguageCodeMatchesNothing", "TEXT_RUS.DAT", Image::GameUtf8, true, 65001, 65001},
                    OpenCase{"TextKeepsCodePage", "notes_rus.txt", Image::Text, true, 850, 850},
                    OpenCase{"CatalogueSetsCodePage", "text_kor.po", Image::Template, true, 850, 949},
                    OpenCase{"TemplateSetsCodePage", "gtext_jpn.pot", Image::Template, true, 850, 932},
                    OpenCase{"CsvRefused", "text_rus.csv", Image::Csv, false, 850, 850},
                    OpenCase{"NoExtensionRefused", "text_rus", Image::Text, false, 850, 850},
                    OpenCase{"UnknownExtensionRefused", "text_rus.xyz", Image::Text, false, 850, 850},
                    OpenCase{"EmptyGameFileFailsButCodePageStays", "text_jpn.dat", Image::Empty, false, 850, 932}),
    [](const auto& info) { return std::string(info.param.name); });

// Files that cannot be read are in the file fault table.
TEST(FileCommands, LoadErrorsLeaveTableUntouched)
{
    TempDir dir;
    StringTable table = tableOf(kOld);
    int codePage = kDefaultCodePage;
    // Malformed content throws, unlike a refused extension, which returns false.
    WriteFileAtomically(dir.file("broken.po"), "msgid \"open\nmsgstr\n");
    EXPECT_THROW(LoadFile(table, codePage, dir.file("broken.po"), UncheckedReport()), FormatError);
    EXPECT_EQ(textsOf(table), kOld);
}

// A file that can be read but whose table does not fit in the memory left
// (some 16 bytes a row for a file of empty lines, or of CSV records of a
// one-letter name and an empty text, read in file order) gives an error naming the file, through every command that
// reads one, instead of a failed allocation escaping.
TEST(FileCommands, ContentLargerThanTheMemoryLeftNamesTheFile)
{
    // Doubles as the reason shown for skipping.
    if (kNoLittleMemory)
        GTEST_SKIP() << kNoLittleMemory;
    TempDir dir;
    // 40 MiB of line ends is 41943040 rows. At 16 bytes each they need 640 MiB, well over the 256
    // MiB given to the child, while the file's own bytes fit.
    std::string text(size_t{40} << 20, '\n');
    WriteFileAtomically(dir.file("lines.txt"), text);
    // Turns each three line ends into the record "x,", giving 13981013 records, or about 213 MiB
    // of rows on top of the 40 MiB of text. Overwriting in place keeps the length, so one size
    // serves for both files in the expected messages.
    for (size_t i = 0; i + 2 < text.size(); i += 3) {
        text[i] = 'x';
        text[i + 1] = ',';
    }
    WriteFileAtomically(dir.file("lines.csv"), text);
    // The work runs in a child process, where a failed expectation would not reach this test, so
    // results travel back as text and are compared here.
    const ChildOutcome outcome = RunWithLittleMemory(size_t{256} << 20, [&] {
        std::string messages;
        const auto note = [&](const std::string& path, auto read) {
            try {
                read(path);
                // Makes an unexpected success visible in the comparison below.
                messages += path + " read\n";
            } catch (const Error& e) {
                // Only the program's own errors are caught. Another exception escapes and ends the
                // child, which the status check then reports.
                messages += std::string(e.what()) + "\n";
            }
        };
        StringTable table;
        int codePage = kDefaultCodePage;
        note(dir.file("lines.txt"), [&](const std::string& p) { LoadFile(table, codePage, p, UncheckedReport()); });
        // Goes through ReloadFile because LoadFile refuses .csv.
        note(dir.file("lines.csv"), [&](const std::string& p) { ReloadFile(table, codePage, p, UncheckedReport()); });
        note(dir.file("lines.txt"), [&](const std::string& p) { ConvertFile(table, codePage, p, UncheckedReport()); });
        return messages;
    });
    EXPECT_EQ(outcome.status, 0);
    const std::string size = std::to_string(text.size());
    EXPECT_EQ(outcome.text, "Not enough memory to read file \"" + dir.file("lines.txt") + "\" (" + size + " bytes)\n" +
                                "Not enough memory to read file \"" + dir.file("lines.csv") + "\" (" + size + " bytes)\n" +
                                "Not enough memory to read file \"" + dir.file("lines.txt") + "\" (" + size + " bytes)\n");
}

TEST(FileCommands, ReloadReadsCsvAndKeepsTheCodePageAsSet)
{
    TempDir dir;
    StringTable table = tableOf(kOld);
    const std::string csv = dir.file("strings.csv");
    WriteFileAtomically(csv, imageOf(Image::Csv));
    EXPECT_TRUE(ReloadFile(table, kDefaultCodePage, csv, UncheckedReport()));
    EXPECT_EQ(textsOf(table), kRussian);

    // Reload decodes a game file under the code page given, not the one its
    // name selects.
    const std::string dat = dir.file("text_rus.dat");
    WriteFileAtomically(dat, imageOf(Image::GameRussian));
    // The wrong code page is no error: the bytes decode to other characters and the reload still
    // succeeds.
    EXPECT_TRUE(ReloadFile(table, 1251, dat, UncheckedReport()));
    EXPECT_NE(textsOf(table), kRussian);
    EXPECT_TRUE(ReloadFile(table, -1, dat, UncheckedReport()));
    EXPECT_EQ(textsOf(table), kRussian);

    // An empty path and an unknown extension both return false, and the rows of the previous
    // reload stay.
    EXPECT_FALSE(ReloadFile(table, -1, "", UncheckedReport()));
    EXPECT_FALSE(ReloadFile(table, -1, dir.file("strings.xyz"), UncheckedReport()));
    EXPECT_EQ(textsOf(table), kRussian);
}

// fileIsCurrent tells whether SaveFile returns the path or an empty string, which it does for an
// export. A null image means the bytes cannot be predicted and the file is read back instead.
struct SaveCase {
    const char* name;
    std::string fileName;
    int codePage;
    bool fileIsCurrent;
    // A plain function pointer, so the lambdas in the cases must not capture anything.
    std::string (*image)(const StringTable&, int codePage);
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveFileTest : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveFileTest, ExtensionPicksWriter)
{
    TempDir dir;
    const SaveCase& c = GetParam();
    const std::string path = dir.file(c.fileName);
    const StringTable table = tableOf(kRussian);
    // The result is checked before the contents, but this call is also what writes the file.
    EXPECT_EQ(SaveFile(table, c.codePage, path), c.fileIsCurrent ? path : "");
    if (c.image) {
        EXPECT_EQ(ReadWholeFile(path), c.image(table, c.codePage));
    } else {
        // A template carries the time of writing: read it back instead.
        StringTable back;
        EXPECT_TRUE(LoadPOFile(back, path, kDefaultCodePage, UncheckedReport()));
        EXPECT_EQ(textsOf(back), kRussian);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SaveAs, SaveFileTest,
    testing::Values(
        SaveCase{"GameFileUnderCodePage", "out.dat", -1, true, [](const StringTable& t, int cp) { return BuildDatImage(t, cp); }},
        SaveCase{"CapitalExtension", "OUT.DAT", 1251, true, [](const StringTable& t, int cp) { return BuildDatImage(t, cp); }},
        SaveCase{"Text", "out.txt", -1, true, [](const StringTable& t, int) { return BuildTextImage(t); }},
        SaveCase{"Csv", "out.csv", -1, true, [](const StringTable& t, int) { return BuildCsvImage(t); }},
        SaveCase{"TemplateIsAnExport", "out.pot", -1, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileCommands, SaveUnderUnknownExtensionWritesNothing)
{
    TempDir dir;
    // "out.po" can be loaded but not saved, and "out.dat.bak" shows that only the last extension
    // counts.
    for (const std::string name : {"out.po", "out.xyz", "out", "out.dat.bak"}) {
        const std::string path = dir.file(name);
        // Caught by hand because the message is examined too: it must name the path and list the
        // extensions that can be saved.
        try {
            SaveFile(tableOf(kRussian), 850, path);
            ADD_FAILURE() << name << " was saved";
        } catch (const UnknownExtension& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(".dat, .txt, .pot, .csv"), std::string::npos) << message;
        }
        EXPECT_FALSE(fs::exists(path)) << name;
    }
}

// The order is part of the check, because the lists are compared as sequences. Only .po is
// load-only, and .csv can be saved and reloaded but not opened.
TEST(FileCommands, ExtensionListsFollowTheDialogs)
{
    EXPECT_EQ(LoadableExtensions(), (Strings{".dat", ".txt", ".po", ".pot"}));
    EXPECT_EQ(SavableExtensions(), (Strings{".dat", ".txt", ".pot", ".csv"}));
    EXPECT_EQ(ReloadOnlyExtensions(), (Strings{".csv"}));
}

// What a dialog must offer: every extension its command takes, each by an
// entry of all its files ("*.ext"), and no pattern its command refuses.
struct DialogCase {
    FileDialog dialog;
    std::vector<std::string> (*takenExtensions)();
    bool (*takes)(const FileFormat&);
};

class DialogFilterTest : public testing::TestWithParam<DialogCase> {};

// The patterns of "Caption|a;b|Caption|c", each checked to have a caption.
Strings patternsOf(const std::string& filter)
{
    Strings parts;
    size_t start = 0;
    // Has no end condition because the part after the last bar must be stored too; the break
    // follows that. "A|*.x;*.y|B|*.z" gives four parts, and a bar of npos makes substr run to the
    // end.
    for (size_t bar = filter.find('|'); ; bar = filter.find('|', start)) {
        parts.push_back(filter.substr(start, bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    Strings patterns;
    // Not a fatal assertion, since those need a function returning void. The loop below therefore
    // tests i + 1 itself and ignores an unpaired last part.
    EXPECT_EQ(parts.size() % 2, 0u) << filter;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        EXPECT_FALSE(parts[i].empty()) << filter;
        // The <= lets an empty pattern through: "a;" gives "a" and then "", so a stray semicolon
        // shows up in the result. Without a further semicolon, min stops at the end of the part,
        // and end + 1 then ends the loop.
        for (size_t from = 0; from <= parts[i + 1].size();) {
            const size_t end = std::min(parts[i + 1].find(';', from), parts[i + 1].size());
            patterns.push_back(parts[i + 1].substr(from, end - from));
            from = end + 1;
        }
    }
    return patterns;
}

TEST_P(DialogFilterTest, OffersEveryExtensionTakenAndNothingRefused)
{
    const Strings patterns = patternsOf(DialogFilter(GetParam().dialog));
    for (const std::string& extension : GetParam().takenExtensions())
        EXPECT_NE(std::find(patterns.begin(), patterns.end(), "*" + extension), patterns.end())
            << extension << " is not offered";
    for (const std::string& pattern : patterns) {
        // The pattern goes in whole, star included. A null result means no format has that
        // extension, and the test below checks for it before using the pointer.
        const FileFormat* format = FindFileFormat(pattern);
        EXPECT_TRUE(format && GetParam().takes(*format)) << pattern << " is offered but refused";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFilterTest,
    testing::Values(DialogCase{FileDialog::Open, LoadableExtensions, [](const FileFormat& f) { return f.open != nullptr; }},
                    DialogCase{FileDialog::SaveAs, SavableExtensions,
                               [](const FileFormat& f) { return f.save != nullptr; }}));

}  // namespace
}  // namespace ghs
