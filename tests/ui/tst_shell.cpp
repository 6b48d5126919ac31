// The window's settings, interface language, Go-to and About, driven through
// the real main window with scripted dialogs in a folder of its own.

#include "shell_fixture.h"

#include "ui/about_form.h"
#include "ui/find_replace_dialog.h"
#include "ui/goto_form.h"
#include "ui/string_grid.h"
#include "ui/string_table_model.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <functional>

using ghs::GridFont;
using ghs::TStringsForm;

namespace {

// The fields are filled by position, and the last four are plain bools, so a change of their order
// would compile and quietly alter what each brace list below means. The order is italic,
// strikeOut, underline, bold, the same as the order of those keys in the settings file.
struct FontExpectation {
    QString family;
    int pointSize;
    QColor colour;
    bool italic;
    bool strikeOut;
    bool underline;
    bool bold;
};

// A failed QCOMPARE returns from this helper, not from the test that called it. The test is still
// marked as failed, but its later lines run too, so a failure here can be followed by others that
// stem from it.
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

// This is built before QTEST_MAIN creates the application object. It holds a family name and a
// size instead of a QFont, because a QFont needs the application to exist first.
const FontExpectation kDefaultFont{QStringLiteral("Segoe UI"), 9, Qt::black, false, false, false, false};

// The key lines of the section "GHStrings", in file order.
QStringList SectionLines(const QByteArray& content)
{
    QStringList lines;
    // Every line that starts with a bracket sets this flag anew, so keys of other sections are
    // dropped. "[Other]", "Keep=me", "[GHStrings]", "Language=xx" gives just "Language=xx". Lines
    // are returned untrimmed, so stray spaces in a written key show up in a comparison.
    bool inSection = false;
    for (const QString& line : QString::fromUtf8(content).split(QRegularExpression(QStringLiteral("\r?\n")))) {
        if (line.startsWith(QLatin1Char('[')))
            inSection = line.compare(QStringLiteral("[GHStrings]"), Qt::CaseInsensitive) == 0;
        else if (inSection && !line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

// Returns the object names of the checked items in the fixed order English, Japanese, French.
// Comparing the whole list also catches two languages checked at once, and an empty list means
// that none of the three is checked.
QStringList LanguageChecks(const TStringsForm& form)
{
    QStringList checked;
    for (QAction* item : {Control(form, "EnglishMenuItem"), Control(form, "JapaneseMenuItem"), Control(form, "FrenchMenuItem")})
        if (item->isChecked())
            checked << item->objectName();
    return checked;
}

// Answers the modal dialog that the next call opens, from inside its own
// event loop. A dialog of another kind is closed so the test cannot hang.
template <typename Dialog>
void AnswerModal(std::function<void(Dialog&)> answer)
{
    // Call this before the command that opens the dialog: the command blocks in the dialog's own
    // event loop, and this timer fires there. The callback is copied, but locals it captures by
    // reference must live until the command has returned.
    QTimer::singleShot(0, [answer] {
        // The cast gives null both when no modal widget is open and when the open one is of
        // another class. The two cases are told apart below, since a dialog of another class still
        // has to be ended.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
            // This leaves the timer's lambda, not the test. The answer is not run, so values the
            // test expected it to fill keep their starting contents, and the test goes on after
            // its command returns.
            QFAIL("the expected dialog was not shown modally");
        }
        answer(*dialog);
    });
}


}  // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the slot of the same name. The tests build a ShellFixture of their own, put settings and
// catalogues in place before they first ask for the window, and take shell.window() again after a
// restart instead of using the earlier reference.
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void defaultsWithoutSettingsFile();
    void fontSettingsReadRules_data();
    void fontSettingsReadRules();
    void fontOkWritesSevenKeysInOrder();
    void fontApplyThenCancelKeepsFile();
    void fontWriteFailureKeepsGridFont();
    void setGameDirectory();
    void setGameDirectoryCancelled();
    void setGameDirectoryWriteFailure();
    void japaneseTranslatesEveryWindow();
    void missingCatalogueChangesNothing();
    void englishReturnsFromJapanese();
    void storedLanguageAppliedAtStartUp_data();
    void storedLanguageAppliedAtStartUp();
    void nothingStoredLeavesTheSystemsLanguage();
    void commandLineLanguageLeavesStoredValue_data();
    void commandLineLanguageLeavesStoredValue();
    void languageWriteFailureStillSwitches();
    void goToOpensOnCurrentString();
    void goToCancelKeepsRow();
    void goToEmptyTableJumpsNowhere();
    void goToUsesTheProgramsDialog();
    void aboutShowsVersionLine();
    void aboutVersionLineFollowsLanguage();
};

void ShellTest::defaultsWithoutSettingsFile()
{
    ShellFixture shell;
    TStringsForm& window = shell.window();
    // FormShow is called directly, so the start-up reading of the settings runs without a window
    // on the screen.
    window.FormShow();
    CompareFont(window.gridFont(), kDefaultFont);
    CompareFont(window.fontDialogFont(), kDefaultFont);
    // With no directory stored, the open dialog starts in the program's own folder, while the
    // import dialog has no directory at all.
    QCOMPARE(window.openDialogDirectory(), shell.folder());
    QCOMPARE(window.importDialogDirectory(), QString());
    QCOMPARE(window.document().fileName(), QString());
    // Table rows count from 1 and string numbers from 0, so row r holds string r - 1. The table of
    // a fresh start reaches row 886, which is string 885. The Go-to tests below rely on the same
    // offset.
    QCOMPARE(window.document().table().number(1), "0");
    QCOMPARE(window.document().table().number(886), "885");
    QCOMPARE(LanguageChecks(window), QStringList());
    // Reading creates nothing.
    QVERIFY(!QFile::exists(shell.settingsPath()));
    QVERIFY(shell.dialogs->errors.isEmpty());
}

void ShellTest::fontSettingsReadRules_data()
{
    // The columns must be added in the order in which the rows stream their values, and with
    // exactly these types. The four bools in a row are italic, strikeOut, underline and bold.
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("strikeOut");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("bold");

    const QString segoe = QStringLiteral("Segoe UI");
    const QColor black(Qt::black);
    QTest::newRow("empty file") << QByteArray() << segoe << 9 << black << false << false << false << false;
    // FontColour keeps red in its lowest byte, so 255 is pure red and not blue as it would be in
    // an RGB hex value.
    QTest::newRow("every key") << QByteArray("[GHStrings]\r\nFont=Courier\r\nFontSize=14\r\nFontColour=255\r\n"
                                             "Italic=1\r\nStrikeThrough=1\r\nUnderline=1\r\nBold=1\r\n")
                               << "Courier" << 14 << QColor(255, 0, 0) << true << true << true << true;
    // Section and key names match whatever their case, and lines may end in a bare line feed. A
    // key that is absent takes its own default, so the colour stays black although the family and
    // the size are given.
    QTest::newRow("names in any case") << QByteArray("[ghstrings]\nfont=Courier\nFONTSIZE=11\n") << "Courier" << 11
                                       << black << false << false << false << false;
    QTest::newRow("yes is not true") << QByteArray("[GHStrings]\nItalic=yes\n") << segoe << 9 << black << false
                                     << false << false << false;
    // The two true values land in the last two columns, underline and bold. Together with the row
    // above, this shows that the value is judged as a number: 10 counts as true, a word does not.
    QTest::newRow("1 and 10 are true") << QByteArray("[GHStrings]\nBold=1\nUnderline=10\n") << segoe << 9 << black
                                       << false << false << true << true;
    QTest::newRow("empty boolean is the default") << QByteArray("[GHStrings]\nBold=\n") << segoe << 9 << black
                                                  << false << false << false << false;
    // A size that cannot be read falls back to the default of 9 instead of becoming 0.
    QTest::newRow("size that is no number") << QByteArray("[GHStrings]\nFontSize=big\n") << segoe << 9 << black
                                            << false << false << false << false;
    // 16711680 is 255 * 65536, so the third byte is full and the other two are zero. With red in
    // the lowest byte, that is pure blue.
    QTest::newRow("blue and white") << QByteArray("[GHStrings]\nFontColour=16711680\n") << segoe << 9
                                    << QColor(0, 0, 255) << false << false << false << false;
    QTest::newRow("other section only") << QByteArray("[Other]\nFont=Courier\nBold=1\n") << segoe << 9 << black
                                        << false << false << false << false;
}

void ShellTest::fontSettingsReadRules()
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
    // The settings must be on disk before FormShow, which is where the window takes its font from
    // them.
    shell.writeSettings(settings);
    TStringsForm& window = shell.window();
    window.FormShow();
    const FontExpectation expected{family, pointSize, colour, italic, strikeOut, underline, bold};
    CompareFont(window.gridFont(), expected);
    CompareFont(window.fontDialogFont(), expected);
    // The stored font has to reach the grid widget itself, and the colour has to come out of the
    // model, which hands it to the view per cell. Model rows count from 0, so index(0, 1) is the
    // text of string 0.
    QCOMPARE(Grid(window)->font().family(), family);
    QCOMPARE(window.document().model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), colour);
    QCOMPARE(shell.settings(), settings);  // reading writes nothing
}

