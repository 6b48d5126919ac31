// The grid commands of the main window: New, Insert, Delete, row moves by
// dragging a number, row sizing, Tab, double click, the current string
// number, JumpTo, the ligature split of a finished edit, and the translation
// pane that double click leads to.

#include "window_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QSpinBox>

using ghs::TStringsForm;

// Drives the main window as a user would and checks what the document and grid hold afterwards. A
// slot builds its own Window, loads strings, fires an action, key or mouse event, then compares
// texts, numbers and the current row; no state passes between slots. Answers for the fake dialogs
// have to be queued before the command that asks for them. Three countings meet here:
// SetCurrentRow and currentRow count rows from 1, while GridCell, model indexes and string numbers
// count from 0, so string 4 is GridCell row 4 and current row 5.
class TableCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs these by name: the slot ending in _data fills a table, then the slot without
    // the suffix runs once for each row. Renaming one without the other breaks the pair.
    void newAsksUntilValid_data();
    void newAsksUntilValid();
    void newKeepsCodePageAndEmptiesFileName();
    void newSaysWhyItAsksAgain();
    void insertGoesBelowCurrentRow_data();
    void insertGoesBelowCurrentRow();
    void deleteRemovesEverySelectedRange();
    void draggingANumberCellMovesTheRow();
    void numberBordersSizeRowsAndTabWalksStrings();
    void doubleClickGoesToThePane();
    void paneEditsLinesAsCrLfInOneStep();
    void currentCellShowsStringNumber();
    void jumpToSelectsRow();
    void editSplitsLigatures_data();
    void editSplitsLigatures();
};

void TableCommandsTest::newAsksUntilValid_data()
{
    QTest::addColumn<QStringList>("answers");  // "<cancel>" cancels
    // The text in the input box each time it opens: empty at first, then the answer just refused.
    // The list is therefore as long as the answers, as with "10000001", "2" giving "", "10000001".
    QTest::addColumn<QStringList>("textsShown");
    QTest::addColumn<int>("strings");  // -1: the table is unchanged

    QTest::newRow("three") << QStringList{"3"} << QStringList{""} << 3;
    QTest::newRow("cancel at once") << QStringList{"<cancel>"} << QStringList{""} << -1;
    QTest::newRow("no number, zero, negative, cancel")
        << QStringList{"abc", "0", "-5", "<cancel>"} << QStringList{"", "abc", "0", "-5"} << -1;
    QTest::newRow("too many, then two") << QStringList{"10000001", "2"} << QStringList{"", "10000001"} << 2;
    // 99999999999 does not fit a 32-bit int, so it must be refused rather than wrapped into some
    // smaller count. The blanks around the 1 do no harm.
    QTest::newRow("beyond int, then one") << QStringList{"99999999999", " 1 "} << QStringList{"", "99999999999"} << 1;
}

void TableCommandsTest::newAsksUntilValid()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, textsShown);
    QFETCH(int, strings);

    Window window;
    FillStrings(window.doc(), 5);
    // A file name is set beforehand so that both outcomes show: cancelling must keep it, a new
    // table must clear it.
    window.doc().setFileName(QStringLiteral("/tmp/text_eng.dat"));
    for (const QString& answer : answers)
        window.dialogs->inputAnswers << (answer == "<cancel>" ? std::nullopt : std::optional<QString>(answer));

    Trigger(*window.form, "ActionNew");

    QCOMPARE(window.dialogs->inputTextsShown, textsShown);
    QCOMPARE(window.dialogs->inputTitles.value(0), QStringLiteral("New file"));
    QCOMPARE(window.dialogs->inputPrompts.value(0), QStringLiteral("Number of strings:"));
    // A cancelled command must leave no trace, even after several refused answers: the five
    // strings and the file name are as before.
    if (strings < 0) {
        QCOMPARE(Texts(window.doc()), Strings({0, 1, 2, 3, 4}));
        QCOMPARE(window.doc().fileName(), QStringLiteral("/tmp/text_eng.dat"));
        return;
    }
    QCOMPARE(Texts(window.doc()), QStringList(strings, QString()));
    QCOMPARE(Numbers(window.doc()), Sequence(0, strings - 1));
    QCOMPARE(window.doc().fileName(), QString());
}

void TableCommandsTest::newKeepsCodePageAndEmptiesFileName()
{
    Window window;
    window.doc().setCodePage(932);
    // Nothing is filled in first, so this relies on a new window already showing at least 800
    // rows. Cutting the table to 3 then leaves the current row far beyond its end.
    SetCurrentRow(*window.form, 800);
    window.dialogs->inputAnswers << QStringLiteral("3");
    window->ActionNewExecute();
    QCOMPARE(window.doc().codePage(), 932);
    QCOMPARE(window.model()->rowCount(), 3);
    // The current row's index no longer exists: it moves to the last row.
    QCOMPARE(window->currentRow(), 3);
}

