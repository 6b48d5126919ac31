// The start-up sequence with files on the command line, and files dropped on
// the window, through the real main window in a folder of its own.

#include "shell_fixture.h"

#include "ui/document/string_table_model.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

using ghs::TStringsForm;

namespace {

// Rows count from 1 for strings: row 1 holds the first string, which the grid model shows as its
// row 0. The view is turned into text by its size, so nothing relies on a closing null byte.
QString Text(const TStringsForm& form, int row)
{
    const std::string_view text = form.document().table().text(row);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Files every case can name: two game strings files that load, one whose
// extension no reader takes (the load returns false), one whose load raises
// an error, and a folder with a file's name.
void WriteFiles(const ShellFixture& shell)
{
    // The length is given because QByteArray would otherwise stop at the first null. Each string
    // ends in one, so "one" and "two" take 4 bytes each, 8 in all.
    shell.write(QStringLiteral("first.dat"), QByteArray("one\0two\0", 8));
    shell.write(QStringLiteral("second.dat"), QByteArray("deux\0", 5));
    shell.write(QStringLiteral("notes.xyz"), "no reader takes this");
    shell.write(QStringLiteral("broken.po"), "msgid \"never closed\n");
    // QVERIFY returns from this helper only: a failure marks the case as failed, but the calling
    // test function still runs on.
    QVERIFY(QDir().mkpath(shell.path(QStringLiteral("folder.dat"))));
}

// "@name" stands for the file's full path in the test folder.
QStringList Resolved(const ShellFixture& shell, const QStringList& arguments)
{
    QStringList paths;
    // Whatever follows the "@" is joined to the folder, trailing words included, so "@missing.dat
    // does not exist." becomes the full path followed by "does not exist." That lets the same
    // helper build arguments, file names and expected report lines. Entries without "@", such as
    // "--lang=fr" or an empty string, pass through unchanged.
    for (const QString& argument : arguments)
        paths << (argument.startsWith(QLatin1Char('@')) ? shell.path(argument.mid(1)) : argument);
    return paths;
}

}  // namespace

// Each case builds its own ShellFixture and window, so cases share no state and can run in any
// order. Some call FormShow() directly, to see the moment start-up returns; others show the window
// and wait for it, to check that showing it sets off the same sequence. A slot whose name ends in
// _data fills the table for the slot of the same name, which then runs once for each row.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void commandLineFiles_data();
    void commandLineFiles();
    void startUpBoxComesOverTheShownWindow_data();
    void startUpBoxComesOverTheShownWindow();
    void loadWarningsInOneBox();
    void shownWindowRunsStartUpOnce();
    void dataFolderBesideLoadedFile();
    void workingDirectoryAndItsDataFolder_data();
    void workingDirectoryAndItsDataFolder();
    void drops_data();
    void drops();
    void dropLeavesEverythingWhenNothingLoads();
    void dropEventLoadsFile();
};

void StartupTest::commandLineFiles_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("loaded");  // the argument that loaded; empty for none
    QTest::addColumn<QString>("firstString");
    // The lines of the one box that follows start-up: "@name" for each file
    // that did not load, by what the line says of it.
    QTest::addColumn<QStringList>("reported");

    // Follows "@notes.xyz " in the expected lines, so the path and the reason are checked as one
    // piece of text.
    const QString notOpened = QStringLiteral("cannot be opened: the editor opens .dat, .txt, .po, .pot files.");
    QTest::newRow("two that load: only the first") << QStringList{"@first.dat", "@second.dat"} << "@first.dat"
                                                   << "one" << QStringList();
    QTest::newRow("missing, then one that loads") << QStringList{"@missing.dat", "@second.dat"} << "@second.dat"
                                                  << "deux" << QStringList{"@missing.dat does not exist."};
    QTest::newRow("a folder is no file") << QStringList{"@folder.dat", "@second.dat"} << "@second.dat" << "deux"
                                         << QStringList{"@folder.dat is a folder, not a file."};
    QTest::newRow("load returns false") << QStringList{"@notes.xyz", "@second.dat"} << "@second.dat" << "deux"
                                        << QStringList{"@notes.xyz " + notOpened};
    // Only the path is expected here; the wording of the load error is left open.
    QTest::newRow("load raises an error") << QStringList{"@broken.po", "@second.dat"} << "@second.dat" << "deux"
                                          << QStringList{"@broken.po"};
    QTest::newRow("--lang=fr and a file") << QStringList{"--lang=fr", "@first.dat"} << "@first.dat" << "one"
                                          << QStringList();
    // The code after -l is no file, even when a file has that name.
    QTest::newRow("-l takes the next argument") << QStringList{"-l", "@first.dat", "@second.dat"} << "@second.dat"
                                                << "deux" << QStringList();
    // Neither the argument nor the expected name has an "@", so the document must keep the name as
    // it was typed, not made absolute. The row works only while the test folder is the working
    // directory.
    QTest::newRow("bare name in the working directory") << QStringList{"second.dat"} << "second.dat" << "deux"
                                                        << QStringList();
    // With no file loaded, row 1 is expected to be empty, and each failed argument gets its own
    // line in the one box, in command line order.
    QTest::newRow("nothing loads") << QStringList{"@missing.dat", "@notes.xyz"} << "" << ""
                                   << QStringList{"@missing.dat does not exist.", "@notes.xyz " + notOpened};
}

