// The interface language: the menu, the stored choice, the command line,
// and every window following a switch, driven through the real main window
// with the shipped catalogues in a folder of its own.

#include "shell_fixture.h"

#include "ui/dialogs/about_form.h"
#include "ui/dialogs/find_replace_dialog.h"
#include "ui/dialogs/goto_form.h"
#include "ui/document/busy_work.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

using ghs::TStringsForm;

// A test first puts the catalogues, settings and command line it needs into its own fixture, then
// takes the window, and only then clicks menu items. What was chosen is read from the settings
// file and what is shown from the check marks and texts, since the two may differ.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void japaneseTranslatesEveryWindow();
    void missingCatalogueChangesNothing();
    void englishReturnsFromJapanese();
    void storedLanguageAppliedAtStartUp_data();
    void storedLanguageAppliedAtStartUp();
    void nothingStoredLeavesTheSystemsLanguage();
    void commandLineLanguageLeavesStoredValue_data();
    void commandLineLanguageLeavesStoredValue();
    void languageWriteFailureStillSwitches();
    void checkMarkStaysWithTheShownLanguage_data();
    void checkMarkStaysWithTheShownLanguage();
    void checkedItemShowsItsMark();
    void coreMessagesInTheInterfaceLanguage();
};

void LanguageTest::japaneseTranslatesEveryWindow()
{
    ShellFixture shell;
    shell.installCatalogue(QStringLiteral("ja"));
    // The test's own copy of the catalogue, never installed. It supplies the expected texts, so a
    // reworded translation needs no change here.
    ghs::PoTranslator catalogue;
    QVERIFY(catalogue.loadCatalogue(ShippedCatalogue(QStringLiteral("ja"))));
    // Every text below must have a Japanese translation of its own.
    QStringList untranslated;
    // Returns the expected text and notes those without a real translation. A text translated as
    // itself would compare equal even if the window had never switched, so the comparison alone
    // would not notice it.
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
    // The find dialog is opened while the interface still has its first language, so the checks
    // below see an existing dialog being retranslated, not one built in Japanese.
    window.ActionFindReplaceExecute();
    auto* findDialog = window.findChild<ghs::FindReplaceDialog*>(QStringLiteral("ReplaceDialog"));
    QVERIFY(findDialog);

    Trigger(window, "JapaneseMenuItem");

    // Comparing with a list of one name also proves that no other language item is checked.
    QCOMPARE(LanguageChecks(window), QStringList{QStringLiteral("JapaneseMenuItem")});
    QCOMPARE(SectionLines(shell.settings()), QStringList{QStringLiteral("Language=ja")});
    QCOMPARE(ShownTitle(window), japanese("ghs::TStringsForm", "Grimhollow String Editor"));
    QCOMPARE(Control<QMenu>(window, "FileMenuItem")->title(), japanese("ghs::TStringsForm", "&File"));
    QCOMPARE(Control(window, "GameDirectoryMenuItem")->text(), japanese("ghs::TStringsForm", "Set game directory"));
    QCOMPARE(Control(window, "ActionNew")->toolTip(), japanese("ghs::TStringsForm", "New file"));
    QCOMPARE(Control<QComboBox>(window, "CodePageComboBox")->itemText(6), japanese("ghs::TStringsForm", "Russian"));
    // The column title comes from the model and not from a widget, so it has to follow the switch
    // by its own route.
    QCOMPARE(window.document().model()->headerData(kTextColumn, Qt::Horizontal).toString(),
             japanese("ghs::TStringsForm", "Text"));
    QCOMPARE(about->PageControl->tabText(1), japanese("ghs::TAboutForm", "Credits"));
    // The label may hold U+2060, the invisible word joiner, which would break the prefix
    // comparison. The no-break space after the word is kept and required.
    QVERIFY(about->VersionLabel->text().remove(QChar(0x2060)).startsWith(japanese("ghs::TAboutForm", "Version") +
                                                                          QChar(0x00A0)));
    QCOMPARE(Control<QMenu>(window, "ViewMenu")->title(), japanese("ghs::TStringsForm", "&View"));
    QCOMPARE(Control(window, "ActionShowPane")->text(), japanese("ghs::TStringsForm", "Translation pane"));
    QCOMPARE(goTo->StringLabel->text(), japanese("ghs::TGoToForm", "String:"));
    QCOMPARE(goTo->windowTitle(), japanese("ghs::TGoToForm", "Go to string"));
    QCOMPARE(findDialog->windowTitle(), japanese("ghs::FindReplaceDialog", "Find/Replace"));
    QCOMPARE(findDialog->ReplaceAllButton->text(), japanese("ghs::FindReplaceDialog", "Replace &all"));

    // The scripted answer carries no value, as only the title and prompt of the question matter
    // here.
    shell.dialogs->inputAnswers << std::nullopt;
    Trigger(window, "ActionNew");
    QCOMPARE(shell.dialogs->inputTitles.value(0), japanese("ghs::TStringsForm", "New file"));
    QCOMPARE(shell.dialogs->inputPrompts.value(0), japanese("ghs::TStringsForm", "Number of strings:"));
    // Checked last so that it covers every text looked up above, and lists all the untranslated
    // ones in a single message.
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
}

