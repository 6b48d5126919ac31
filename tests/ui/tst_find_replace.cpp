// Find and replace through the main window: the dialog's buttons drive the
// window's handlers, which search from SelectedRow() (in the text, the source
// or both), go round at the end, and replace in the grid.

#include "window_fixture.h"

#include "ui/dialogs/find_replace_dialog.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>

#include <memory>

using ghs::FindReplaceDialog;
using ghs::TStringsForm;

namespace {

// The strings are put into the document after the window has been built, so the grid is filled by
// the document's change. The caller owns the window, and a dialog found in it lives no longer than
// that.
std::unique_ptr<Window> MakeWindow(const QStringList& strings)
{
    auto window = std::make_unique<Window>();
    SetStrings(window->doc(), strings);
    return window;
}

// The dialog is looked up among the form's children by its object name. The result is null when
// there is none, which is why several callers check it before use. Calling this again returns the
// same dialog.
FindReplaceDialog* OpenDialog(TStringsForm& form)
{
    Trigger(form, "ActionFindReplace");
    return form.findChild<FindReplaceDialog*>(QStringLiteral("ReplaceDialog"));
}

}  // namespace

// find and replace share one body, runCase, and differ in their tables. The other tests cover what
// those columns cannot express: open editors, undo, messages, the source column and code pages.
class FindReplaceWindowTest : public QObject {
    Q_OBJECT

private slots:
    void find_data();
    void find() { runCase(); }
    void replace_data();
    void replace() { runCase(); }
    void dialogIsOneNonModalWindow();
    void replaceCommitsOpenEdit();
    void replaceAllTellsTheGrid();
    void eachReplacementUndoesAsOneStep();
    void findGoesRoundOrSaysNothing_data();
    void findGoesRoundOrSaysNothing();
    void findSearchesTheSourceAsChosenAndRemembersIt();
    void replaceAllSaysHowMany();
    void findUnderTheGameGlyphsMatchesLookAlikes();

private:
    void runCase();
};

// The columns of find_data and replace_data: a table, where the grid's
// current row and the row remembered for searching stand, the dialog's texts
// and options, the button pressed (once per entry of rowsAfterEachPress),
// and what follows.
static void AddCaseColumns()
{
    // The order of these columns is the order of the values in both tables, and the names and
    // types must match the QFETCH lines in runCase. A new column has to be added in all of these
    // places.
    QTest::addColumn<QStringList>("strings");
    // Rows are counted from 1 and strings from 0, so row 3 shows string 2.
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("selectedRow");  // 0: as the grid reported it
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("button");
    // The length of this list is also the number of presses; an empty list would press nothing.
    QTest::addColumn<QList<int>>("rowsAfterEachPress");
    QTest::addColumn<int>("selectedRowAfter");
    QTest::addColumn<QStringList>("textsAfter");
}

