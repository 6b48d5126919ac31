// The settings the window keeps: the grid font (read at start-up, written by
// the font chooser) and the game directory, driven through the real main
// window with scripted dialogs in a folder of its own.

#include "shell_fixture.h"

#include "formats/file_io.h"
#include "ui/document/path_names.h"

#include <fcntl.h>
#include <filesystem>

#include <QImage>

#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using ghs::GridFont;
using ghs::TStringsForm;

namespace {

// What a font should be, as plain values. It is filled by position, and the four flags are all
// bool, so a changed member order would still compile while giving the initialisers below another
// meaning.
struct FontExpectation {
    QString family;
    int pointSize;
    // An invalid QColor stands for "no colour stored". It does not compare equal to black, so the
    // two cases stay distinct.
    QColor colour;
    bool italic;
    bool strikeOut;
    bool underline;
    bool bold;
};

// QCOMPARE returns from this helper only. A mismatch marks the test as failed, but the caller runs
// on after the call. Being a void function, it can also be called from a lambda that returns bool,
// where a bare QCOMPARE would not compile.
void CompareFont(const GridFont& font, const FontExpectation& expected)
{
    QCOMPARE(font.font.family(), expected.family);
    QCOMPARE(font.font.pointSize(), expected.pointSize);
    QCOMPARE(font.colour, expected.colour);
    QCOMPARE(font.font.italic(), expected.italic);
    QCOMPARE(font.font.strikeOut(), expected.strikeOut);
    QCOMPARE(font.font.underline(), expected.underline);
    QCOMPARE(font.font.bold(), expected.bold);
}

// No colour of its own: the grid's text follows the palette.
const FontExpectation kDefaultFont{QStringLiteral("Segoe UI"), 9, QColor(), false, false, false, false};

// How many pixels of the grid's text cell at `row` (0 the first) are near
// `colour`, as the grid paints them.
int PixelsNear(TStringsForm& window, int row, const QColor& colour)
{
    // The viewport is grabbed, not the whole grid, because visualRect gives viewport coordinates.
    // Cell and image then share an origin, and one image pixel is one coordinate as long as the
    // device pixel ratio is 1.
    const QImage image = Grid(window)->viewport()->grab().toImage();
    const QRect cell = Grid(window)->visualRect(GridCell(window, row));
    int count = 0;
    // QRect's bottom and right are the last row and column inside the rectangle, hence <= in both
    // loops.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The three channel differences are added up, so the softened edges of a glyph count
            // only when close to the colour. The dark test's background (36, 36, 36) is 108 away
            // from black, 474 from yellow and 657 from white, so it is not counted for any of
            // them.
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) < 60)
                ++count;
        }
    return count;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Apart from namesThatAreNotUtf8, each test builds a ShellFixture of its
// own, so no settings carry over between tests.
class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void defaultsWithoutSettingsFile();
    void fontSettingsReadRules_data();
    void fontSettingsReadRules();
    void gridTextOnADarkTheme_data();
    void gridTextOnADarkTheme();
    void fontOkWritesSevenKeysInOrder();
    void fontApplyThenCancelKeepsFile();
    void fontWriteFailureKeepsGridFont();
    void setGameDirectory();
    void setGameDirectoryCancelled();
    void setGameDirectoryWriteFailure();
    void startUpLeavesTheSettingsFileAlone();
    void namesThatAreNotUtf8_data();
    void namesThatAreNotUtf8();
    void nonUtf8NamesThroughCommandLineAndSettings();
};

void SettingsTest::defaultsWithoutSettingsFile()
{
    ShellFixture shell;
    TStringsForm& window = shell.window();
    window.FormShow();
    CompareFont(window.gridFont(), kDefaultFont);
    CompareFont(window.fontDialogFont(), kDefaultFont);
    QCOMPARE(window.openDialogDirectory(), shell.folder());
    QCOMPARE(window.importDialogDirectory(), QString());
    QCOMPARE(window.document().fileName(), QString());
    // The table is addressed from 1 while the number it shows starts at 0, so entry 886 carries
    // "885".
    QCOMPARE(window.document().table().number(1), "0");
    QCOMPARE(window.document().table().number(886), "885");
    // No catalogue is there: the interface is the program's own English.
    QCOMPARE(LanguageChecks(window), QStringList{QStringLiteral("EnglishMenuItem")});
    // Reading creates nothing.
    QVERIFY(!QFile::exists(shell.settingsPath()));
    // A missing settings file is a normal first start and is not reported.
    QVERIFY(shell.dialogs->errors.isEmpty());
}

