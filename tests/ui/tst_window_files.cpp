// The file commands of the main window: Open, Save, Save As, Reload and
// Import from Script, with their dialogs, on real files.

#include "window_fixture.h"

#include "formats/file_commands.h"
#include "ui/app/application.h"
#include "ui/app/translator.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <string>
#include <utility>

using ghs::TStringsForm;

// Runs the window's file commands against real files in temporary folders and compares the table,
// the file name, the code page and the bytes on disk. A test first queues its answers in
// window.dialogs, then fires a command with Trigger or calls the window directly. The dialogs
// object hands out those answers and records each request, question and error for the checks that
// follow. A file dialog without a queued answer counts as cancelled, so answers must be queued
// before the command that needs them.
class WindowFilesTest : public QObject {
    Q_OBJECT

private slots:
    void openSetsCodePageAndFileName();
    void openDialogGetsFiltersAndDirectory();
    void saveOfCatalogueAsksForName();
    void templateSaveEmptiesFileName();
    void csvSaveThenReload();
    void reloadUsesCodePageAsSet();
    void unknownExtensionKeepsFileName();
    // Qt Test runs the slot with the _data suffix first and then calls the slot without it once
    // for each row, so the two names have to stay in step.
    void failedLoadKeepsTableAndName_data();
    void failedLoadKeepsTableAndName();
    void rawBytesSurviveSave();
    void importFromScript();
    void fileChangedOnDiskIsNeverLostSilently();
    void saveBeyondTheFileSizeLimitKeepsTheEdits();
};

// Starts from row 100 so that the load is seen to move the selection: the new table has two
// strings, and row 1 must be selected afterwards.
void WindowFilesTest::openSetsCodePageAndFileName()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text_rus.dat"));
    // The length is given because the text holds NUL bytes, at which a plain C string would end.
    // The nine bytes are "abc", NUL, "def", NUL and one more NUL, and that last one adds no third
    // string.
    WriteFile(path, QByteArray("abc\0def\0\0", 9));
    Window window;
    SetCurrentRow(*window.form, 100);
    window.dialogs->open.answers << path;

    Trigger(*window.form, "ActionOpen");

    QCOMPARE(window.dialogs->errors, QStringList());
    // The name text_rus.dat alone brings the window from its starting code page 850 to -1, which
    // the combo box shows as Russian.
    QCOMPARE(window.doc().codePage(), -1);
    QCOMPARE(Control<QComboBox>(*window.form, "CodePageComboBox")->currentText(), QStringLiteral("Russian"));
    QCOMPARE(window.doc().fileName(), path);
    QCOMPARE(window.model()->rowCount(), 2);
    QCOMPARE(Numbers(window.doc()), Sequence(0, 1));
    // The status bar counts strings from 0 while SelectedRow counts rows from 1, so string 0 and
    // row 1 are the same place.
    QCOMPARE(StatusBar(*window.form)->panelText(1), QStringLiteral("0"));
    QCOMPARE(window->SelectedRow(), 1);

    // A .txt file leaves the code page alone.
    const QString textPath = folder.filePath(QStringLiteral("text_jpn.txt"));
    WriteFile(textPath, "one\r\ntwo\r\nthree\r\n");
    QVERIFY(window->LoadFile(textPath));
    // The name would give 932 to a .dat file, as the "missing file" row of
    // failedLoadKeepsTableAndName_data expects, but here -1 stays from the load before.
    QCOMPARE(window.doc().codePage(), -1);
    QCOMPARE(Texts(window.doc()), (QStringList{"one", "two", "three"}));
    QCOMPARE(window.doc().fileName(), textPath);
}