void FindReplaceWindowTest::find_data()
{
    AddCaseColumns();
    const QStringList keys{"key", "x", "key"};
    // The search begins after the row it starts from. From row 1 it passes over string 0, although
    // that matches, tries "x" and stops at string 2, which is row 3.
    QTest::newRow("down from row 1 skips string 0")
        << keys << 1 << 0 << "key" << "" << true << false << "FindButton" << QList<int>{3} << 3 << keys;
    QTest::newRow("up from below finds string 0")
        << keys << 2 << 0 << "key" << "" << false << false << "FindButton" << QList<int>{1} << 1 << keys;
    // Nothing lies below row 3, so the search starts again at the top and finds string 0.
    QTest::newRow("down from the last row goes round to string 0")
        << keys << 3 << 0 << "key" << "" << true << false << "FindButton" << QList<int>{1} << 1 << keys;
    QTest::newRow("up from row 1 goes round to the last string")
        << keys << 1 << 0 << "key" << "" << false << false << "FindButton" << QList<int>{3} << 3 << keys;

    // The matches are strings 3 and 7, so three presses from row 1 give rows 4 and 8, then 4 again
    // after going round.
    const QStringList ten{"", "", "", "a key", "", "", "", "KEY b", "", ""};
    QTest::newRow("3, then 7, then round to 3")
        << ten << 1 << 0 << "key" << "" << true << false << "FindButton" << QList<int>{4, 8, 4} << 4 << ten;
    // String 7 is the single match in this case. The second press goes all the way round and comes
    // back to the same row, which counts as found.
    QTest::newRow("match case skips other case")
        << ten << 1 << 0 << "KEY" << "" << true << true << "FindButton" << QList<int>{8, 8} << 8 << ten;

    const QStringList accented{"x", "ÉTÉ", "Привет"};
    QTest::newRow("accented letters ignoring case")
        << accented << 1 << 0 << "été" << "" << true << false << "FindButton" << QList<int>{2} << 2 << accented;
    QTest::newRow("Cyrillic letters ignoring case")
        << accented << 1 << 0 << "прив" << "" << true << false << "FindButton" << QList<int>{3} << 3 << accented;
    // "ÉTÉ" differs in case from "été", so nothing is found and the current row stays where it
    // was.
    QTest::newRow("accented letters matching case")
        << accented << 1 << 0 << "été" << "" << true << true << "FindButton" << QList<int>{1} << 1 << accented;
    // The table became shorter than the remembered row: up starts at the
    // last row, down goes round to the first.
    QTest::newRow("remembered row beyond the table, up")
        << keys << 1 << 50 << "key" << "" << false << false << "FindButton" << QList<int>{3} << 3 << keys;
    // Row 50 is remembered for three strings. It has to be brought within the table before a
    // string is read, and the search then goes on from there.
    QTest::newRow("remembered row beyond the table, down")
        << keys << 1 << 50 << "key" << "" << true << false << "FindButton" << QList<int>{1} << 1 << keys;

    // An empty text would match at the start of any string; it must count as nothing to find, so
    // the row does not move.
    QTest::newRow("empty find text: find")
        << keys << 1 << 0 << "" << "z" << true << false << "FindButton" << QList<int>{1} << 1 << keys;
}

void FindReplaceWindowTest::replace_data()
{
    AddCaseColumns();
    const QStringList keys{"key", "x", "key"};
    // One press changes all three letters of the current string and leaves string 1 alone,
    // although it matches too.
    QTest::newRow("replace: every occurrence in the current string")
        << QStringList{"a-a-a", "a"} << 1 << 0 << "a" << "b" << true << true << "ReplaceButton" << QList<int>{1}
        << 1 << QStringList{"b-b-b", "a"};
    // Finding starts from the remembered row, replacing works on the grid's current one. With 2
    // current and 3 remembered, string 1 changes and the remembered row stays 3.
    QTest::newRow("replace: the current row, not the remembered one")
        << QStringList{"a", "a", "a"} << 2 << 3 << "a" << "b" << true << true << "ReplaceButton" << QList<int>{2}
        << 3 << QStringList{"a", "b", "a"};
    QTest::newRow("replace all: any case, string 0 included, current row stays")
        << QStringList{"Key", "kEY ring", "none"} << 3 << 0 << "key" << "door" << true << false
        << "ReplaceAllButton" << QList<int>{3} << 3 << QStringList{"door", "door ring", "none"};
    // The new text contains the text searched for. It must not be searched again, or the
    // replacement would never end: "aXa" becomes "aaXaa" and no more.
    QTest::newRow("replace all: a by aa once")
        << QStringList{"aXa", "a", "b"} << 1 << 0 << "a" << "aa" << true << true << "ReplaceAllButton"
        << QList<int>{1} << 1 << QStringList{"aaXaa", "aa", "b"};
    // Ignoring case, "ß" equals "ss", so a find text of six letters also matches the seven of
    // "STRASSE". The length to cut out has to come from the match and not from the find text.
    QTest::newRow("replace all: letters around keep their case")
        << QStringList{"Straße STRASSE"} << 1 << 0 << "straße" << "Weg" << true << false << "ReplaceAllButton"
        << QList<int>{1} << 1 << QStringList{"Weg Weg"};
    // With an empty find text both replace buttons must leave the strings as they are, rather than
    // put "z" between the letters.
    QTest::newRow("empty find text: replace")
        << keys << 1 << 0 << "" << "z" << true << false << "ReplaceButton" << QList<int>{1} << 1 << keys;
    QTest::newRow("empty find text: replace all")
        << keys << 1 << 0 << "" << "z" << true << false << "ReplaceAllButton" << QList<int>{1} << 1 << keys;
}