void SettingsTest::fontSettingsReadRules_data()
{
    // Values are streamed in the order of these columns. The last four are all bool, so Qt Test's
    // type check would not notice two of them swapped.
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("strikeOut");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("bold");

    const QString segoe = QStringLiteral("Segoe UI");
    // Despite its name this colour is invalid, not black: it is what a row expects when the
    // settings hold no FontColour.
    const QColor black;  // none stored: the palette's
    QTest::newRow("empty file") << QByteArray() << segoe << 9 << black << false << false << false << false;
    QTest::newRow("every key") << QByteArray("[GHStrings]\r\nFont=Courier\r\nFontSize=14\r\nFontColour=255\r\n"
                                             "Italic=1\r\nStrikeThrough=1\r\nUnderline=1\r\nBold=1\r\n")
                               << "Courier" << 14 << QColor(255, 0, 0) << true << true << true << true;
    // Section and key names match in any case, and lines may end in a bare line feed.
    QTest::newRow("names in any case") << QByteArray("[ghstrings]\nfont=Courier\nFONTSIZE=11\n") << "Courier" << 11
                                       << black << false << false << false << false;
    QTest::newRow("yes is not true") << QByteArray("[GHStrings]\nItalic=yes\n") << segoe << 9 << black << false
                                     << false << false << false;
    // A flag is not limited to 0 and 1: 10 also counts as true.
    QTest::newRow("1 and 10 are true") << QByteArray("[GHStrings]\nBold=1\nUnderline=10\n") << segoe << 9 << black
                                       << false << false << true << true;
    QTest::newRow("empty boolean is the default") << QByteArray("[GHStrings]\nBold=\n") << segoe << 9 << black
                                                  << false << false << false << false;
    // A size that cannot be read as a number falls back to the default 9 and leaves the rest of
    // the font alone.
    QTest::newRow("size that is no number") << QByteArray("[GHStrings]\nFontSize=big\n") << segoe << 9 << black
                                            << false << false << false << false;
    // The lowest byte of the number is red and the third is blue: 16711680 is 0xFF0000 and gives
    // pure blue, while 255 in the row "every key" gives pure red.
    QTest::newRow("blue and white") << QByteArray("[GHStrings]\nFontColour=16711680\n") << segoe << 9
                                    << QColor(0, 0, 255) << false << false << false << false;
    QTest::newRow("other section only") << QByteArray("[Other]\nFont=Courier\nBold=1\n") << segoe << 9 << black
                                        << false << false << false << false;
}

void SettingsTest::fontSettingsReadRules()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(QColor, colour);
    QFETCH(bool, italic);
    QFETCH(bool, strikeOut);
    QFETCH(bool, underline);
    QFETCH(bool, bold);

    ShellFixture shell;
    // The file is written before the window is fetched and shown, so the start-up finds it.
    shell.writeSettings(settings);
    TStringsForm& window = shell.window();
    window.FormShow();
    const FontExpectation expected{family, pointSize, colour, italic, strikeOut, underline, bold};
    CompareFont(window.gridFont(), expected);
    CompareFont(window.fontDialogFont(), expected);
    QCOMPARE(Grid(window)->font().family(), family);
    // With no colour stored the role has no value, and an empty QVariant converts to an invalid
    // QColor, so the same comparison serves the rows with and without a colour.
    QCOMPARE(window.document().model()->index(0, kTextColumn).data(Qt::ForegroundRole).value<QColor>(), colour);
    QCOMPARE(shell.settings(), settings);  // reading writes nothing
}

void SettingsTest::gridTextOnADarkTheme_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QColor>("text");

    QTest::newRow("no colour stored: the palette's") << QByteArray() << QColor(Qt::white);
    // 65535 is 0x00FFFF: red and green full, blue zero, which is yellow.
    QTest::newRow("a chosen colour is kept") << QByteArray("[GHStrings]\nFontColour=65535\n") << QColor(Qt::yellow);
    // A stored 0 is a real choice of black and must not be taken for a missing key, which would
    // give the palette's white.
    QTest::newRow("chosen black is kept") << QByteArray("[GHStrings]\nFontColour=0\n") << QColor(Qt::black);
}

void SettingsTest::gridTextOnADarkTheme()
{
    QFETCH(QByteArray, settings);
    QFETCH(QColor, text);

    ShellFixture shell;
    shell.writeSettings(settings);
    TStringsForm& window = shell.window();
    QPalette dark = window.palette();
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::Text, Qt::white);
    window.setPalette(dark);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Wide letters give many solid pixels to count. The second, empty string is there to take the
    // current row.
    SetStrings(window.document(), {QStringLiteral("MMMMMMMM"), QString()});
    // Only the font is replaced, by a large bold one that paints strokes thick enough to measure.
    // The colour is passed on as it was read from the settings, since that is what the test is
    // about.
    window.setGridFont(GridFont{QFont(QStringLiteral("Segoe UI"), 20, QFont::Bold), window.gridFont().colour});
    // Moves the selection off the measured row, which could otherwise be painted in the highlight
    // colours.
    SetCurrentRow(window, 2);
    QVERIFY(PixelsNear(window, 0, text) > 20);
}