void LanguageTest::missingCatalogueChangesNothing()
{
    ShellFixture shell;
    shell.installCatalogue(QStringLiteral("ja"));  // only Japanese is there
    TStringsForm& window = shell.window();
    auto* goTo = window.findChild<ghs::TGoToForm*>();
    QVERIFY(goTo);
    Trigger(window, "FrenchMenuItem");

    // The interface is still English, and says so.
    QCOMPARE(LanguageChecks(window), QStringList{QStringLiteral("EnglishMenuItem")});
    // The file keeps the language asked for, although the check mark shows the one in use.
    QCOMPARE(SectionLines(shell.settings()), QStringList{QStringLiteral("Language=fr")});
    QCOMPARE(Control<QMenu>(window, "FileMenuItem")->title(), QStringLiteral("&File"));
    QCOMPARE(goTo->StringLabel->text(), QStringLiteral("String:"));
    // A missing catalogue is passed over without an error message.
    QVERIFY(shell.dialogs->errors.isEmpty());
}

void LanguageTest::englishReturnsFromJapanese()
{
    ShellFixture shell;
    shell.installCatalogue(QStringLiteral("ja"));
    TStringsForm& window = shell.window();
    Trigger(window, "JapaneseMenuItem");
    // Makes sure Japanese was really shown; otherwise the English title below would prove nothing.
    QVERIFY(Control<QMenu>(window, "FileMenuItem")->title() != QStringLiteral("&File"));
    Trigger(window, "EnglishMenuItem");
    QCOMPARE(Control<QMenu>(window, "FileMenuItem")->title(), QStringLiteral("&File"));
    QCOMPARE(LanguageChecks(window), QStringList{QStringLiteral("EnglishMenuItem")});
    // English is stored under its own code; the key is not removed on the way back to the
    // program's own language.
    QCOMPARE(SectionLines(shell.settings()), QStringList{QStringLiteral("Language=en")});
}

// The settings are raw bytes because the test compares the file byte for byte afterwards, line
// endings included.
void LanguageTest::storedLanguageAppliedAtStartUp_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("fileMenu");

    QTest::newRow("French with its catalogue") << QByteArray("[GHStrings]\r\nLanguage=fr\r\n")
                                               << QStringList{"FrenchMenuItem"} << "&Fichier";
    QTest::newRow("Japanese with its catalogue") << QByteArray("[GHStrings]\r\nLanguage=ja\r\n")
                                                 << QStringList{"JapaneseMenuItem"} << "ファイル(&F)";
    // A value the program did not write is passed on unchanged.
    QTest::newRow("unknown code") << QByteArray("[GHStrings]\r\nLanguage=xx\r\n") << QStringList{"EnglishMenuItem"}
                                  << "&File";
}