void ShellTest::fontOkWritesSevenKeysInOrder()
{
    ShellFixture shell;
    // A foreign section and a language code the program does not know are there to show that
    // writing the font leaves other content alone.
    shell.writeSettings("[Other]\r\nKeep=me\r\n[GHStrings]\r\nLanguage=xx\r\n");
    TStringsForm& window = shell.window();
    GridFont shown;
    // The script stands in for the font chooser. It edits the font it is given in place, gets the
    // Apply action as its second argument, and returns true for OK or false for Cancel.
    shell.dialogs->fontScript = [&](GridFont& font, const std::function<void()>&) {
        // The copy is taken before the edits below, so it holds what the chooser was opened with.
        shown = font;
        font.font = QFont(QStringLiteral("Courier"), 12);
        font.font.setStrikeOut(true);
        font.font.setItalic(true);
        font.colour = QColor(255, 0, 0);
        return true;
    };
    Trigger(window, "ActionFont");

    CompareFont(shown, kDefaultFont);  // the chooser opens with the grid's font
    const FontExpectation chosen{QStringLiteral("Courier"), 12, QColor(255, 0, 0), true, true, false, false};
    CompareFont(window.gridFont(), chosen);
    // The key that was already there keeps its place and the seven font keys follow it. Red is
    // written as 255, and attributes that are off are written as 0 instead of being left out.
    QCOMPARE(SectionLines(shell.settings()),
             (QStringList{"Language=xx", "Font=Courier", "FontSize=12", "FontColour=255", "Italic=1",
                          "StrikeThrough=1", "Underline=0", "Bold=0"}));
    QVERIFY(shell.settings().startsWith("[Other]\r\nKeep=me\r\n"));

    // The next start shows the font, struck through.
    shell.restart();
    shell.window().FormShow();
    CompareFont(shell.window().gridFont(), chosen);
}