void SettingsTest::fontOkWritesSevenKeysInOrder()
{
    ShellFixture shell;
    // A foreign section and a key the font chooser does not own are there to show that the write
    // keeps both.
    shell.writeSettings("[Other]\r\nKeep=me\r\n[GHStrings]\r\nLanguage=xx\r\n");
    TStringsForm& window = shell.window();
    GridFont shown;
    // Plays the user in the font chooser: it records the font the chooser was opened with, edits
    // it in place, and returns true for OK.
    shell.dialogs->fontScript = [&](GridFont& font, const std::function<void()>&) {
        shown = font;
        font.font = QFont(QStringLiteral("Courier"), 12);
        font.font.setStrikeOut(true);
        font.font.setItalic(true);
        font.colour = QColor(255, 0, 0);
        return true;
    };
    Trigger(window, "ActionFont");

    // The chooser opens with the grid's font, in the colour the palette shows.
    FontExpectation opened = kDefaultFont;
    // The grid stores no colour here, but the chooser is given a concrete one, so the expectation
    // takes the palette's text colour instead of an invalid QColor.
    opened.colour = window.palette().color(QPalette::Text);
    CompareFont(shown, opened);
    const FontExpectation chosen{QStringLiteral("Courier"), 12, QColor(255, 0, 0), true, true, false, false};
    CompareFont(window.gridFont(), chosen);
    // The existing Language line stays first and the font's seven keys follow in a fixed order.
    // Red is written as 255, and flags that are off are written as 0, not left out.
    QCOMPARE(SectionLines(shell.settings()),
             (QStringList{"Language=xx", "Font=Courier", "FontSize=12", "FontColour=255", "Italic=1",
                          "StrikeThrough=1", "Underline=0", "Bold=0"}));
    QVERIFY(shell.settings().startsWith("[Other]\r\nKeep=me\r\n"));

    // The next start shows the font, struck through.
    shell.restart();
    // The window is fetched again after the restart; the reference above was taken before it.
    shell.window().FormShow();
    CompareFont(shell.window().gridFont(), chosen);
}

void SettingsTest::fontApplyThenCancelKeepsFile()
{
    ShellFixture shell;
    const QByteArray before("[GHStrings]\nFont=Courier\nFontSize=10\n");
    shell.writeSettings(before);
    TStringsForm& window = shell.window();
    window.FormShow();
    const FontExpectation old{QStringLiteral("Courier"), 10, QColor(), false, false, false, false};
    const FontExpectation applied{QStringLiteral("Serif"), 20, QColor(0, 128, 0), false, false, true, true};
    // The second argument is the chooser's Apply button. Returning false is Cancel.
    shell.dialogs->fontScript = [&](GridFont& font, const std::function<void()>& apply) {
        font.font = QFont(QStringLiteral("Serif"), 20);
        font.font.setUnderline(true);
        font.font.setBold(true);
        font.colour = QColor(0, 128, 0);
        // The callback takes no argument, so every change has to be in font before it is called.
        apply();
        CompareFont(window.gridFont(), applied);  // Apply shows it at once
        return false;
    };
    Trigger(window, "ActionFont");

    CompareFont(window.gridFont(), applied);
    CompareFont(window.fontDialogFont(), applied);  // the chooser keeps what was applied
    // Apply changes only the running window. The file still holds Courier 10, which is why the
    // restart below brings the old font back.
    QCOMPARE(shell.settings(), before);
    shell.restart();
    shell.window().FormShow();
    CompareFont(shell.window().gridFont(), old);
}

void SettingsTest::fontWriteFailureKeepsGridFont()
{
    ShellFixture shell;
    // A folder at that path makes the write fail for any user, root included, which removed write
    // permission would not.
    QVERIFY(QDir().mkpath(shell.settingsPath()));  // a folder where the file should be
    TStringsForm& window = shell.window();
    shell.dialogs->fontScript = [](GridFont& font, const std::function<void()>&) {
        font.font = QFont(QStringLiteral("Courier"), 12);
        return true;
    };
    Trigger(window, "ActionFont");
    QCOMPARE(shell.dialogs->errors.size(), 1);
    QVERIFY(shell.dialogs->errors[0].contains(QStringLiteral("GHStrings.ini")));
    // The user pressed OK, yet the grid stays as it was: a font that could not be stored is not
    // shown either.
    CompareFont(window.gridFont(), kDefaultFont);
}