void LanguageTest::storedLanguageAppliedAtStartUp()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, checked);
    QFETCH(QString, fileMenu);

    ShellFixture shell;
    // Both catalogues are installed for every row, so the stored code alone decides between them.
    shell.installCatalogue(QStringLiteral("ja"));
    shell.installCatalogue(QStringLiteral("fr"));
    shell.writeSettings(settings);
    TStringsForm& window = shell.window();
    // The window is really shown here, where other tests call FormShow() directly, so start-up
    // runs as it does for a user.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(LanguageChecks(window), checked);
    QCOMPARE(Control<QMenu>(window, "FileMenuItem")->title(), fileMenu);
    // Each language by its own name, whatever the interface shows.
    QStringList names;
    for (const char* item : {"EnglishMenuItem", "JapaneseMenuItem", "FrenchMenuItem"})
        names << Control(window, item)->text();
    QCOMPARE(names, (QStringList{QStringLiteral("English"), QStringLiteral("日本語"), QStringLiteral("Français")}));
    // A stored code is written again, the same; none is not invented.
    QCOMPARE(shell.settings(), settings);
}

void LanguageTest::nothingStoredLeavesTheSystemsLanguage()
{
    ShellFixture shell;
    // With both catalogues there, a system set to Japanese or French can get its own language.
    // Which item is marked thus depends on the machine, and only the number of marks is checked.
    shell.installCatalogue(QStringLiteral("ja"));
    shell.installCatalogue(QStringLiteral("fr"));
    TStringsForm& window = shell.window();
    window.FormShow();
    // Whatever the system's language gives, nothing is stored, and the
    // language the interface shows carries the mark.
    QVERIFY(!QFile::exists(shell.settingsPath()));
    QCOMPARE(LanguageChecks(window).size(), 1);
}

// Four spellings of one option: long with an equals sign, long with a separate value, long with a
// single dash, and short. They must all act alike.
void LanguageTest::commandLineLanguageLeavesStoredValue_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--lang=ja") << QStringList{"--lang=ja"};
    QTest::newRow("--lang ja") << QStringList{"--lang", "ja"};
    QTest::newRow("-lang ja") << QStringList{"-lang", "ja"};
    QTest::newRow("-l ja") << QStringList{"-l", "ja"};
}

void LanguageTest::commandLineLanguageLeavesStoredValue()
{
    QFETCH(QStringList, arguments);
    ShellFixture shell(arguments);
    shell.installCatalogue(QStringLiteral("ja"));
    shell.installCatalogue(QStringLiteral("fr"));
    // The stored language differs from the one on the command line, and both have catalogues, so
    // the result shows which of them wins. The argument holds for this run only: the file must
    // come out byte for byte the same.
    const QByteArray stored("[GHStrings]\nLanguage=fr\n");
    shell.writeSettings(stored);
    TStringsForm& window = shell.window();
    window.FormShow();
    QCOMPARE(LanguageChecks(window), QStringList{QStringLiteral("JapaneseMenuItem")});
    QCOMPARE(Control<QMenu>(window, "FileMenuItem")->title(), QStringLiteral("ファイル(&F)"));
    QCOMPARE(shell.settings(), stored);
}

void LanguageTest::languageWriteFailureStillSwitches()
{
    ShellFixture shell;
    shell.installCatalogue(QStringLiteral("ja"));
    // A directory is created where the settings file should be, so opening it for writing fails
    // whatever rights the user running the test has.
    QVERIFY(QDir().mkpath(shell.settingsPath()));
    TStringsForm& window = shell.window();
    Trigger(window, "JapaneseMenuItem");
    // One click gives one error message, and the failed write does not hold back the switch.
    QCOMPARE(shell.dialogs->errors.size(), 1);
    QCOMPARE(LanguageChecks(window), QStringList{QStringLiteral("JapaneseMenuItem")});
    QCOMPARE(Control<QMenu>(window, "FileMenuItem")->title(), QStringLiteral("ファイル(&F)"));
}

void LanguageTest::checkMarkStaysWithTheShownLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("clicked");  // language items, in order
    QTest::addColumn<QString>("checked");

    // No catalogue for the language asked for: the program's own English.
    QTest::newRow("unknown language on the command line") << QStringList{"--lang=xx"} << QByteArray() << QStringList()
                                                          << "EnglishMenuItem";
    QTest::newRow("system language without a catalogue")
        << QStringList{"--lang=C"} << QByteArray() << QStringList() << "EnglishMenuItem";
    // Only Japanese is installed in this test, so the click on French finds nothing. The interface
    // stays in Japanese, the language shown before the click, and the mark must go back there
    // instead of following the click or falling back to English.
    QTest::newRow("French missing after Japanese")
        << QStringList() << QByteArray() << QStringList{"JapaneseMenuItem", "FrenchMenuItem"} << "JapaneseMenuItem";
    // Choosing the checked item again leaves it checked.
    QTest::newRow("Japanese twice") << QStringList() << QByteArray()
                                    << QStringList{"JapaneseMenuItem", "JapaneseMenuItem"} << "JapaneseMenuItem";
    // A click has to override the language applied from the file at start-up.
    QTest::newRow("stored Japanese, then English")
        << QStringList() << QByteArray("[GHStrings]\nLanguage=ja\n") << QStringList{"EnglishMenuItem"}
        << "EnglishMenuItem";
}