// Order matters here: the grid's row is set first, because that also sets the remembered row,
// which may then be moved on its own. The dialog gets its texts and options before the first
// press.
void FindReplaceWindowTest::runCase()
{
    QFETCH(QStringList, strings);
    QFETCH(int, currentRow);
    QFETCH(int, selectedRow);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(bool, down);
    QFETCH(bool, matchCase);
    QFETCH(QString, button);
    QFETCH(QList<int>, rowsAfterEachPress);
    QFETCH(int, selectedRowAfter);
    QFETCH(QStringList, textsAfter);

    auto window = MakeWindow(strings);
    SetCurrentRow(*window->form, currentRow);
    QCOMPARE(window->form->SelectedRow(), currentRow);
    // Calls the form's selection handler directly, so the remembered row changes while the grid's
    // current row stays. That is how the two can differ, or the remembered one lie beyond the
    // table.
    if (selectedRow)
        window->form->StringGridSelection(0, selectedRow);

    FindReplaceDialog* dialog = OpenDialog(*window->form);
    QVERIFY(dialog);
    dialog->setFindText(find);
    dialog->setReplaceText(replacement);
    // Starts with no flags, so searching up is simply the absence of frDown.
    FindReplaceDialog::Options options;
    options.setFlag(FindReplaceDialog::frDown, down);
    options.setFlag(FindReplaceDialog::frMatchCase, matchCase);
    dialog->setOptions(options);
    auto* pressed = dialog->findChild<QPushButton*>(button);
    QVERIFY(pressed);

    QList<int> rows;
    // click() runs the connected handler before it returns, so the row can be read straight after
    // it.
    for (qsizetype i = 0; i < rowsAfterEachPress.size(); ++i) {
        pressed->click();
        rows << window->form->currentRow();
    }
    QCOMPARE(rows, rowsAfterEachPress);
    QCOMPARE(window->form->SelectedRow(), selectedRowAfter);
    QCOMPARE(Texts(window->doc()), textsAfter);
    QVERIFY(dialog->isVisible());
}

void FindReplaceWindowTest::dialogIsOneNonModalWindow()
{
    auto window = MakeWindow({"a"});
    window->form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window->form.get()));
    FindReplaceDialog* dialog = OpenDialog(*window->form);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Find/Replace"));
    QVERIFY(dialog->options().testFlag(FindReplaceDialog::frDown));
    // Closed and opened again: the same dialog, with its texts.
    dialog->setFindText(QStringLiteral("kept"));
    dialog->close();
    // The same pointer shows that the action brings back the closed dialog. A new one each time
    // would lose the texts and leave several children with the same name.
    QCOMPARE(OpenDialog(*window->form), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findText(), QStringLiteral("kept"));
    QCOMPARE(window->form->findChildren<FindReplaceDialog*>().size(), 1);
}

void FindReplaceWindowTest::replaceCommitsOpenEdit()
{
    // The user types in a cell and, without leaving it, presses Replace in
    // the dialog: the typed text is what gets replaced.
    auto window = MakeWindow({"old", "other"});
    window->form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window->form.get()));
    SetCurrentRow(*window->form, 1);
    // The cast picks the base class's public edit(index), whatever the grid's own class declares
    // under that name. Cell 0 here and row 1 above mean the same first string.
    static_cast<QAbstractItemView*>(Grid(*window->form))->edit(GridCell(*window->form, 0));
    auto* editor = Grid(*window->form)->findChild<QLineEdit*>();
    QVERIFY(editor);
    // The text now stands in the editor and not yet in the document, which still holds "old".
    // Replace would find no "key" unless the edit is committed first.
    editor->setText(QStringLiteral("key and key"));
    FindReplaceDialog* dialog = OpenDialog(*window->form);
    dialog->setFindText(QStringLiteral("key"));
    dialog->setReplaceText(QStringLiteral("door"));
    dialog->ReplaceButton->click();
    QCOMPARE(Texts(window->doc()), (QStringList{"door and door", "other"}));
    // Views may delete a closed editor later rather than at once, so it counts as closed when it
    // is either gone or hidden.
    const QLineEdit* stillOpen = Grid(*window->form)->findChild<QLineEdit*>();
    QVERIFY(!stillOpen || !stillOpen->isVisible());
}