void SettingsTest::setGameDirectory()
{
    ShellFixture shell;
    const QString game = shell.path(QStringLiteral("game"));
    QVERIFY(QDir().mkpath(game));
    TStringsForm& window = shell.window();
    window.FormShow();
    // Queues the answer that the next directory question receives.
    shell.dialogs->directory.answers << game;
    Trigger(window, "GameDirectoryMenuItem");

    // value(0) gives an empty request if none was made, so a missing question shows up as a failed
    // comparison and not as an access out of range.
    const ghs::FileDialogRequest asked = shell.dialogs->directory.requests.value(0);
    QCOMPARE(asked.filter, QStringLiteral("Hollowforge executable (hollowforge.exe)"));
    QCOMPARE(SectionLines(shell.settings()), QStringList{QStringLiteral("Directory=") + game});
    // The data folder need not exist yet.
    QCOMPARE(window.openDialogDirectory(), game + QStringLiteral("/hfdata"));
    QCOMPARE(window.importDialogDirectory(), game + QStringLiteral("/hfdata"));
    Trigger(window, "ActionOpen");
    QCOMPARE(shell.dialogs->open.requests.value(0).directory, game + QStringLiteral("/hfdata"));

    // The next start tests the data folder: first without, then with it.
    shell.restart();
    shell.window().FormShow();
    // At a start the data folder is looked for on disk. Without it the open dialog falls back to
    // the game folder and the import dialog has no directory.
    QCOMPARE(shell.window().openDialogDirectory(), game);
    QCOMPARE(shell.window().importDialogDirectory(), QString());
    // The folder has to exist before the restart, because the check belongs to the start-up.
    QVERIFY(QDir().mkpath(game + QStringLiteral("/hfdata")));
    shell.restart();
    shell.window().FormShow();
    // Found at start-up, the path ends in a slash; set by the menu command above, it does not. The
    // comparison is by text, so the difference matters here.
    QCOMPARE(shell.window().openDialogDirectory(), game + QStringLiteral("/hfdata/"));
    QCOMPARE(shell.window().importDialogDirectory(), game + QStringLiteral("/hfdata/"));
}

void SettingsTest::setGameDirectoryCancelled()
{
    ShellFixture shell;
    TStringsForm& window = shell.window();
    window.setOpenDialogDirectory(QStringLiteral("/before"));
    Trigger(window, "GameDirectoryMenuItem");  // an empty answer is Cancel
    QCOMPARE(shell.dialogs->directory.requests.size(), 1);
    QCOMPARE(window.openDialogDirectory(), QStringLiteral("/before"));
    QVERIFY(!QFile::exists(shell.settingsPath()));
}

void SettingsTest::setGameDirectoryWriteFailure()
{
    ShellFixture shell;
    // As in the font test, a folder in the file's place makes the write fail.
    QVERIFY(QDir().mkpath(shell.settingsPath()));
    TStringsForm& window = shell.window();
    window.setOpenDialogDirectory(QStringLiteral("/before"));
    window.setImportDialogDirectory(QStringLiteral("/before/import"));
    shell.dialogs->directory.answers << shell.folder();
    Trigger(window, "GameDirectoryMenuItem");
    QCOMPARE(shell.dialogs->errors.size(), 1);
    // Both directories keep their earlier values, so a choice that could not be stored has no
    // effect on the running window.
    QCOMPARE(window.openDialogDirectory(), QStringLiteral("/before"));
    QCOMPARE(window.importDialogDirectory(), QStringLiteral("/before/import"));
}

namespace {

// The word struct is needed because the function stat hides the type of the same name. If the call
// fails the zeroed fields are returned, and a link count of 0 then fails the check for 2 below.
struct stat StatOf(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st;
}

}  // namespace