void TableCommandsTest::newSaysWhyItAsksAgain()
{
    Window window;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    // Four answers, four prompts, two messages. The first is one above the limit and the second is
    // too long even for a 64-bit integer, yet both must be explained as too many. The zero is
    // asked again without a message, and the limit itself is accepted.
    window.dialogs->inputAnswers << QStringLiteral("10000001") << QStringLiteral("99999999999999999999")
                                 << QStringLiteral("0") << QStringLiteral("10000000");
    QTest::keyClick(Grid(*window.form), Qt::Key_N, Qt::ControlModifier);
    // Only the limit needs telling; a zero is plainly no table.
    QCOMPARE(window.dialogs->messages,
             QStringList(2, QStringLiteral("A table holds at most 10,000,000 strings.")));
    QCOMPARE(window.dialogs->messageTitles, QStringList(2, QStringLiteral("New file")));
    QCOMPARE(window.dialogs->inputTitles.size(), 4);
    QCOMPARE(window.model()->rowCount(), 10'000'000);
}

void TableCommandsTest::insertGoesBelowCurrentRow_data()
{
    QTest::addColumn<int>("currentString");
    QTest::addColumn<QStringList>("expected");

    // Only the first string 4 stays above the new empty one; old string 5 becomes number 6. The
    // texts keep their original labels, so the expected list shows where the gap opened.
    QTest::newRow("string 4 of 10") << 4 << (Strings({0, 1, 2, 3, 4}) << "" << Strings({5, 6, 7, 8, 9}));
    QTest::newRow("last string") << 9 << (Strings({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) << "");
    QTest::newRow("first string") << 0 << (Strings({0}) << "" << Strings({1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

void TableCommandsTest::insertGoesBelowCurrentRow()
{
    QFETCH(int, currentString);
    QFETCH(QStringList, expected);

    Window window;
    FillStrings(window.doc(), 10);
    SetCurrentRow(*window.form, currentString + 1);
    Trigger(*window.form, "ActionInsert");
    QCOMPARE(Texts(window.doc()), expected);
    // Sequence includes both ends: 0 to 10 is eleven numbers for ten strings plus the new one.
    QCOMPARE(Numbers(window.doc()), Sequence(0, 10));
    // The current row stays on the string it was on and does not follow the new one: with string 4
    // it is row 5 before and after, and the empty string is row 6.
    QCOMPARE(window->currentRow(), currentString + 1);
}

void TableCommandsTest::deleteRemovesEverySelectedRange()
{
    Window window;
    FillStrings(window.doc(), 10);
    // Rows 2 to 3 and row 7: strings 1, 2 and 6.
    QItemSelectionModel* selection = Grid(*window.form)->selectionModel();
    SetCurrentRow(*window.form, 2);
    // Select adds to what is selected instead of replacing it. These two calls add strings 2 and
    // 6; string 1 comes in through row 2 being current.
    selection->select(GridCell(*window.form, 2), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(GridCell(*window.form, 6), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    Trigger(*window.form, "ActionDelete");

    QCOMPARE(Texts(window.doc()), Strings({0, 3, 4, 5, 7, 8, 9}));
    QCOMPARE(Numbers(window.doc()), Sequence(0, 6));
    // Row 2 is still current but now holds the former string 3, and it alone is selected, so a
    // second Delete would take one row and not three.
    QCOMPARE(window->currentRow(), 2);
    QCOMPARE(selection->selectedRows(kTextColumn).size(), 1);

    // With everything selected, the table empties and a further Delete is harmless.
    Grid(*window.form)->selectAll();
    Trigger(*window.form, "ActionDelete");
    QCOMPARE(window.model()->rowCount(), 0);
    Trigger(*window.form, "ActionDelete");
    QCOMPARE(window.model()->rowCount(), 0);
    // An empty table has no current row to insert below, yet Insert must still give a first
    // string.
    Trigger(*window.form, "ActionInsert");
    QCOMPARE(Texts(window.doc()), QStringList{QString()});
}

void TableCommandsTest::draggingANumberCellMovesTheRow()
{
    Window window;
    FillStrings(window.doc(), 12);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    QWidget* viewport = Grid(*window.form)->viewport();
    // Takes a row counted from 0 and asks the grid for the position at each call, in viewport
    // coordinates, as the mouse events need them.
    auto numberCellCentre = [&](int row) {
        return Grid(*window.form)->visualRect(GridCell(*window.form, row, kNumberColumn)).center();
    };

    // Drag string 9's number above string 2.
    QTest::mousePress(viewport, Qt::LeftButton, {}, numberCellCentre(9));
    QTest::mouseMove(viewport, numberCellCentre(5));
    QTest::mouseMove(viewport, numberCellCentre(2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, numberCellCentre(2));

    // String 9 lands before string 2, and strings 2 to 8 each move down by one. The numbers below
    // stay 0 to 11 because they name positions and do not travel with the text.
    QCOMPARE(Texts(window.doc()), Strings({0, 1, 9, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
    QCOMPARE(Numbers(window.doc()), Sequence(0, 11));

    // A click on a number without a drag selects that row.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, numberCellCentre(7));
    QCOMPARE(window->currentRow(), 8);
    // Though the number cell was clicked, the text cell becomes current.
    QCOMPARE(window->currentColumn(), kTextColumn);
    QCOMPARE(Texts(window.doc()), Strings({0, 1, 9, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
}

void TableCommandsTest::numberBordersSizeRowsAndTabWalksStrings()
{
    Window window;
    FillStrings(window.doc(), 6);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    ghs::StringGridView* grid = Grid(*window.form);
    const int height = grid->rowHeight(2);
    const QRect number = grid->visualRect(GridCell(*window.form, 2, kNumberColumn));
    // Top plus row height is the first pixel beneath row 2. Pressing there must size the row above
    // the border, not the one it touches.
    const QPoint border(number.center().x(), number.top() + height);

    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, border);
    QTest::mouseMove(grid->viewport(), border + QPoint(0, 15));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, border + QPoint(0, 15));
    QCOMPARE(grid->rowHeight(2), height + 15);
    QCOMPARE(grid->rowHeight(3), height);
    // Sizing and moving both start with a press in the number column, so this makes sure that the
    // drag on a border has not moved a row as well.
    QCOMPARE(Texts(window.doc()), Strings({0, 1, 2, 3, 4, 5}));

    // Tab and Shift+Tab walk the strings, never stopping on a number.
    SetCurrentRow(*window.form, 2);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(window->currentRow(), 3);
    QCOMPARE(window->currentColumn(), kTextColumn);
    // Qt reports Shift+Tab as Key_Backtab, so a plain Key_Tab with the Shift modifier would not be
    // the same event.
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(window->currentRow(), 2);
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(window->currentColumn(), kTextColumn);
}

// A string of any length opens no box: double click hands the keyboard to
// the pane's editor, which shows the string within the window.
void TableCommandsTest::doubleClickGoesToThePane()
{
    Window window;
    // The tail after the 10,000 letters shows up any cut in the text, and its last letter lies
    // outside ASCII.
    const QString longText = QString(10000, QLatin1Char('x')) + QStringLiteral(" end é");
    SetStrings(window.doc(), {QStringLiteral("a"), longText, QString()});
    window->show();
    // Being exposed is not enough here: a widget has the keyboard focus only while its window is
    // active, and the focus is checked below.
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    const QPoint cell = Grid(*window.form)->visualRect(GridCell(*window.form, 1)).center();
    QTest::mouseClick(Grid(*window.form)->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(Grid(*window.form)->viewport(), Qt::LeftButton, {}, cell);
    auto* editor = Control<QPlainTextEdit>(*window.form, "PaneText");
    QVERIFY(window.dialogs->messages.isEmpty());
    QVERIFY(editor->hasFocus());
    QCOMPARE(editor->toPlainText(), longText);
    QVERIFY(window->frameGeometry().height() <= window->screen()->availableGeometry().height());
    QVERIFY(!Grid(*window.form)->isPersistentEditorOpen(GridCell(*window.form, 1)));
}

// Each line break of a string is a line in the pane; Return typed there
// is stored as CR LF, and leaving the row commits the edit as one step.
void TableCommandsTest::paneEditsLinesAsCrLfInOneStep()
{
    Window window;
    SetStrings(window.doc(), {QStringLiteral("Line one\r\nLine two"), QStringLiteral("next")});
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    auto* grid = Grid(*window.form);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(GridCell(*window.form, 0)).center());
    auto* editor = Control<QPlainTextEdit>(*window.form, "PaneText");
    // CR LF has to count as one line break; taken as two, it would give three blocks with an empty
    // one between.
    QCOMPARE(editor->document()->blockCount(), 2);
    QCOMPARE(editor->document()->firstBlock().text(), QStringLiteral("Line one"));
    QCOMPARE(Control<QPlainTextEdit>(*window.form, "PaneSource")->isReadOnly(), true);

    QTest::mouseClick(editor->viewport(), Qt::LeftButton);
    // The click puts the caret wherever it lands, so Ctrl+End moves it behind the last line before
    // typing.
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("Line three"));
    QCOMPARE(StepCount(window.doc()), 0);  // not yet committed
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(GridCell(*window.form, 1)).center());
    QCOMPARE(TextOfRow(window.doc(), 1), QStringLiteral("Line one\r\nLine two\r\nLine three"));
    // Return and the ten characters typed after it make one undo step together, so a single undo
    // below takes the whole line away.
    QCOMPARE(StepCount(window.doc()), 1);
    QCOMPARE(editor->toPlainText(), QStringLiteral("next"));

    Trigger(*window.form, "ActionUndo");
    QCOMPARE(TextOfRow(window.doc(), 1), QStringLiteral("Line one\r\nLine two"));
    // Back on the row, the pane shows the string as undo left it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(GridCell(*window.form, 0)).center());
    // The editor gives its line breaks as a bare LF, whereas the document stores CR LF; hence the
    // two spellings of the same string.
    QCOMPARE(editor->toPlainText(), QStringLiteral("Line one\nLine two"));
}

void TableCommandsTest::currentCellShowsStringNumber()
{
    Window window;
    SetCurrentRow(*window.form, 10);
    QCOMPARE(StatusBar(*window.form)->panelText(1), QStringLiteral("9"));
    QCOMPARE(window->SelectedRow(), 10);
}

void TableCommandsTest::jumpToSelectsRow()
{
    Window window;
    SetCurrentRow(*window.form, 40);
    window->JumpTo(0);
    QCOMPARE(window->currentRow(), 1);
    QCOMPARE(window->currentColumn(), kTextColumn);
    QCOMPARE(window->SelectedRow(), 1);
    QCOMPARE(StatusBar(*window.form)->panelText(1), QStringLiteral("0"));
    // Row 40 was current before the jump. Finding a single selected row shows that the jump
    // replaces the selection and does not extend it.
    const QModelIndexList selected = Grid(*window.form)->selectionModel()->selectedRows(kTextColumn);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0].row(), 0);

    window->JumpTo(885);
    QCOMPARE(window->currentRow(), 886);
}

void TableCommandsTest::editSplitsLigatures_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("capital") << QStringLiteral("Œuvre") << QStringLiteral("Oeuvre");
    QTest::newRow("small") << QStringLiteral("cœur") << QStringLiteral("coeur");
    // The split gives a capital O and a small e whatever letters follow, so a word in capitals
    // comes out as mixed case.
    QTest::newRow("in capitals") << QStringLiteral("ŒUVRE") << QStringLiteral("OeUVRE");
    QTest::newRow("none") << QStringLiteral("plain text") << QStringLiteral("plain text");
}

void TableCommandsTest::editSplitsLigatures()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    Window window;
    // A ligature that came from a file stays until its row is edited.
    SetStrings(window.doc(), Strings({0, 1, 2}) << QStringLiteral("sœur") << QStringLiteral("s4"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));

    const QModelIndex cell = window.model()->index(2, kTextColumn);
    SetCurrentRow(*window.form, 3);
    Grid(*window.form)->setFocus();
    QTest::keyClick(Grid(*window.form), Qt::Key_F2);
    auto* editor = Grid(*window.form)->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(typed);
    QTest::keyClick(editor, Qt::Key_Return);

    // The delegate commits Return through the event queue.
    QTRY_COMPARE(cell.data().toString(), stored);
    QCOMPARE(window.model()->index(3, kTextColumn).data().toString(), QStringLiteral("sœur"));

    // Tab ends the edit the same way and goes on editing the next string.
    SetCurrentRow(*window.form, 2);
    QTest::keyClick(Grid(*window.form), Qt::Key_F2);
    // The editor is looked up again because the view discards it when an edit ends and makes a new
    // one for the next.
    editor = Grid(*window.form)->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(typed);
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_COMPARE(window.model()->index(1, kTextColumn).data().toString(), stored);
    QCOMPARE(window->currentRow(), 3);
    QWidget* nextEditor = Grid(*window.form)->indexWidget(GridCell(*window.form, 2));
    QVERIFY(nextEditor);
    // Closes the editor that Tab opened, so that it is not still there when the next part opens
    // and looks up its own.
    QTest::keyClick(nextEditor, Qt::Key_Escape);

    // Escape abandons an edit: the cell keeps its text, ligatures included.
    SetCurrentRow(*window.form, 4);
    QTest::keyClick(Grid(*window.form), Qt::Key_F2);
    editor = Grid(*window.form)->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Escape);
    // Nothing was typed before Escape, so this also shows that merely opening the editor does not
    // split the stored ligature.
    QCOMPARE(window.model()->index(3, kTextColumn).data().toString(), QStringLiteral("sœur"));
}

// Supplies main with a QApplication, which widgets need. The moc include has to follow the class,
// because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TableCommandsTest)
#include "tst_table_commands.moc"