void StartupTest::commandLineFiles()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, loaded);
    QFETCH(QString, firstString);
    QFETCH(QStringList, reported);

    ShellFixture shell;
    WriteFiles(shell);
    // Files and command line must be in place before FormShow(), which reads them as it runs the
    // start-up.
    shell.setCommandLine(Resolved(shell, arguments));
    TStringsForm& window = shell.window();
    window.FormShow();
    // The box comes once start-up has returned.
    QCOMPARE(shell.dialogs->errors.size(), 0);
    // Delivers what start-up left in the event queue, the report box among it. Without this call
    // the list of errors would still be empty below.
    QCoreApplication::processEvents();

    if (reported.isEmpty()) {
        QCOMPARE(shell.dialogs->errors, QStringList());
    } else {
        // A failed QCOMPARE leaves the function, so this check also guards the index into errors
        // on the next line, as the check of the line count guards reported[i] in the loop.
        QCOMPARE(shell.dialogs->errors.size(), 1);
        const QStringList lines = shell.dialogs->errors[0].split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), reported.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i].contains(Resolved(shell, {reported[i]}).value(0)), qPrintable(lines[i]));
    }
    QCOMPARE(Text(window, 1), firstString);
    if (loaded.isEmpty()) {
        // The designed table, numbered; the dialogs start in the working
        // directory.
        QCOMPARE(window.document().fileName(), QString());
        // One row more than there are strings, since row 0 holds none. The number shown trails the
        // row by one: row 886 shows "885", just as row 1 shows "0" after a load.
        QCOMPARE(window.document().table().rowCount(), ghs::StringDocument::kDesignedStringCount + 1);
        QCOMPARE(window.document().table().number(886), "885");
        QCOMPARE(window.openDialogDirectory(), shell.folder());
        // The import dialog has no directory until a file loads or a data folder is found, while
        // the open dialog already has one.
        QCOMPARE(window.importDialogDirectory(), QString());
        return;
    }
    QCOMPARE(window.document().fileName(), Resolved(shell, {loaded}).value(0));
    QCOMPARE(window.document().table().number(1), "0");
    // All the files lie directly in the test folder and no hfdata folder is made here, so a load
    // points both dialogs at the folder itself.
    QCOMPARE(window.openDialogDirectory(), shell.folder());
    QCOMPARE(window.importDialogDirectory(), shell.folder());
}

void StartupTest::startUpBoxComesOverTheShownWindow_data()
{
    QTest::addColumn<QString>("argument");
    // The two rows cover two sources of a report: a path that is not there, and a load that raises
    // an error.
    QTest::newRow("missing file") << "missing.dat";
    QTest::newRow("load raises an error") << "broken.po";
}

void StartupTest::startUpBoxComesOverTheShownWindow()
{
    QFETCH(QString, argument);
    ShellFixture shell;
    WriteFiles(shell);
    shell.setCommandLine({shell.path(argument)});
    TStringsForm& window = shell.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The box comes some time after the window is exposed, so this keeps the event loop running
    // until it arrives or the wait times out.
    QTRY_COMPARE(shell.dialogs->errors.size(), 1);
    QVERIFY2(shell.dialogs->errors[0].contains(shell.path(argument)), qPrintable(shell.dialogs->errors[0]));
    // Comparing the whole list checks two things: there is a single entry, and the window was
    // already visible when the box came.
    QCOMPARE(shell.dialogs->errorsOverShownWindow, QList<bool>{true});
}