// Opens three dialogs without an answer and examines what each was asked to show: folder, suffix,
// title and filter.
void WindowFilesTest::openDialogGetsFiltersAndDirectory()
{
    Window window;
    window->setOpenDialogDirectory(QStringLiteral("/games/grimhollow/hfdata"));
    window->setImportDialogDirectory(QStringLiteral("/games/grimhollow/levels"));
    Trigger(*window.form, "ActionOpen");
    Trigger(*window.form, "SaveAsMenuItem");
    Trigger(*window.form, "ActionImport");
    QCOMPARE(window.dialogs->open.requests.size(), 1);
    const ghs::FileDialogRequest open = window.dialogs->open.requests[0];
    QCOMPARE(open.directory, QStringLiteral("/games/grimhollow/hfdata"));
    QCOMPARE(open.defaultSuffix, QStringLiteral("dat"));
    QCOMPARE(open.title, QStringLiteral("Open"));
    // It starts on every file it can open.
    QCOMPARE(open.filter, QStringLiteral("All supported files (gtext_*.dat text_*.dat map*.*.dat text.dat uv1text.dat "
                                         "*.dat *.txt *.po *.pot);;GUI strings files (gtext_*.dat);;Text strings files (text_*.dat);;"
                                         "Map strings files (map*.*.dat);;Original strings files (text.dat);;"
                                         "The Undervaults strings files (uv1text.dat);;All dat files (*.dat);;"
                                         "Text files (*.txt);;Portable Object files (*.po *.pot)"));
    // value(0) gives an empty request if no dialog was opened, so a missing dialog fails a
    // comparison below instead of indexing past the end of the list.
    const ghs::FileDialogRequest save = window.dialogs->save.requests.value(0);
    QCOMPARE(save.defaultSuffix, QStringLiteral("dat"));
    // Neither folder set above may leak into the save dialog, which has no current file to take
    // one from.
    QCOMPARE(save.directory, QString());
    const ghs::FileDialogRequest import = window.dialogs->import.requests.value(0);
    // The format table's filters (checked against the table in
    // test_file_commands), each one a text the shipped catalogues translate.
    ghs::PoTranslator french;
    // The catalogue is only loaded, not installed, so the window's own texts stay English for the
    // comparisons.
    QVERIFY(french.loadCatalogue(QStringLiteral(GHS_TEST_DATA "/../../translations/ghstrings.fr.po")));
    // Each pair holds the filter a dialog was given and the core's own wording of it, which
    // ToQtFilter turns into Qt's form.
    const std::pair<QString, std::string> filters[] = {
        {open.filter, ghs::DialogFilter(ghs::FileDialog::Open)},
        {save.filter, ghs::DialogFilter(ghs::FileDialog::SaveAs)},
        {import.filter, ghs::ScriptImportFilter()},
    };
    for (const auto& [shown, table] : filters) {
        // The open dialog puts its "All supported files" entry before them.
        const QString expected = ghs::ToQtFilter(QString::fromStdString(table));
        // Save As and Import must match the table exactly. Only the open filter may have something
        // in front, and then the table's part must follow a ";;" and run to the end.
        QVERIFY2(shown == expected || (shown == open.filter && shown.endsWith(QStringLiteral(";;") + expected)),
                 qPrintable(shown));
        // The catalogue is looked up with the core's wording, not Qt's form, and an empty result
        // means it has no translation for that text.
        QVERIFY2(!french.translate("ghs::TStringsForm", table.c_str()).isEmpty(), table.c_str());
    }
    QCOMPARE(import.directory, QStringLiteral("/games/grimhollow/levels"));
    QCOMPARE(window->selectDirectoryDialogRequest().filter, QStringLiteral("Hollowforge executable (hollowforge.exe)"));
    // Every dialog was cancelled: nothing changed.
    QCOMPARE(window.model()->rowCount(), 886);
    QCOMPARE(window.dialogs->errors, QStringList());
}

// A catalogue can be opened, but Save does not write back to it: the command asks for a name, as
// Save As does. The first round is cancelled and must leave the catalogue's bytes alone; the
// second names a .dat file, which then becomes the current file.
void WindowFilesTest::saveOfCatalogueAsksForName()
{
    QTemporaryDir folder;
    const QString catalogue = folder.filePath(QStringLiteral("text_kor.po"));
    WriteFile(catalogue, "msgid \"\"\nmsgstr \"\"\n\n#: guitext:0\nmsgid \"a\"\nmsgstr \"b\"\n");
    Window window;
    QVERIFY2(window->LoadFile(catalogue), qPrintable(window.dialogs->errors.join('\n')));
    // The code page follows the _kor part of the name for a .po file too, unlike for a .txt file.
    QCOMPARE(window.doc().codePage(), 949);
    QCOMPARE(window.doc().fileName(), catalogue);
    const QByteArray before = ReadFile(catalogue);

    Trigger(*window.form, "ActionSave");  // cancelled save dialog
    QCOMPARE(window.dialogs->save.requests.size(), 1);
    QCOMPARE(ReadFile(catalogue), before);

    const QString target = folder.filePath(QStringLiteral("text_kor.dat"));
    window.dialogs->save.answers << target;
    Trigger(*window.form, "ActionSave");
    // The second request proves that the cancelled round did not change how Save treats the
    // catalogue.
    QCOMPARE(window.dialogs->save.requests.size(), 2);
    QVERIFY(QFile::exists(target));
    QCOMPARE(window.doc().fileName(), target);
}