// A start-up reads the settings once and writes nothing that did not
// change: the same inode and time (a hard link stays one file) and every
// byte, also a value that is not UTF-8.
void SettingsTest::startUpLeavesTheSettingsFileAlone()
{
    ShellFixture shell;
    const QByteArray settings("[GHStrings]\r\nLanguage=fr\r\nDirectory=/games/caf\xE9\r\nFontSize=14\r\n");
    shell.writeSettings(settings);
    const std::string path = ghs::PathBytes(shell.settingsPath());
    // A second name for the same file. Replacing the file by a rename would give the path a new
    // inode and leave it with one link, which the checks below would catch.
    QCOMPARE(link(path.c_str(), (path + ".link").c_str()), 0);
    const timespec longAgo[2] = {{946684800, 0}, {946684800, 0}};
    // Sets access and modification time far back, so that even a rewrite in place shows. Without
    // this, a write in the same second as the set-up would leave tv_sec unchanged.
    QCOMPARE(utimensat(AT_FDCWD, path.c_str(), longAgo, 0), 0);
    const struct stat before = StatOf(path);

    shell.window().FormShow();
    QCOMPARE(shell.window().gridFont().font.pointSize(), 14);
    // Compared as bytes, since the lone E9 has no valid UTF-8 reading that a text comparison could
    // rely on.
    QCOMPARE(ghs::PathBytes(shell.window().openDialogDirectory()), std::string("/games/caf\xE9"));
    const struct stat after = StatOf(path);
    QCOMPARE(after.st_ino, before.st_ino);
    // QCOMPARE wants the same type on both sides, hence the typed 2.
    QCOMPARE(after.st_nlink, nlink_t{2});
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(shell.settings(), settings);
}

void SettingsTest::namesThatAreNotUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8") << QByteArray("/home/caf\xC3\xA9.dat");
    QTest::newRow("Latin-1 byte") << QByteArray("/home/caf\xE9.dat");
    // The first two bytes of a three-byte sequence, with the end of the name where the third
    // should be.
    QTest::newRow("cut sequence") << QByteArray("/a\xE2\x82");
    // Decoded loosely, these three bytes would be the lone surrogate U+DC80; they have to come
    // back as three bytes. The literal is split because "\x80b" would be read as one longer hex
    // escape.
    QTest::newRow("encoded surrogate") << QByteArray("/a\xED\xB2\x80" "b");
    QTest::newRow("bytes FE FF") << QByteArray("\xFE\xFF/x");
}

// A name goes into the window's text and comes back as the same bytes.
void SettingsTest::namesThatAreNotUtf8()
{
    QFETCH(QByteArray, bytes);
    const QString text = ghs::PathText(bytes.toStdString());
    QCOMPARE(QByteArray::fromStdString(ghs::PathBytes(text)), bytes);
    // 0xDCE9 is 0xDC00 plus the byte E9, a lone surrogate that is no character to display. The
    // text meant for showing must not contain it, whatever the text used for the round trip holds.
    // The row with the Latin-1 byte is the one that exercises this.
    QVERIFY(!ghs::ShownPath(text).contains(QChar(0xDCE9)));
}

// An editor in a folder whose name is not UTF-8 uses its own settings
// file, and opens and saves a file named on its command line whose name
// is not UTF-8 either.
void SettingsTest::nonUtf8NamesThroughCommandLineAndSettings()
{
    ShellFixture shell;
    const std::string folder = ghs::PathBytes(shell.folder()) + "/caf\xE9";
    const std::string file = folder + "/caf\xE9_eng.txt";
    // The folder is made with the system call, which takes the bytes of the name as they are.
    QCOMPARE(mkdir(folder.c_str(), 0755), 0);
    ghs::WriteFileAtomically(folder + "/GHStrings.ini", "[GHStrings]\r\nFontSize=14\r\n");
    ghs::WriteFileAtomically(file, "one\r\n");
    // Set before the window is fetched, so that start-up sees this folder and these arguments. The
    // first argument is the program's own name; the file to open is the second.
    const ghs::ProgramEnvironmentOverride program(ghs::ProgramEnvironment{
        ghs::PathText(folder), QStringLiteral("ghstrings"), {QStringLiteral("ghstrings"), ghs::PathText(file)}});

    TStringsForm& window = shell.window();
    window.FormShow();
    QCOMPARE(shell.dialogs->errors, QStringList());
    QCOMPARE(window.gridFont().font.pointSize(), 14);
    // The document's name has to lead back to the exact bytes of the file, or the save below would
    // go to another name.
    QCOMPARE(ghs::PathBytes(window.document().fileName()), file);
    QCOMPARE(ghs::PathBytes(window.openDialogDirectory()), folder);
    QVERIFY(window.document().table().text(1) == "one");

    window.document().editString(1, "two");
    Trigger(window, "ActionSave");
    QCOMPARE(shell.dialogs->errors, QStringList());
    // Read back through the original bytes, which shows that the save reached the same file and
    // kept its line ending.
    QCOMPARE(ghs::ReadWholeFile(file), std::string("two\r\n"));
    // QTemporaryDir cannot name what is inside a folder whose name is not
    // UTF-8.
    std::filesystem::remove_all(folder);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here as well.
QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