void StartupTest::loadWarningsInOneBox()
{
    // A catalogue whose second entry names no string number: the load goes
    // on and says so, in one box after start-up.
    ShellFixture shell;
    // The entry with the empty msgid is the catalogue's header. "guitext:0" names string 0, which
    // is table row 1, so its msgstr "b" is the text expected there.
    shell.write(QStringLiteral("text_eng.po"), "msgid \"\"\nmsgstr \"\"\n\n#: guitext:0\nmsgid \"a\"\nmsgstr \"b\"\n\n"
                                               "#: somewhere.c\nmsgid \"c\"\nmsgstr \"d\"\n");
    shell.setCommandLine({shell.path(QStringLiteral("text_eng.po"))});
    TStringsForm& window = shell.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(shell.dialogs->warnings.size(), 1);
    QVERIFY2(shell.dialogs->warnings[0].contains(QStringLiteral("text_eng.po:")), qPrintable(shell.dialogs->warnings[0]));
    QCOMPARE(Text(window, 1), QStringLiteral("b"));
    QCOMPARE(shell.dialogs->errors, QStringList());
}

void StartupTest::shownWindowRunsStartUpOnce()
{
    ShellFixture shell;
    WriteFiles(shell);
    shell.setCommandLine({shell.path(QStringLiteral("first.dat"))});
    TStringsForm& window = shell.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.document().fileName(), shell.path(QStringLiteral("first.dat")));
    QCOMPARE(Text(window, 2), QStringLiteral("two"));

    // Showing the window again runs nothing of the start-up.
    ghs::StringTableModel* model = window.document().model();
    // The edit serves as a marker. Model row 0 is table row 1, and a second start-up would load
    // first.dat again and put "one" back in place of "edited".
    QVERIFY(model->setData(model->index(0, kTextColumn), QStringLiteral("edited")));
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(Text(window, 1), QStringLiteral("edited"));
}

void StartupTest::dataFolderBesideLoadedFile()
{
    ShellFixture shell;
    WriteFiles(shell);
    QVERIFY(QDir().mkpath(shell.path(QStringLiteral("hfdata"))));
    // The missing file comes first, so the directories have to follow from the file that did load.
    shell.setCommandLine({shell.path(QStringLiteral("missing.dat")), shell.path(QStringLiteral("second.dat"))});
    TStringsForm& window = shell.window();
    window.FormShow();
    QCOMPARE(window.document().fileName(), shell.path(QStringLiteral("second.dat")));
    // The data folder wins over the folder of the file, for both dialogs, and is given with a
    // trailing slash.
    QCOMPARE(window.openDialogDirectory(), shell.path(QStringLiteral("hfdata/")));
    QCOMPARE(window.importDialogDirectory(), shell.path(QStringLiteral("hfdata/")));
}

void StartupTest::workingDirectoryAndItsDataFolder_data()
{
    QTest::addColumn<QByteArray>("settings");  // "@" stands for the test folder
    QTest::addColumn<QStringList>("folders");  // made in the test folder
    QTest::addColumn<QString>("openDirectory");
    QTest::addColumn<QString>("importDirectory");

    // With nothing stored and no data folder, only the open dialog gets a directory. In this table
    // the import dialog gets one only where an hfdata folder is found.
    QTest::newRow("working directory") << QByteArray() << QStringList() << "@" << "";
    QTest::newRow("working directory's data folder") << QByteArray() << QStringList{"hfdata"} << "@/hfdata/"
                                                     << "@/hfdata/";
    QTest::newRow("stored game directory") << QByteArray("[GHStrings]\nDirectory=@/game\n") << QStringList{"game"}
                                           << "@/game" << "";
    // Both places have a data folder here, to show that the one under the stored directory is
    // chosen over the one in the working directory.
    QTest::newRow("stored game directory's data folder")
        << QByteArray("[GHStrings]\nDirectory=@/game\n") << QStringList{"game/hfdata", "hfdata"}
        << "@/game/hfdata/" << "@/game/hfdata/";
    // A stored folder is taken as it is, whether or not it still exists.
    QTest::newRow("stored folder that is gone") << QByteArray("[GHStrings]\nDirectory=@/gone\n") << QStringList()
                                                << "@/gone" << "";
}