// Exporting a .pot template writes the file but leaves the window without a current file, so a
// later Save cannot go to the template or back to the old .dat.
void WindowFilesTest::templateSaveEmptiesFileName()
{
    QTemporaryDir folder;
    Window window;
    FillStrings(window.doc(), 3);
    // Gives the window a current name without loading anything, so that its loss after the export
    // can be seen.
    window.doc().setFileName(folder.filePath(QStringLiteral("text_eng.dat")));
    const QString pot = folder.filePath(QStringLiteral("text_eng.pot"));
    window.dialogs->save.answers << pot;
    Trigger(*window.form, "SaveAsMenuItem");
    QVERIFY(QFile::exists(pot));
    QCOMPARE(window.doc().fileName(), QString());
    // With no current name Save has to ask, which makes this the second request. It is left
    // unanswered and so cancelled.
    Trigger(*window.form, "ActionSave");
    QCOMPARE(window.dialogs->save.requests.size(), 2);
}

// CSV can be saved and reloaded but not opened. The third string tells the stages apart: "s2" at
// first, "changed" in the second save, "not saved" only in the window.
void WindowFilesTest::csvSaveThenReload()
{
    QTemporaryDir folder;
    Window window;
    FillStrings(window.doc(), 4);
    const QString csv = folder.filePath(QStringLiteral("strings.csv"));
    window.dialogs->save.answers << csv;
    Trigger(*window.form, "SaveAsMenuItem");
    QCOMPARE(window.dialogs->errors, QStringList());
    QCOMPARE(window.doc().fileName(), csv);

    // Model rows count from 0, so index 2 is the string "s2".
    window.model()->setData(window.model()->index(2, kTextColumn), QStringLiteral("changed"));
    Trigger(*window.form, "ActionSave");  // writes the CSV again, without a dialog
    QCOMPARE(window.dialogs->save.requests.size(), 1);

    // This edit is never written. Reload asks about it first, and the queued Discard lets the
    // file's contents replace it.
    window.model()->setData(window.model()->index(2, kTextColumn), QStringLiteral("not saved"));
    window.dialogs->saveChangesAnswers << ghs::Dialogs::SaveChanges::Discard;
    Trigger(*window.form, "ReloadButton");
    QCOMPARE(window.dialogs->errors, QStringList());
    QCOMPARE(Texts(window.doc()), (QStringList{"s0", "s1", "changed", "s3"}));
    QCOMPARE(window.doc().fileName(), csv);

    // Open refuses a CSV file.
    QVERIFY(!window->LoadFile(csv));
}

// Reload decodes the file with the code page set at that moment, not with the one in use when the
// file was opened.
void WindowFilesTest::reloadUsesCodePageAsSet()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text.dat"));
    // Three bytes: the two that encode the letter and the NUL that ends the string.
    WriteFile(path, QByteArray("\xC3\xA9\0", 3));  // "é" in UTF-8
    Window window;
    window.doc().setCodePage(65001);
    QVERIFY(window->LoadFile(path));
    QCOMPARE(Texts(window.doc()), QStringList{QStringLiteral("é")});
    window.doc().setCodePage(850);
    SetCurrentRow(*window.form, 1);
    window->ReloadButtonClick();
    QCOMPARE(window.doc().codePage(), 850);
    // The same two bytes are two characters in code page 850: C3 is "├" and A9 is "®".
    QCOMPARE(Texts(window.doc()), QStringList{QStringLiteral("├®")});

    // With no current file, Reload reads nothing and only reports the row.
    window.doc().setFileName(QString());
    // Blanks the panel so that the "0" checked below can only have been written by this reload.
    StatusBar(*window.form)->setPanelText(1, QString());
    window->ReloadButtonClick();
    QCOMPARE(Texts(window.doc()), QStringList{QStringLiteral("├®")});
    QCOMPARE(StatusBar(*window.form)->panelText(1), QStringLiteral("0"));
}