void ShellTest::fontApplyThenCancelKeepsFile()
{
    ShellFixture shell;
    const QByteArray before("[GHStrings]\nFont=Courier\nFontSize=10\n");
    shell.writeSettings(before);
    TStringsForm& window = shell.window();
    window.FormShow();
    const FontExpectation old{QStringLiteral("Courier"), 10, Qt::black, false, false, false, false};
    const FontExpectation applied{QStringLiteral("Serif"), 20, QColor(0, 128, 0), false, false, true, true};
    // Calling apply() hands the edited font to the window while the chooser is still open.
    // Returning false afterwards is Cancel, which neither takes the applied font back nor stores
    // it.
    shell.dialogs->fontScript = [&](GridFont& font, const std::function<void()>& apply) {
        font.font = QFont(QStringLiteral("Serif"), 20);
        font.font.setUnderline(true);
        font.font.setBold(true);
        font.colour = QColor(0, 128, 0);
        apply();
        CompareFont(window.gridFont(), applied);  // Apply shows it at once
        return false;
    };
    Trigger(window, "ActionFont");

    CompareFont(window.gridFont(), applied);
    CompareFont(window.fontDialogFont(), applied);  // the chooser keeps what was applied
    // The whole file is compared byte for byte, so even a rewrite with the same values but other
    // line ends would fail. The restart then brings back the stored Courier 10, not the applied
    // Serif 20.
    QCOMPARE(shell.settings(), before);
    shell.restart();
    shell.window().FormShow();
    CompareFont(shell.window().gridFont(), old);
}