void FindReplaceWindowTest::replaceAllTellsTheGrid()
{
    auto window = MakeWindow({"a", "b", "a"});
    QSignalSpy changes(window->model(), &QAbstractItemModel::dataChanged);
    FindReplaceDialog* dialog = OpenDialog(*window->form);
    dialog->setFindText(QStringLiteral("a"));
    dialog->setReplaceText(QStringLiteral("c"));
    dialog->ReplaceAllButton->click();
    QVERIFY(!changes.isEmpty());
    // The arguments of dataChanged are the first and last changed cell. The range must reach from
    // row 0 to row 2, since both ends of the table were changed; model rows count from 0.
    const QModelIndex first = changes.last().at(0).toModelIndex();
    const QModelIndex last = changes.last().at(1).toModelIndex();
    QVERIFY(first.row() <= 0 && last.row() >= 2);
    QCOMPARE(first.column(), 1);
    QCOMPARE(window->model()->index(2, kTextColumn).data().toString(), QStringLiteral("c"));
}

// Replace changes one string and Replace All two, yet each is a single undo step. The first undo
// brings back both "b" texts together, the second the "a", and redo repeats just the first
// replacement.
void FindReplaceWindowTest::eachReplacementUndoesAsOneStep()
{
    auto window = MakeWindow({"a b", "b", "a"});
    SetCurrentRow(*window->form, 1);
    FindReplaceDialog* dialog = OpenDialog(*window->form);
    dialog->setFindText(QStringLiteral("a"));
    dialog->setReplaceText(QStringLiteral("c"));
    dialog->ReplaceButton->click();
    QCOMPARE(Texts(window->doc()), (QStringList{"c b", "b", "a"}));
    dialog->setFindText(QStringLiteral("b"));
    dialog->ReplaceAllButton->click();
    QCOMPARE(Texts(window->doc()), (QStringList{"c c", "c", "a"}));
    Trigger(*window->form, "ActionUndo");
    QCOMPARE(Texts(window->doc()), (QStringList{"c b", "b", "a"}));
    Trigger(*window->form, "ActionUndo");
    QCOMPARE(Texts(window->doc()), (QStringList{"a b", "b", "a"}));
    Trigger(*window->form, "ActionRedo");
    QCOMPARE(Texts(window->doc()), (QStringList{"c b", "b", "a"}));
}

// The table is "a", "key", "b" with row 1 current, and Find is pressed twice. Going round is told
// in the status bar, finding nothing in a message box.
void FindReplaceWindowTest::findGoesRoundOrSaysNothing_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QStringList>("messages");  // after two presses of Find
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<QString>("status");

    // The first press reaches row 2. The second passes "b", goes round past "a" and meets "key"
    // again, so the row is the same but the status tells of the round.
    QTest::newRow("found once, then round to it from the first string")
        << "key" << true << QStringList() << 2 << "Find went round to the first string.";
    // Here the first press already goes round, since nothing lies above row 1, and comes down to
    // "key" from the last string. The second does so again from row 2.
    QTest::newRow("up from the first row, round from the last string")
        << "key" << false << QStringList() << 2 << "Find went round to the last string.";
    // Each failed press reports on its own, so two messages are expected; the row stays and the
    // status bar is left empty.
    QTest::newRow("a text no string holds")
        << "door" << true << QStringList{QStringLiteral("Cannot find \"door\""), QStringLiteral("Cannot find \"door\"")}
        << 1 << "";
}

void FindReplaceWindowTest::findGoesRoundOrSaysNothing()
{
    QFETCH(QString, find);
    QFETCH(bool, down);
    QFETCH(QStringList, messages);
    QFETCH(int, rowAfter);
    QFETCH(QString, status);

    auto window = MakeWindow({"a", "key", "b"});
    window->form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window->form.get()));
    SetCurrentRow(*window->form, 1);
    FindReplaceDialog* dialog = OpenDialog(*window->form);
    dialog->setFindText(find);
    (down ? dialog->DownRadioButton : dialog->UpRadioButton)->click();
    QTest::mouseClick(dialog->FindButton, Qt::LeftButton);
    QTest::mouseClick(dialog->FindButton, Qt::LeftButton);
    QCOMPARE(window->dialogs->messages, messages);
    QCOMPARE(window->dialogs->messageTitles, QStringList(messages.size(), QStringLiteral("Find/Replace")));
    QCOMPARE(window->form->currentRow(), rowAfter);
    QCOMPARE(window->form->statusBar()->currentMessage(), status);
}