// The format is chosen by the extension, so .xyz ends in one error that names the path. No file
// may appear, and the current name must not move to the failed target.
void WindowFilesTest::unknownExtensionKeepsFileName()
{
    QTemporaryDir folder;
    Window window;
    const QString current = folder.filePath(QStringLiteral("text_eng.dat"));
    window.doc().setFileName(current);
    const QString target = folder.filePath(QStringLiteral("strings.xyz"));
    window.dialogs->save.answers << target;
    Trigger(*window.form, "SaveAsMenuItem");
    QCOMPARE(window.dialogs->errors.size(), 1);
    QVERIFY2(window.dialogs->errors[0].contains(target), qPrintable(window.dialogs->errors[0]));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(window.doc().fileName(), current);
}

// Each row is a file that Open cannot turn into a table. Some report an error and some are passed
// over in silence, and codePageAfter tells whether the name had already set the code page.
void WindowFilesTest::failedLoadKeepsTableAndName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");  // "<none>": the file does not exist
    QTest::addColumn<bool>("reportsError");
    QTest::addColumn<int>("codePageAfter");

    // The code page changes although there is nothing to read: it is taken from the name, and the
    // failed load does not put 850 back.
    QTest::newRow("missing file") << "text_jpn.dat" << QByteArray("<none>") << true << 932;
    // An empty file is no error, yet it does not empty the table either.
    QTest::newRow("empty game file") << "text_rus.dat" << QByteArray() << false << -1;
    QTest::newRow("folder") << "folder.dat" << QByteArray("<folder>") << true << 850;
    QTest::newRow("csv refused") << "text_eng.csv" << QByteArray("Text\r\na\r\n") << false << 850;
    QTest::newRow("no extension") << "strings" << QByteArray("a\0", 2) << false << 850;
}

// One body serves all rows: it makes the file the row describes, opens it over a table of three
// strings and expects the strings and the file name to be unchanged.
void WindowFilesTest::failedLoadKeepsTableAndName()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(bool, reportsError);
    QFETCH(int, codePageAfter);

    QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    // The two markers stand for states that no content can express: a folder under the file's
    // name, or nothing there at all.
    if (content == "<folder>")
        QVERIFY(QDir(folder.path()).mkdir(fileName));
    else if (content != "<none>")
        WriteFile(path, content);

    Window window;
    FillStrings(window.doc(), 3);
    window.doc().setFileName(QStringLiteral("/data/text_eng.dat"));
    window.dialogs->open.answers << path;
    Trigger(*window.form, "ActionOpen");

    QCOMPARE(window.dialogs->errors.size(), reportsError ? 1 : 0);
    if (reportsError)
        QVERIFY2(window.dialogs->errors[0].contains(path), qPrintable(window.dialogs->errors[0]));
    QCOMPARE(Texts(window.doc()), Strings({0, 1, 2}));
    QCOMPARE(window.doc().fileName(), QStringLiteral("/data/text_eng.dat"));
    QCOMPARE(window.doc().codePage(), codePageAfter);
}

// Bytes that are not valid UTF-8 must come out of a load and a save as they went in, even when the
// cell that shows them is committed.
void WindowFilesTest::rawBytesSurviveSave()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text.dat"));
    // 19 bytes in three strings. FF, FE and 80 cannot stand in UTF-8 text like this, so the middle
    // string has no plain decoding.
    const QByteArray original("ok\0\xFF\xFE raw \x80\0third\0\0", 19);
    WriteFile(path, original);
    Window window;
    window.doc().setCodePage(65001);
    QVERIFY(window->LoadFile(path));
    QCOMPARE(window.model()->rowCount(), 3);

    // Committing the raw cell's shown text unchanged must not rewrite it, and
    // an edit elsewhere leaves it alone.
    const QModelIndex raw = window.model()->index(1, kTextColumn);
    QVERIFY(window.model()->setData(raw, raw.data(Qt::EditRole)));
    QVERIFY(window.model()->setData(window.model()->index(2, kTextColumn), QStringLiteral("3rd")));
    Trigger(*window.form, "ActionSave");
    QCOMPARE(window.dialogs->errors, QStringList());
    // The literal is split because "\03" would be read as one octal escape. The total falls from
    // 19 to 17 as "third" becomes "3rd".
    QCOMPARE(ReadFile(path), QByteArray("ok\0\xFF\xFE raw \x80\0" "3rd\0\0", 17));
}