void ShellTest::fontWriteFailureKeepsGridFont()
{
    ShellFixture shell;
    // A directory of that name makes opening the file for writing fail, whatever rights the user
    // running the tests has.
    QVERIFY(QDir().mkpath(shell.settingsPath()));  // a folder where the file should be
    TStringsForm& window = shell.window();
    shell.dialogs->fontScript = [](GridFont& font, const std::function<void()>&) {
        font.font = QFont(QStringLiteral("Courier"), 12);
        return true;
    };
    Trigger(window, "ActionFont");
    QCOMPARE(shell.dialogs->errors.size(), 1);
    QVERIFY(shell.dialogs->errors[0].contains(QStringLiteral("GHStrings.ini")));
    // The user pressed OK, yet the grid keeps its font: a choice that could not be stored is not
    // shown either. The language command behaves differently, as languageWriteFailureStillSwitches
    // shows.
    CompareFont(window.gridFont(), kDefaultFont);
}

void ShellTest::setGameDirectory()
{
    ShellFixture shell;
    const QString game = shell.path(QStringLiteral("game"));
    QVERIFY(QDir().mkpath(game));
    TStringsForm& window = shell.window();
    window.FormShow();
    shell.dialogs->directory.answers << game;
    Trigger(window, "GameDirectoryMenuItem");

    // value(0) gives an empty request if the dialog was not asked for, so the test fails in the
    // comparison below instead of reading past the end of the list.
    const ghs::FileDialogRequest asked = shell.dialogs->directory.requests.value(0);
    QCOMPARE(asked.filter, QStringLiteral("Hollowforge executable (hollowforge.exe)"));
    QCOMPARE(SectionLines(shell.settings()), QStringList{QStringLiteral("Directory=") + game});
    // The data folder need not exist yet.
    QCOMPARE(window.openDialogDirectory(), game + QStringLiteral("/hfdata"));
    // Straight after the choice the path has no slash at its end, whereas a later start that finds
    // the folder yields "/hfdata/". The comparisons are exact, so the two forms must be kept
    // apart.
    QCOMPARE(window.importDialogDirectory(), game + QStringLiteral("/hfdata"));
    Trigger(window, "ActionOpen");
    QCOMPARE(shell.dialogs->open.requests.value(0).directory, game + QStringLiteral("/hfdata"));

    // The next start tests the data folder: first without, then with it.
    shell.restart();
    shell.window().FormShow();
    // Without the data folder, the open dialog falls back to the game folder and the import dialog
    // gets no directory.
    QCOMPARE(shell.window().openDialogDirectory(), game);
    QCOMPARE(shell.window().importDialogDirectory(), QString());
    QVERIFY(QDir().mkpath(game + QStringLiteral("/hfdata")));
    shell.restart();
    shell.window().FormShow();
    QCOMPARE(shell.window().openDialogDirectory(), game + QStringLiteral("/hfdata/"));
    QCOMPARE(shell.window().importDialogDirectory(), game + QStringLiteral("/hfdata/"));
}

void ShellTest::setGameDirectoryCancelled()
{
    ShellFixture shell;
    TStringsForm& window = shell.window();
    // A made-up path marks the state before the command, so any change to it shows. It need not
    // exist on disk.
    window.setOpenDialogDirectory(QStringLiteral("/before"));
    Trigger(window, "GameDirectoryMenuItem");  // an empty answer is Cancel
    QCOMPARE(shell.dialogs->directory.requests.size(), 1);
    QCOMPARE(window.openDialogDirectory(), QStringLiteral("/before"));
    QVERIFY(!QFile::exists(shell.settingsPath()));
}