// "Shield" is the text of string 0 and the source of string 1, so the row found tells which column
// was searched: 1 for the text, 2 for the source.
void FindReplaceWindowTest::findSearchesTheSourceAsChosenAndRemembersIt()
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("source.txt"));
    WriteFile(source, "Sword\r\nShield\r\nTorch\r\n");
    auto window = MakeWindow({"Shield", "Bouclier", "Torche"});
    QVERIFY(window->form->OpenSource(source));
    SetCurrentRow(*window->form, 1);
    FindReplaceDialog* dialog = OpenDialog(*window->form);
    dialog->setFindText(QStringLiteral("Shield"));
    // Pairs of list index and expected row. The last searches both columns upwards from row 3 and
    // meets the source match on row 2 first; downwards it would go round to row 1, the same as
    // searching the text alone.
    const QList<QPair<int, int>> searchInAndRow = {{0, 1}, {1, 2}, {2, 2}};
    for (const auto& [searchIn, row] : searchInAndRow) {
        dialog->SearchInComboBox->setCurrentIndex(searchIn);
        // Changing the index from code does not send activated, so the user's choice is completed
        // by hand.
        emit dialog->SearchInComboBox->activated(searchIn);
        // The find before moved the current row, so each choice starts again from row 3.
        SetCurrentRow(*window->form, 3);
        (searchIn == 2 ? dialog->UpRadioButton : dialog->DownRadioButton)->click();
        QTest::mouseClick(dialog->FindButton, Qt::LeftButton);
        QCOMPARE(window->form->currentRow(), row);
    }
    // The settings are read while the window is still open, so the choice must have been written
    // by now and not be left for closing. Both was the last one made.
    QFile settings(window->programFolder.filePath(QStringLiteral("GHStrings.ini")));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(settings.readAll().contains("FindIn=Both"));
}

// Strings are counted, not occurrences: "a a" has two and counts once, so three replacements are
// told as 2 strings.
void FindReplaceWindowTest::replaceAllSaysHowMany()
{
    auto window = MakeWindow({"a a", "b", "a"});
    FindReplaceDialog* dialog = OpenDialog(*window->form);
    dialog->setFindText(QStringLiteral("a"));
    dialog->setReplaceText(QStringLiteral("c"));
    dialog->ReplaceAllButton->click();
    QCOMPARE(window->dialogs->messages, QStringList{QStringLiteral("Replaced in 2 strings.")});
}


// Under -1 the game shows Cyrillic look-alikes on the Latin letters' bytes:
// "OK" is found in a string that holds them, as the game shows it.
void FindReplaceWindowTest::findUnderTheGameGlyphsMatchesLookAlikes()
{
    // Match case is on, so the lower-case "ok" is never a match. Under 850 nothing is found and
    // the row stays 1; under -1 the Cyrillic letters in string 1 match and the row becomes 2.
    const struct {
        int codePage;
        int rowAfter;
    } cases[] = {{850, 1}, {-1, 2}};
    for (const auto& c : cases) {
        auto window = MakeWindow({"x", "\u041E\u041A", "ok"});
        window->doc().setCodePage(c.codePage);
        SetCurrentRow(*window->form, 1);
        FindReplaceDialog* dialog = OpenDialog(*window->form);
        dialog->setFindText(QStringLiteral("OK"));
        dialog->setOptions(FindReplaceDialog::Options(FindReplaceDialog::frDown) | FindReplaceDialog::frMatchCase);
        QTest::mouseClick(dialog->FindButton, Qt::LeftButton);
        QCOMPARE(window->form->currentRow(), c.rowAfter);
    }
}

QTEST_MAIN(FindReplaceWindowTest)
#include "tst_find_replace.moc"