// Builds a new table from the quoted texts of a level script. The script's own numbers are not
// used as positions: "Open me" has number 3 but becomes string 2, and "Lost" has 5 but becomes
// string 3.
void WindowFilesTest::importFromScript()
{
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("map00001.txt"));
    // The lines cover indentation by spaces and by a tab, an empty text, which adds no row after
    // "Find the key", and a command in lower case, which is not taken.
    WriteFile(script, "REM a level\r\n"
                      "  QUICK_OBJECTIVE(1,\"Find the key\",ALL_PLAYERS)\r\n"
                      "QUICK_MESSAGE(2,\"\",ALL_PLAYERS)\r\n"
                      "\tSET_BOX_TOOLTIP(3,\"Open me\")\r\n"
                      "quick_message(4,\"lower case\")\r\n"
                      "HEART_LOST_QUICK_OBJECTIVE(5,\"Lost\")\r\n");
    Window window;
    window.doc().setFileName(QStringLiteral("/data/text_eng.dat"));
    window.dialogs->import.answers << script;

    Trigger(*window.form, "ActionImport");

    QCOMPARE(window.dialogs->errors, QStringList());
    QCOMPARE(Texts(window.doc()), (QStringList{"", "Find the key", "Open me", "Lost"}));
    QCOMPARE(Numbers(window.doc()), Sequence(0, 3));
    // The imported table belongs to no file, so the former name must go, or Save would write the
    // script's texts over that file.
    QCOMPARE(window.doc().fileName(), QString());
    // The next import dialog starts in the folder of the script just read.
    QCOMPARE(window->importDialogDirectory(), folder.path());

    // A script that cannot be read leaves the table as it was.
    window.dialogs->saveChangesAnswers << ghs::Dialogs::SaveChanges::Discard;
    window.dialogs->import.answers << folder.filePath(QStringLiteral("map99999.txt"));
    Trigger(*window.form, "ActionImport");
    QCOMPARE(window.dialogs->errors.size(), 1);
    // Discard only permits the import; the old strings are given up once a new script has been
    // read, not before.
    QCOMPARE(Texts(window.doc()), (QStringList{"", "Find the key", "Open me", "Lost"}));
}

namespace {

// Another program replaces `path` the way editors save: a new file renamed
// over it.
void ReplaceByRename(const QString& path, const QByteArray& content)
{
    // The new file lies in the same folder because rename cannot move a file across file systems.
    const QString other = path + QStringLiteral(".new");
    WriteFile(other, content);
    // std::rename replaces an existing target on POSIX systems, whereas QFile::rename refuses to.
    QVERIFY(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
}

}  // namespace

// A file replaced under the window: without unsaved edits the window
// offers the reload at once; with them it flags the title and the status
// bar, Save asks before it overwrites (Cancel the default), and Reload
// names both facts.
void WindowFilesTest::fileChangedOnDiskIsNeverLostSilently()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text_eng.txt"));
    WriteFile(path, "one\r\n");
    Window window;
    window->show();
    QApplication::setActiveWindow(window.form.get());
    // Activation comes from the window system some time after the request, so the test waits for
    // it before it touches the file.
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    QVERIFY(window->LoadFile(path));
    const QString changed = QStringLiteral("text_eng.txt was changed on disk since it was opened.");

    // Queued before the file changes, because no command opens this question: the window asks by
    // itself while QTRY_COMPARE runs the event loop.
    window.dialogs->diskChangeAnswers << ghs::Dialogs::DiskChange::Reload;
    ReplaceByRename(path, "theirs\r\n");
    QTRY_COMPARE(Texts(window.doc()), QStringList{"theirs"});
    QCOMPARE(window.dialogs->diskChangeTexts, QStringList{changed + QStringLiteral("\n\nReload it?")});
    // Overwrite is offered only where there are edits to write; here there are none.
    QCOMPARE(window.dialogs->diskChangeOfferedOverwrite, QList<bool>{false});