void ShellTest::setGameDirectoryWriteFailure()
{
    ShellFixture shell;
    QVERIFY(QDir().mkpath(shell.settingsPath()));
    TStringsForm& window = shell.window();
    window.setOpenDialogDirectory(QStringLiteral("/before"));
    // Both directories get their own marker, so that a change to just one of them before the write
    // fails would be noticed.
    window.setImportDialogDirectory(QStringLiteral("/before/import"));
    shell.dialogs->directory.answers << shell.folder();
    Trigger(window, "GameDirectoryMenuItem");
    QCOMPARE(shell.dialogs->errors.size(), 1);
    QCOMPARE(window.openDialogDirectory(), QStringLiteral("/before"));
    QCOMPARE(window.importDialogDirectory(), QStringLiteral("/before/import"));
}

void ShellTest::japaneseTranslatesEveryWindow()
{
    ShellFixture shell;
    shell.installCatalogue(QStringLiteral("ja"));
    // The expected texts come from a second, independent load of the shipped catalogue, so
    // rewording a translation does not break this test.
    ghs::PoTranslator catalogue;
    QVERIFY(catalogue.loadCatalogue(ShippedCatalogue(QStringLiteral("ja"))));
    // Every text below must have a Japanese translation of its own.
    QStringList untranslated;
    // A translation equal to the English would let a comparison below pass in a window that had
    // not switched. Such texts, and missing ones, are gathered here and fail the test in its last
    // line, all in one message.
    auto japanese = [&](const char* context, const char* text) {
        const QString translated = catalogue.translate(context, text);
        if (translated.isEmpty() || translated == QString::fromUtf8(text))
            untranslated << QStringLiteral("%1 \"%2\"").arg(QString::fromUtf8(context), QString::fromUtf8(text));
        return translated;
    };

    TStringsForm& window = shell.window();
    auto* about = window.findChild<ghs::TAboutForm*>();
    auto* goTo = window.findChild<ghs::TGoToForm*>();
    QVERIFY(about && goTo);
    // The Find/Replace dialog is opened, and About and Go-to are looked up, before the language
    // changes. This checks that windows which already exist are translated in place, not just
    // those made afterwards.
    window.ActionFindReplaceExecute();
    auto* findDialog = window.findChild<ghs::FindReplaceDialog*>(QStringLiteral("ReplaceDialog"));
    QVERIFY(findDialog);

    Trigger(window, "JapaneseMenuItem");

    QCOMPARE(LanguageChecks(window), QStringList{QStringLiteral("JapaneseMenuItem")});
    QCOMPARE(SectionLines(shell.settings()), QStringList{QStringLiteral("Language=ja")});
    QCOMPARE(ShownTitle(window), japanese("ghs::TStringsForm", "Grimhollow String Editor"));
    QCOMPARE(Control<QMenu>(window, "FileMenuItem")->title(), japanese("ghs::TStringsForm", "File"));
    QCOMPARE(Control(window, "GameDirectoryMenuItem")->text(), japanese("ghs::TStringsForm", "Set game directory"));
    QCOMPARE(Control(window, "ActionNew")->toolTip(), japanese("ghs::TStringsForm", "New file"));
    // The entry is picked by its position, 6, so adding or moving a code page in the list means
    // changing this index.
    QCOMPARE(Control<QComboBox>(window, "CodePageComboBox")->itemText(6), japanese("ghs::TStringsForm", "Russian"));
    QCOMPARE(window.document().model()->headerData(1, Qt::Horizontal).toString(), japanese("ghs::TStringsForm", "Text"));
    QCOMPARE(about->PageControl->tabText(1), japanese("ghs::TAboutForm", "Credits"));
    QVERIFY(about->VersionLabel->text().startsWith(japanese("ghs::TAboutForm", "Version") + QLatin1Char(' ')));
    QCOMPARE(goTo->StringLabel->text(), japanese("ghs::TGoToForm", "String:"));
    QCOMPARE(goTo->windowTitle(), japanese("ghs::TGoToForm", "Go to string"));
    QCOMPARE(findDialog->windowTitle(), japanese("ghs::FindReplaceDialog", "Find/Replace"));
    QCOMPARE(findDialog->ReplaceAllButton->text(), japanese("ghs::FindReplaceDialog", "Replace &all"));

    // An answer without a value ends the New prompt with no number given. The command is run just
    // for the title and prompt that the dialog recorded.
    shell.dialogs->inputAnswers << std::nullopt;
    Trigger(window, "ActionNew");
    QCOMPARE(shell.dialogs->inputTitles.value(0), japanese("ghs::TStringsForm", "New file"));
    QCOMPARE(shell.dialogs->inputPrompts.value(0), japanese("ghs::TStringsForm", "Number of strings:"));
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
}