void StartupTest::workingDirectoryAndItsDataFolder()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, folders);
    QFETCH(QString, openDirectory);
    QFETCH(QString, importDirectory);

    ShellFixture shell;
    const QByteArray folder = shell.folder().toUtf8();
    // An "@" in the settings becomes the real folder, which differs from run to run. The file is
    // written before the window is made and start-up runs.
    shell.writeSettings(settings.replace('@', folder));
    for (const QString& made : folders)
        QVERIFY(QDir().mkpath(shell.path(made)));
    TStringsForm& window = shell.window();
    // No command line is set, so no file loads and the directories can come only from the settings
    // or the working directory.
    window.FormShow();
    QCOMPARE(window.openDialogDirectory(), openDirectory.replace(QLatin1Char('@'), shell.folder()));
    QCOMPARE(window.importDialogDirectory(), importDirectory.replace(QLatin1Char('@'), shell.folder()));
}

void StartupTest::drops_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("firstString");
    QTest::addColumn<int>("errors");

    // Two paths fail before the one that loads, yet a single error box is expected.
    QTest::newRow("three files, only the last loads") << QStringList{"@notes.xyz", "@folder.dat", "@second.dat"}
                                                      << "@second.dat" << "deux" << 1;
    QTest::newRow("two that load: only the first") << QStringList{"@first.dat", "@second.dat"} << "@first.dat"
                                                   << "one" << 0;
    // No test that a dropped path exists: its load raises the error.
    QTest::newRow("missing file, then one that loads") << QStringList{"@missing.dat", "@first.dat"} << "@first.dat"
                                                       << "one" << 1;
    QTest::newRow("load raises an error") << QStringList{"@broken.po", "@second.dat"} << "@second.dat" << "deux"
                                          << 1;
}

void StartupTest::drops()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, loaded);
    QFETCH(QString, firstString);
    QFETCH(int, errors);

    ShellFixture shell;
    WriteFiles(shell);
    // A data folder beside the file is not used by a drop.
    QVERIFY(QDir().mkpath(shell.path(QStringLiteral("hfdata"))));
    TStringsForm& window = shell.window();
    // The handler is called without start-up and no events are run afterwards, so its error boxes
    // must have come by the time it returns, unlike the start-up box.
    window.FormDropFiles(Resolved(shell, paths));
    QCOMPARE(shell.dialogs->errors.size(), errors);
    QCOMPARE(window.document().fileName(), Resolved(shell, {loaded}).value(0));
    QCOMPARE(Text(window, 1), firstString);
    QCOMPARE(window.openDialogDirectory(), shell.folder());
    QCOMPARE(window.importDialogDirectory(), shell.folder());
}

void StartupTest::dropLeavesEverythingWhenNothingLoads()
{
    ShellFixture shell;
    WriteFiles(shell);
    TStringsForm& window = shell.window();
    window.FormDropFiles({shell.path(QStringLiteral("first.dat"))});
    // Neither directory is the test folder, so if the failed drop below set either one, the
    // comparison would show it.
    window.setOpenDialogDirectory(QStringLiteral("/open"));
    window.setImportDialogDirectory(QStringLiteral("/import"));
    window.FormDropFiles({shell.path(QStringLiteral("notes.xyz"))});
    QCOMPARE(window.document().fileName(), shell.path(QStringLiteral("first.dat")));
    QCOMPARE(Text(window, 1), QStringLiteral("one"));
    QCOMPARE(window.openDialogDirectory(), QStringLiteral("/open"));
    QCOMPARE(window.importDialogDirectory(), QStringLiteral("/import"));
}

void StartupTest::dropEventLoadsFile()
{
    ShellFixture shell;
    WriteFiles(shell);
    TStringsForm& window = shell.window();
    QVERIFY(window.acceptDrops());
    // The drag events only point to this object and do not own it, so it has to outlive both of
    // them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(shell.path(QStringLiteral("notes.xyz"))),
                  QUrl::fromLocalFile(shell.path(QStringLiteral("second.dat")))});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The enter event goes first, as in a real drag: a window that does not accept it is not
    // offered the drop.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    // The first URL has an extension no reader takes, so the drop has to move on to the second.
    QCOMPARE(window.document().fileName(), shell.path(QStringLiteral("second.dat")));
    QCOMPARE(Text(window, 1), QStringLiteral("deux"));
}

// The test class is declared in this .cpp with Q_OBJECT, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