void LanguageTest::checkMarkStaysWithTheShownLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, clicked);
    QFETCH(QString, checked);

    ShellFixture shell(arguments);
    shell.installCatalogue(QStringLiteral("ja"));
    // Rows without settings of their own write an empty file here, so no language is stored.
    shell.writeSettings(settings);
    TStringsForm& window = shell.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The temporary byte array lives until the end of the statement, so the pointer stays valid
    // throughout the Trigger() call.
    for (const QString& item : clicked)
        Trigger(window, item.toLatin1().constData());
    QCOMPARE(LanguageChecks(window), QStringList{checked});
}

void LanguageTest::checkedItemShowsItsMark()
{
    // Qt's styles draw a checkable item's picture where its check mark
    // would go: the checked item must still look checked. Its picture is
    // compared with the same picture on an unchecked item, as the opened
    // menu shows them.
    ShellFixture shell;
    TStringsForm& window = shell.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Choosing English explicitly makes it the checked item whatever language the system has.
    Trigger(window, "EnglishMenuItem");
    // The picture of `item` as its menu, opened from the menu bar, shows it.
    const auto pictureOf = [&](const char* menuName, const char* item) {
        auto* menu = Control<QMenu>(window, menuName);
        QMenuBar* bar = window.menuBar();
        // The menu is opened by a real click on the middle of its title, so that it is laid out
        // and drawn as the user sees it.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        // The popup may take a while to appear. If it never does, the result is a null image, in
        // which no pixel counts as marked.
        if (!QTest::qWaitFor([&] { return menu->isVisible(); }))
            return QImage();
        const QRect row = menu->actionGeometry(Control(window, item));
        // Cuts a square as high as the row from its left end, where the picture is drawn: a row 24
        // pixels high gives 24 by 24 pixels. The item's text, in the same colour as the mark, must
        // be kept out as far as possible.
        const QImage picture = menu->grab().toImage().copy(QRect(row.topLeft(), QSize(row.height(), row.height())));
        // Closed again so that the next call starts with no menu open; a click on the title of an
        // open menu would close it.
        menu->close();
        return picture;
    };
    const QImage checked = pictureOf("LanguageMenu", "EnglishMenuItem");
    const QImage unchecked = pictureOf("LanguageMenu", "FrenchMenuItem");
    // A toggle with a picture of its own, checked and then not.
    const QImage paneShown = pictureOf("ViewMenu", "ActionShowPane");
    // The pane is on at first, so the picture taken above is the checked one and this click
    // unchecks the item.
    Trigger(window, "ActionShowPane");
    const QImage paneHidden = pictureOf("ViewMenu", "ActionShowPane");

    // The mark is drawn in the menu's text colour.
    const QColor text = Control<QMenu>(window, "LanguageMenu")->palette().color(QPalette::Text);
    // Counts the pixels close to the text colour. The differences in red, green and blue are added
    // up and must stay below 60, so the softened edges of the mark count too. Against black text,
    // (20, 20, 19) adds up to 59 and counts, while (20, 20, 20) does not.
    const auto marked = [&](const QImage& picture) {
        int pixels = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                pixels += qAbs(pixel.red() - text.red()) + qAbs(pixel.green() - text.green()) +
                              qAbs(pixel.blue() - text.blue()) < 60;
            }
        return pixels;
    };
    // The pictures may hold dark pixels of their own, so the counts are compared with each other
    // and not with zero. If the unchecked picture has 30 such pixels, the checked one needs at
    // least 50.
    QVERIFY2(marked(checked) >= marked(unchecked) + 20,
             qPrintable(QStringLiteral("%1 against %2").arg(marked(checked)).arg(marked(unchecked))));
    QVERIFY2(marked(paneShown) >= marked(paneHidden) + 20,
             qPrintable(QStringLiteral("%1 against %2").arg(marked(paneShown)).arg(marked(paneHidden))));
}