void ShellTest::missingCatalogueChangesNothing()
{
    ShellFixture shell;
    shell.installCatalogue(QStringLiteral("ja"));  // only Japanese is there
    TStringsForm& window = shell.window();
    auto* goTo = window.findChild<ghs::TGoToForm*>();
    QVERIFY(goTo);
    Trigger(window, "FrenchMenuItem");

    // The choice is stored as "fr" although it cannot be shown: no item is checked, the texts stay
    // English and no error box appears.
    QCOMPARE(LanguageChecks(window), QStringList());
    QCOMPARE(SectionLines(shell.settings()), QStringList{QStringLiteral("Language=fr")});
    QCOMPARE(Control<QMenu>(window, "FileMenuItem")->title(), QStringLiteral("File"));
    QCOMPARE(goTo->StringLabel->text(), QStringLiteral("String:"));
    QVERIFY(shell.dialogs->errors.isEmpty());
}

void ShellTest::englishReturnsFromJapanese()
{
    ShellFixture shell;
    shell.installCatalogue(QStringLiteral("ja"));
    TStringsForm& window = shell.window();
    Trigger(window, "JapaneseMenuItem");
    // This makes sure that the switch to Japanese took effect. Otherwise the next comparison with
    // "File" would pass without anything having been switched back.
    QVERIFY(Control<QMenu>(window, "FileMenuItem")->title() != QStringLiteral("File"));
    Trigger(window, "EnglishMenuItem");
    QCOMPARE(Control<QMenu>(window, "FileMenuItem")->title(), QStringLiteral("File"));
    QCOMPARE(LanguageChecks(window), QStringList{QStringLiteral("EnglishMenuItem")});
    QCOMPARE(SectionLines(shell.settings()), QStringList{QStringLiteral("Language=en")});
}

void ShellTest::storedLanguageAppliedAtStartUp_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("fileMenu");

    QTest::newRow("French with its catalogue") << QByteArray("[GHStrings]\r\nLanguage=fr\r\n")
                                               << QStringList{"FrenchMenuItem"} << "Fichier";
    QTest::newRow("Japanese with its catalogue") << QByteArray("[GHStrings]\r\nLanguage=ja\r\n")
                                                 << QStringList{"JapaneseMenuItem"} << "ファイル";
    // A value the program did not write is passed on unchanged.
    QTest::newRow("unknown code") << QByteArray("[GHStrings]\r\nLanguage=xx\r\n") << QStringList() << "File";
}

void ShellTest::storedLanguageAppliedAtStartUp()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, checked);
    QFETCH(QString, fileMenu);

    ShellFixture shell;
    // Both catalogues are installed for every row, so the menu title shows which one was picked,
    // and the unknown code stays English even though catalogues are at hand.
    shell.installCatalogue(QStringLiteral("ja"));
    shell.installCatalogue(QStringLiteral("fr"));
    shell.writeSettings(settings);
    TStringsForm& window = shell.window();
    // Here the window is really shown, so the start-up work is reached through the show event and
    // not by calling FormShow.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(LanguageChecks(window), checked);
    QCOMPARE(Control<QMenu>(window, "FileMenuItem")->title(), fileMenu);
    // A stored code is written again, the same; none is not invented.
    QCOMPARE(shell.settings(), settings);
}

void ShellTest::nothingStoredLeavesTheSystemsLanguage()
{
    ShellFixture shell;
    shell.installCatalogue(QStringLiteral("ja"));
    shell.installCatalogue(QStringLiteral("fr"));
    TStringsForm& window = shell.window();
    window.FormShow();
    // Whatever the system's language gives, nothing is stored.
    QVERIFY(!QFile::exists(shell.settingsPath()));
    // The number of checks depends on the machine's locale: a language without a menu item gives
    // none, so the test asks for no more than one.
    QVERIFY(LanguageChecks(window).size() <= 1);
}