    QVERIFY(window.model()->setData(window.model()->index(0, kTextColumn), QStringLiteral("mine")));
    ReplaceByRename(path, "again\r\n");
    QTRY_VERIFY(ShownTitle(*window.form).endsWith(QStringLiteral(" (changed on disk)")));
    QVERIFY(StatusBar(*window.form)->panelText(0).endsWith(QStringLiteral(" (changed on disk)")));
    // Still one question: with unsaved edits the window only shows its flags and does not
    // interrupt.
    QCOMPARE(window.dialogs->diskChangeTexts.size(), 1);

    // No answer is queued, which counts as Cancel: the other program's "again" stays on disk and
    // the table stays modified.
    Trigger(*window.form, "ActionSave");
    QCOMPARE(window.dialogs->diskChangeTexts.value(1),
             changed + QStringLiteral("\nThe table has unsaved changes, which a reload loses.\n\nReload it?"));
    QCOMPARE(window.dialogs->diskChangeOfferedOverwrite.value(1), true);
    QCOMPARE(ReadFile(path), QByteArray("again\r\n"));
    QVERIFY(window.doc().isModified());

    Trigger(*window.form, "ReloadButton");
    QVERIFY2(window.dialogs->diskChangeTexts.value(2).startsWith(changed + QStringLiteral("\nThe table has unsaved")),
             qPrintable(window.dialogs->diskChangeTexts.value(2)));
    // The question about the disk change already mentions the unsaved edits, so Reload must not
    // ask about them a second time.
    QCOMPARE(window.dialogs->saveChangesQuestions, QStringList());
    QCOMPARE(Texts(window.doc()), QStringList{"mine"});

    window.dialogs->diskChangeAnswers << ghs::Dialogs::DiskChange::Overwrite;
    Trigger(*window.form, "ActionSave");
    QCOMPARE(ReadFile(path), QByteArray("mine\r\n"));
    QVERIFY(!window.doc().isModified());
    // The window's own write must clear the flag and not be taken for another change from outside.
    QVERIFY(!ShownTitle(*window.form).contains(QStringLiteral("changed on disk")));
    QCOMPARE(window.dialogs->errors, QStringList());
}

// Under `ulimit -f` a save larger than the limit fails as any write does:
// the error box says why, the file and the edits stay, nothing is left
// beside the file (the program ignores SIGXFSZ, which would end it).
void WindowFilesTest::saveBeyondTheFileSizeLimitKeepsTheEdits()
{
    // QTEST_MAIN does not run the program's own start-up, so it is called here, before the limit
    // can raise the signal.
    ghs::SetUpApplication();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text_eng.txt"));
    WriteFile(path, "small\r\n");
    Window window;
    QVERIFY(window->LoadFile(path));
    // One byte for each letter makes about 200000 bytes, well over the limit of 65536 set below.
    QVERIFY(window.model()->setData(window.model()->index(0, kTextColumn), QString(200000, QLatin1Char('g'))));
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Only the soft limit is lowered. An unprivileged process cannot raise its hard limit again,
    // so that one is kept.
    const rlimit limited{64 * 1024, previous.rlim_max};
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    Trigger(*window.form, "ActionSave");
    // Restored before the checks on the save, since a failing QCOMPARE leaves the function at once
    // and the rest of the process would keep the limit.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &previous), 0);

    QCOMPARE(window.dialogs->errors.size(), 1);
    QVERIFY2(window.dialogs->errors[0].contains(QStringLiteral("File too large")), qPrintable(window.dialogs->errors[0]));
    QVERIFY(window.doc().isModified());
    QCOMPARE(TextOfRow(window.doc(), 1).size(), 200000);
    QCOMPARE(ReadFile(path), QByteArray("small\r\n"));
    // QDir::Hidden is included so that a leftover temporary file with a leading dot would be found
    // as well.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"text_eng.txt"});
}

// The include below is needed because a class with Q_OBJECT is defined in a .cpp file, so moc's
// output has to be compiled with it.
QTEST_MAIN(WindowFilesTest)
#include "tst_window_files.moc"