// What the core says (a check's finding, a read warning, an error) comes in
// the interface language, with the names and values it carries kept.
void LanguageTest::coreMessagesInTheInterfaceLanguage()
{
    ShellFixture shell;
    shell.installCatalogue(QStringLiteral("fr"));
    shell.writeSettings("[GHStrings]\r\nLanguage=fr\r\n");
    // Each row of the pair carries one problem. "or" lacks the %d of "%d gold", and "Retour" lacks
    // the two leading spaces of "  Back".
    shell.write(QStringLiteral("text_eng.txt"), "%d gold\r\n  Back\r\n");
    shell.write(QStringLiteral("text_fra.txt"), "or\r\nRetour\r\n");
    // The source is given as an option and the file to edit as a plain argument, so both are open
    // once FormShow() returns.
    shell.setCommandLine({QStringLiteral("--source=") + shell.path(QStringLiteral("text_eng.txt")),
                          QStringLiteral("text_fra.txt")});
    TStringsForm& window = shell.window();
    window.FormShow();
    QCOMPARE(shell.dialogs->errors, QStringList());
    QCOMPARE(GridCell(window, 0).data(Qt::ToolTipRole).toString(),
             QStringLiteral("placeholders : \"%d\" manquant"));
    QCOMPARE(GridCell(window, 1).data(Qt::ToolTipRole).toString(),
             QStringLiteral("whitespace : blancs en tête : aucun, la source en a 2 espaces"));
    // The pane says the current row's problems, and says them again when
    // the language changes.
    auto* paneMessages = Control<QLabel>(window, "PaneMessages");
    QCOMPARE(paneMessages->text(), QStringLiteral("placeholders : \"%d\" manquant"));
    // The row and its problem stay the same, so only the language switch can change the text. The
    // punctuation follows too: French puts a space before the colon, English does not.
    Trigger(window, "EnglishMenuItem");
    QCOMPARE(paneMessages->text(), QStringLiteral("placeholders: \"%d\" missing"));
    Trigger(window, "FrenchMenuItem");
    QCOMPARE(paneMessages->text(), QStringLiteral("placeholders : \"%d\" manquant"));

    // Keeps events running until no work is in progress, so the next file is opened from an idle
    // window.
    QTRY_VERIFY(!ghs::IsBusy());
    // The byte E9 is é in Latin-1. In UTF-8 it starts a three-byte sequence, which the line end
    // after it breaks off, so the file cannot be read as UTF-8.
    shell.write(QStringLiteral("latin1.txt"), "caf\xE9\r\n");
    shell.dialogs->open.answers << shell.path(QStringLiteral("latin1.txt"));
    Trigger(window, "ActionOpen");
    QCOMPARE(shell.dialogs->warnings.size(), 1);
    // Only the end of the message is compared: the path, the line number 1 and the translated
    // warning.
    QVERIFY2(shell.dialogs->warnings.constLast().endsWith(
                 shell.path(QStringLiteral("latin1.txt")) +
                 QStringLiteral(":1 : avertissement : pas en UTF-8 (à partir d'ici ces octets sont gardés tels quels "
                                "et peuvent s'afficher comme d'autres caractères) ; enregistrez le fichier en UTF-8")),
             qPrintable(shell.dialogs->warnings.constLast()));
    // A byte that is no character, as the code page check names it.
    QVERIFY2(GridCell(window, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("octet E9")),
             qPrintable(GridCell(window, 0).data(Qt::ToolTipRole).toString()));

    // This file is never written, so opening it must fail. The expected message is French
    // throughout, including the reason after the colon, and carries the path unchanged.
    const QString missing = shell.path(QStringLiteral("missing.dat"));
    shell.dialogs->open.answers << missing;
    Trigger(window, "ActionOpen");
    QCOMPARE(shell.dialogs->errors,
             QStringList{QStringLiteral("Impossible d'ouvrir le fichier « %1 » : Aucun fichier ou dossier de ce nom")
                             .arg(missing)});
}

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