void ShellTest::commandLineLanguageLeavesStoredValue_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--lang=ja") << QStringList{"--lang=ja"};
    QTest::newRow("--lang ja") << QStringList{"--lang", "ja"};
    QTest::newRow("-lang ja") << QStringList{"-lang", "ja"};
    QTest::newRow("-l ja") << QStringList{"-l", "ja"};
}

void ShellTest::commandLineLanguageLeavesStoredValue()
{
    QFETCH(QStringList, arguments);
    // The arguments go to the fixture's constructor, because the window needs to know them when it
    // chooses its language at start-up.
    ShellFixture shell(arguments);
    shell.installCatalogue(QStringLiteral("ja"));
    // French is stored and its catalogue is present, so if the stored value won over the argument,
    // the menu would show French and the test would fail.
    shell.installCatalogue(QStringLiteral("fr"));
    const QByteArray stored("[GHStrings]\nLanguage=fr\n");
    shell.writeSettings(stored);
    TStringsForm& window = shell.window();
    window.FormShow();
    QCOMPARE(LanguageChecks(window), QStringList{QStringLiteral("JapaneseMenuItem")});
    QCOMPARE(Control<QMenu>(window, "FileMenuItem")->title(), QStringLiteral("ファイル"));
    QCOMPARE(shell.settings(), stored);
}

void ShellTest::languageWriteFailureStillSwitches()
{
    ShellFixture shell;
    shell.installCatalogue(QStringLiteral("ja"));
    QVERIFY(QDir().mkpath(shell.settingsPath()));
    TStringsForm& window = shell.window();
    Trigger(window, "JapaneseMenuItem");
    QCOMPARE(shell.dialogs->errors.size(), 1);
    // Failing to store the language costs one error message but does not hold back the switch,
    // unlike the font and the game directory.
    QCOMPARE(LanguageChecks(window), QStringList{QStringLiteral("JapaneseMenuItem")});
    QCOMPARE(Control<QMenu>(window, "FileMenuItem")->title(), QStringLiteral("ファイル"));
}

void ShellTest::goToOpensOnCurrentString()
{
    ShellFixture shell;
    TStringsForm& window = shell.window();
    window.FormShow();
    SetCurrentRow(window, 13);  // string 12
    // No string has the number -1, so this value would remain visible if the dialog had not been
    // answered.
    int shownValue = -1;
    QString shownLast;
    AnswerModal<ghs::TGoToForm>([&](ghs::TGoToForm& dialog) {
        shownValue = dialog.StringNumberSpinEdit->value();
        shownLast = dialog.StringNumberLabel->text();
        dialog.StringNumberSpinEdit->setValue(885);
        dialog.OKButton->click();
    });
    Trigger(window, "GoToItem");
    QCOMPARE(shownValue, 12);
    QCOMPARE(shownLast, QStringLiteral("885"));
    // Number 885 lands on row 886, one higher, and the selected row follows the current one.
    QCOMPARE(window.currentRow(), 886);
    QCOMPARE(window.SelectedRow, 886);

    // After a deletion the dialog shows the new last number.
    Trigger(window, "ActionDelete");
    AnswerModal<ghs::TGoToForm>([&](ghs::TGoToForm& dialog) {
        shownLast = dialog.StringNumberLabel->text();
        // The spin box cuts the value to its maximum, now 884 because one of the 886 strings is
        // gone. The jump therefore ends on row 885.
        dialog.StringNumberSpinEdit->setValue(100000);  // held to the bounds
        dialog.OKButton->click();
    });
    Trigger(window, "GoToItem");
    QCOMPARE(shownLast, QStringLiteral("884"));
    QCOMPARE(window.currentRow(), 885);
}

void ShellTest::goToCancelKeepsRow()
{
    ShellFixture shell;
    TStringsForm& window = shell.window();
    window.FormShow();
    SetCurrentRow(window, 40);
    AnswerModal<ghs::TGoToForm>([](ghs::TGoToForm& dialog) {
        // String 3 would be row 4, well away from row 40, so a jump despite Cancel could not go
        // unnoticed.
        dialog.StringNumberSpinEdit->setValue(3);
        dialog.CancelButton->click();
    });
    Trigger(window, "GoToItem");
    QCOMPARE(window.currentRow(), 40);
}

void ShellTest::goToEmptyTableJumpsNowhere()
{
    ShellFixture shell;
    TStringsForm& window = shell.window();
    window.document().reset(ghs::StringTable());
    bool shown = false;
    AnswerModal<ghs::TGoToForm>([&](ghs::TGoToForm& dialog) {
        shown = true;
        dialog.OKButton->click();
    });
    Trigger(window, "GoToItem");
    // The flag proves that the dialog opened even for a table with no strings. OK then leaves the
    // current row at 0, which means no row, and raises no error.
    QVERIFY(shown);
    QCOMPARE(window.currentRow(), 0);
    QVERIFY(shell.dialogs->errors.isEmpty());
}

void ShellTest::goToUsesTheProgramsDialog()
{
    // The window makes one Go-to dialog with itself; the command shows that
    // one, each time, and it jumps in this window.
    ShellFixture shell;
    TStringsForm& window = shell.window();
    window.FormShow();
    const QList<ghs::TGoToForm*> made = window.findChildren<ghs::TGoToForm*>();
    QCOMPARE(made.size(), 1);
    QList<ghs::TGoToForm*> shown;
    // Two different numbers are used so that the second jump has to move again, from row 8 to row
    // 301. A dialog that worked just once would fail here.
    for (int number : {7, 300}) {
        AnswerModal<ghs::TGoToForm>([&shown, number](ghs::TGoToForm& dialog) {
            shown << &dialog;
            dialog.StringNumberSpinEdit->setValue(number);
            dialog.OKButton->click();
        });
        Trigger(window, "GoToItem");
        QCOMPARE(window.currentRow(), number + 1);
    }
    // Both showings must give the same address as the dialog found before the first command, and
    // the count afterwards rules out extra ones.
    QCOMPARE(shown, (QList<ghs::TGoToForm*>{made[0], made[0]}));
    QCOMPARE(window.findChildren<ghs::TGoToForm*>().size(), 1);
}

void ShellTest::aboutShowsVersionLine()
{
    ShellFixture shell;
    TStringsForm& window = shell.window();
    QString version;
    bool modal = false;
    ghs::TAboutForm* shown = nullptr;
    AnswerModal<ghs::TAboutForm>([&](ghs::TAboutForm& about) {
        shown = &about;
        version = about.VersionLabel->text();
        // Modality is read while the box is open. The text is copied here as well, and the button
        // click must close the box or the command would not return.
        modal = about.isModal();
        about.BitBtn1->click();
    });
    Trigger(window, "AboutMenuItem");
    QCOMPARE(version, QStringLiteral("Version 1.3.0.0"));
    // The pointer kept from inside the box can still be compared after it closes, as the window's
    // own list of children is checked to hold exactly that one.
    QVERIFY(modal);
    // The window's own About box, the only one.
    QCOMPARE(window.findChildren<ghs::TAboutForm*>(), QList<ghs::TAboutForm*>{shown});
}

void ShellTest::aboutVersionLineFollowsLanguage()
{
    ShellFixture shell;
    shell.installCatalogue(QStringLiteral("fr"));
    TStringsForm& window = shell.window();
    Trigger(window, "FrenchMenuItem");
    QString version;
    AnswerModal<ghs::TAboutForm>([&](ghs::TAboutForm& about) {
        version = about.VersionLabel->text();
        about.reject();
    });
    Trigger(window, "AboutMenuItem");
    ghs::PoTranslator catalogue;
    QVERIFY(catalogue.loadCatalogue(ShippedCatalogue(QStringLiteral("fr"))));
    // Just the word is looked up in the catalogue. The space and the version number are the same
    // in every language.
    QCOMPARE(version, catalogue.translate("ghs::TAboutForm", "Version") + QStringLiteral(" 1.3.0.0"));
}

// The test class is declared in this source file, so its moc output must be included below, after
// the class, for the slots to be found.
QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
