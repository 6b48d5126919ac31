// Drives the real main window on the offscreen platform with scripted dialogs.

#include "fake_dialogs.h"

#include "ui/panel_status_bar.h"
#include "ui/string_grid.h"
#include "ui/string_table_model.h"
#include "ui/strings_form.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QDir>
#include <QToolButton>
#include <QTranslator>
#include <QToolBar>

#include <memory>

using ghs::StringTableModel;
using ghs::TStringsForm;

namespace {

// Holds the form together with a borrowed pointer to the fake dialogs handed to it. Use dialogs
// only while form is alive, because the fakes belong to the form from its construction on.
struct Window {
    FakeDialogs* dialogs;
    std::unique_ptr<TStringsForm> form;

    // Lets a test write window->x for the form and window.dialogs for the scripted answers and
    // recorded requests.
    TStringsForm* operator->() const { return form.get(); }
};

Window MakeWindow()
{
    auto dialogs = std::make_unique<FakeDialogs>();
    // The raw pointer has to be taken before the move in the return statement, since a moved-from
    // unique_ptr is null.
    FakeDialogs* fake = dialogs.get();
    return {fake, std::make_unique<TStringsForm>(std::move(dialogs))};
}

// Reads the strings from the table itself, not from the view. Table row 0 is the header, so string
// n sits in row n + 1 and the list has rowCount() - 1 entries. Bytes that are not valid UTF-8 come
// out as replacement characters, so a test about raw bytes must compare file contents instead.
QStringList Texts(const TStringsForm& form)
{
    QStringList texts;
    for (int row = 1; row < form.table().rowCount(); ++row)
        texts << QString::fromUtf8(form.table().text(row).data(), static_cast<qsizetype>(form.table().text(row).size()));
    return texts;
}

// Collects the number stored beside each string. Tests compare it with Sequence to prove that rows
// were renumbered from 0 without gaps after an insert, delete, move or load.
QStringList Numbers(const TStringsForm& form)
{
    QStringList numbers;
    for (int row = 1; row < form.table().rowCount(); ++row)
        numbers << QString::fromStdString(form.table().number(row));
    return numbers;
}

// Both ends are included: Sequence(0, 10) gives eleven numbers, the count expected after one
// insert into ten strings. A last below first gives an empty list.
QStringList Sequence(int first, int last)
{
    QStringList numbers;
    for (int n = first; n <= last; ++n)
        numbers << QString::number(n);
    return numbers;
}

// Fills the window with strings "s0", "s1", ... numbered from 0.
void FillStrings(TStringsForm& form, int count)
{
    ghs::StringTable fresh;
    for (int i = 0; i < count; ++i)
        fresh.appendRow("s" + std::to_string(i));
    // Replaces the whole table, so the 886 strings of a fresh window are gone and a test can
    // reason about a handful of known ones.
    form.model()->replaceTable(fresh);
}

// Builds an expected list from the original numbers that FillStrings wrote into the texts. Since
// "s9" keeps its text when its row is renumbered, Strings({0, 1, 9, 2}) shows where each string
// ended up, which the number column alone could not.
QStringList Strings(std::initializer_list<int> numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QStringLiteral("s%1").arg(n);
    return texts;
}

// Takes a table row counted from 1, as currentRow() and SelectedRow do, and turns it into a model
// row counted from 0: row 10 is model row 9, which holds string 9. Column 1 is the text column.
// The flags move the selection along with the current cell, so an earlier selection does not
// linger.
void SetCurrentRow(TStringsForm& form, int row)
{
    form.StringGrid->selectionModel()->setCurrentIndex(form.model()->index(row - 1, 1),
                                                       QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
}

// The QVERIFY and QCOMPARE here return from this helper alone: a failure is recorded, but the
// calling test carries on. The file is closed when the helper returns, so the form can read the
// full content afterwards.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives an empty array both for an empty file and for one that cannot be opened. Tests that care
// about existence ask QFile::exists.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Uses value() so that a position past the end gives a null pointer, which the caller can check,
// instead of an assertion. Separators are actions too and count as positions.
QAction* MenuAction(QMenu* menu, int position)
{
    return menu->actions().value(position);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name, which then runs once per row. Every test makes its own window, so no
// table, file name or code page carries over from one to the next.
class TestStringsForm : public QObject {
    Q_OBJECT

private slots:
    void startsWithDesignedTable();
    void menuBarFollowsDesign_data();
    void menuBarFollowsDesign();
    void toolBarFollowsDesign();
    void newAsksUntilValid_data();
    void newAsksUntilValid();
    void newKeepsCodePageAndEmptiesFileName();
    void insertGoesBelowCurrentRow_data();
    void insertGoesBelowCurrentRow();
    void deleteRemovesEverySelectedRange();
    void draggingANumberCellMovesTheRow();
    void numberBordersSizeRowsAndTabWalksStrings();
    void doubleClickShowsWholeText();
    void currentCellShowsStringNumber();
    void jumpToSelectsRow();
    void codePageSpinEditSelectsFamily_data();
    void codePageSpinEditSelectsFamily();
    void codePageComboSetsValue_data();
    void codePageComboSetsValue();
    void codePageSpinEditRange();
    void openSetsCodePageAndFileName();
    void openDialogGetsFiltersAndDirectory();
    void saveOfCatalogueAsksForName();
    void templateSaveEmptiesFileName();
    void csvSaveThenReload();
    void reloadUsesCodePageAsSet();
    void unknownExtensionKeepsFileName();
    void failedLoadKeepsTableAndName_data();
    void failedLoadKeepsTableAndName();
    void rawBytesSurviveSave();
    void editSplitsLigatures_data();
    void editSplitsLigatures();
    void importFromScript();
    void resizeSetsFileNamePanel();
    void languageChangeRetranslates();
};

void TestStringsForm::startsWithDesignedTable()
{
    Window window = MakeWindow();
    window->RefreshIndices();  // as start-up does when no file was loaded
    // The table counts its header as row 0 and the model does not: 887 table rows are 886 strings,
    // numbered 0 to 885.
    QCOMPARE(window->table().rowCount(), 887);
    QCOMPARE(window->model()->rowCount(), 886);
    QCOMPARE(window->model()->index(0, 0).data().toString(), QStringLiteral("0"));
    QCOMPARE(window->model()->index(885, 0).data().toString(), QStringLiteral("885"));
    QCOMPARE(window->model()->headerData(0, Qt::Horizontal).toString(), QString());
    QCOMPARE(window->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Text"));
    // A null QString compares equal to an empty one, so this asks for 886 empty strings.
    QCOMPARE(Texts(*window.form), QStringList(886, QString()));
    QCOMPARE(window->windowTitle(), QStringLiteral("Grimhollow String Editor"));
    QCOMPARE(window->geometry(), QRect(456, 232, 800, 640));
    QCOMPARE(window->CodePageSpinEdit->value(), 850);
    QCOMPARE(window->CodePageComboBox->currentText(), QStringLiteral("Western European"));
    QCOMPARE(window->currentFileName(), QString());
    QCOMPARE(window->StatusBar1->panelCount(), 2);
    // This is the starting width. The rule checked in resizeSetsFileNamePanel would give 800 - 100
    // = 700 for this window, but the window is never shown here.
    QCOMPARE(window->StatusBar1->panelWidth(0), 900);
    QCOMPARE(window->StatusBar1->panelWidth(1), 100);
    QCOMPARE(window->StringGrid->columnWidth(0), 64);
    QCOMPARE(window->SelectedRow, 1);
    QVERIFY(!window->windowIcon().isNull());
    // The number column shows numbers and cannot be edited or selected.
    QCOMPARE(window->model()->flags(window->model()->index(0, 0)) & Qt::ItemIsEditable, Qt::NoItemFlags);
    // The counterpart of the check above: without it, a model that was read-only throughout would
    // pass.
    QVERIFY(window->model()->flags(window->model()->index(0, 1)) & Qt::ItemIsEditable);
}

// menu is the index in the menu bar (0 File, 1 Edit, 2 Language) and position is the index inside
// that menu, separators included. An empty caption marks a separator, and an empty shortcut means
// the entry must have none.
void TestStringsForm::menuBarFollowsDesign_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("name");

    QTest::newRow("File/Set game directory") << 0 << 0 << "Set game directory" << "" << "GameDirectoryMenuItem";
    QTest::newRow("File/separator 1") << 0 << 1 << "" << "" << "Separator1";
    QTest::newRow("File/New") << 0 << 2 << "New" << "Ctrl+N" << "ActionNew";
    QTest::newRow("File/Import") << 0 << 3 << "Import from Script" << "Ctrl+I" << "ActionImport";
    QTest::newRow("File/separator 2") << 0 << 4 << "" << "" << "Separator2";
    QTest::newRow("File/Open") << 0 << 5 << "Open" << "Ctrl+O" << "ActionOpen";
    QTest::newRow("File/Save") << 0 << 6 << "Save" << "Ctrl+S" << "ActionSave";
    QTest::newRow("File/Save As") << 0 << 7 << "Save As ..." << "" << "SaveAsMenuItem";
    QTest::newRow("Edit/Go to") << 1 << 0 << "Go to..." << "Ctrl+G" << "GoToItem";
    QTest::newRow("Edit/Insert") << 1 << 1 << "Insert" << "" << "ActionInsert";
    QTest::newRow("Edit/Delete") << 1 << 2 << "Delete" << "" << "ActionDelete";
    QTest::newRow("Edit/Font") << 1 << 3 << "Font" << "" << "ActionFont";
    QTest::newRow("Edit/Find and replace") << 1 << 4 << "Find and replace" << "Ctrl+F" << "ActionFindReplace";
    QTest::newRow("Language/English") << 2 << 0 << "English" << "" << "EnglishMenuItem";
    QTest::newRow("Language/Japanese") << 2 << 1 << "Japanese" << "" << "JapaneseMenuItem";
    QTest::newRow("Language/French") << 2 << 2 << "French" << "" << "FrenchMenuItem";
}

void TestStringsForm::menuBarFollowsDesign()
{
    QFETCH(int, menu);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, name);

    Window window = MakeWindow();
    const QList<QAction*> bar = window->menuBar()->actions();
    // The bar itself is checked again for each data row. Its fourth entry is a plain action with
    // no menu below it, so the data rows stop at menu 2.
    QCOMPARE(bar.size(), 4);
    QCOMPARE(bar[0]->text(), QStringLiteral("File"));
    QCOMPARE(bar[1]->text(), QStringLiteral("Edit"));
    QCOMPARE(bar[2]->text(), QStringLiteral("Language"));
    QCOMPARE(bar[3], window->AboutMenuItem);
    QCOMPARE(bar[3]->text(), QStringLiteral("About"));
    QVERIFY(!bar[3]->menu());

    QAction* item = MenuAction(bar[menu]->menu(), position);
    QVERIFY(item);
    // The object name is compared before the separator branch, so separators are identified too
    // and two of them cannot be swapped unnoticed.
    QCOMPARE(item->objectName(), name);
    if (caption.isEmpty()) {
        QVERIFY(item->isSeparator());
        // Caption, shortcut and icon are meaningless for a separator, so its row ends here.
        return;
    }
    QCOMPARE(item->text(), caption);
    // toString() uses the portable form by default, so "Ctrl+N" is expected whatever the
    // platform's own notation is.
    QCOMPARE(item->shortcut().toString(), shortcut);
    QVERIFY(!item->icon().isNull());
    if (menu == 2) {
        QVERIFY(item->isCheckable());
        // Membership in one group is what lets Qt keep a single language checked at a time.
        QCOMPARE(item->actionGroup(), window->LanguageGroup);
    }
}

void TestStringsForm::toolBarFollowsDesign()
{
    Window window = MakeWindow();
    // expected and tooltips run in parallel, one entry per toolbar action in order from left to
    // right. Adding a button means adding to both lists at the same index.
    const QStringList expected = {"ToolButton4", "NewButton",  "OpenButton", "SaveButton",       "ReloadButton",
                                  "ToolButton5", "InsertButton", "DeleteButton", "ToolButton3", "FindButton",
                                  "FontButton",  "ToolButton2", "CodePageSpinEdit", "CodePageComboBox"};
    const QStringList tooltips = {"", "New file", "Open", "Save", "Reload", "", "Insert", "Delete", "",
                                  "Find and replace", "Font", "", "Code page number", "Code page"};
    const QList<QAction*> actions = window->ToolBar->actions();
    QCOMPARE(actions.size(), expected.size());
    for (int i = 0; i < actions.size(); ++i) {
        QWidget* widget = window->ToolBar->widgetForAction(actions[i]);
        // The widget that a toolbar creates for a separator does not carry the action's name, so
        // the name is read from the action there and from the widget elsewhere.
        const QString name = actions[i]->isSeparator() ? actions[i]->objectName() : widget->objectName();
        QCOMPARE(name, expected[i]);
        // An empty entry means that the tooltip is not checked, not that it must be empty.
        if (!tooltips[i].isEmpty())
            QCOMPARE(widget->toolTip(), tooltips[i]);
        // The cast gives null for the spin box and the combo box, which have no icon or raised
        // look to check.
        if (auto* button = qobject_cast<QToolButton*>(widget)) {
            QVERIFY(!button->icon().isNull());
            QVERIFY(button->autoRaise());
        }
    }
    QCOMPARE(window->ToolBar->iconSize(), QSize(48, 48));
    QCOMPARE(window->CodePageSpinEdit->font().pixelSize(), 29);
    QCOMPARE(window->CodePageComboBox->font().pixelSize(), 16);
    // The order matters beyond looks: codePageComboSetsValue picks families by index, such as 1
    // for Japanese, 5 for Korean, 6 for Russian and 7 for Other.
    const QStringList families = {"Western European", "Japanese", "Chinese", "Swedish",
                                  "Central European", "Korean",   "Russian", "Other"};
    QCOMPARE(window->CodePageComboBox->count(), families.size());
    for (int i = 0; i < families.size(); ++i)
        QCOMPARE(window->CodePageComboBox->itemText(i), families[i]);
}

// answers are given to the input box one after another, and textsShown lists what the box held
// each time it opened. It starts empty and comes back with the rejected answer, so both lists have
// the same length.
void TestStringsForm::newAsksUntilValid_data()
{
    QTest::addColumn<QStringList>("answers");  // "<cancel>" cancels
    QTest::addColumn<QStringList>("textsShown");
    QTest::addColumn<int>("strings");  // -1: the table is unchanged

    QTest::newRow("three") << QStringList{"3"} << QStringList{""} << 3;
    QTest::newRow("cancel at once") << QStringList{"<cancel>"} << QStringList{""} << -1;
    // Each refused answer reopens the box: "abc" is no number, and "0" and "-5" are below 1. The
    // fourth box shows "-5" and is cancelled, so the table stays as it was.
    QTest::newRow("no number, zero, negative, cancel")
        << QStringList{"abc", "0", "-5", "<cancel>"} << QStringList{"", "abc", "0", "-5"} << -1;
    QTest::newRow("too many, then two") << QStringList{"10000001", "2"} << QStringList{"", "10000001"} << 2;
    // 99999999999 does not fit a 32-bit int and must be refused, not wrapped to some other count.
    // The spaces around " 1 " are tolerated.
    QTest::newRow("beyond int, then one") << QStringList{"99999999999", " 1 "} << QStringList{"", "99999999999"} << 1;
}

void TestStringsForm::newAsksUntilValid()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, textsShown);
    QFETCH(int, strings);

    Window window = MakeWindow();
    FillStrings(*window.form, 5);
    window->setCurrentFileName(QStringLiteral("/tmp/text_eng.dat"));
    // A cancel is passed on as nullopt, which keeps it distinct from confirming the box with an
    // empty text.
    for (const QString& answer : answers)
        window.dialogs->inputAnswers << (answer == "<cancel>" ? std::nullopt : std::optional<QString>(answer));

    window->ActionNew->trigger();

    QCOMPARE(window.dialogs->inputTextsShown, textsShown);
    QCOMPARE(window.dialogs->inputTitles.value(0), QStringLiteral("New file"));
    QCOMPARE(window.dialogs->inputPrompts.value(0), QStringLiteral("Number of strings:"));
    // Cancelling must leave the file name alone as well as the table, otherwise the next Save
    // would no longer go to the file the strings came from.
    if (strings < 0) {
        QCOMPARE(Texts(*window.form), Strings({0, 1, 2, 3, 4}));
        QCOMPARE(window->currentFileName(), QStringLiteral("/tmp/text_eng.dat"));
        return;
    }
    // On success there are exactly as many empty strings as asked for, numbered from 0, and the
    // file name is cleared so that the new table is not tied to the old file.
    QCOMPARE(Texts(*window.form), QStringList(strings, QString()));
    QCOMPARE(Numbers(*window.form), Sequence(0, strings - 1));
    QCOMPARE(window->currentFileName(), QString());
}

void TestStringsForm::newKeepsCodePageAndEmptiesFileName()
{
    Window window = MakeWindow();
    window->setCurrentCodePage(932);
    // Row 800 exists in the 886 strings of a fresh window but not among the three that New
    // creates, which forces the current row to move.
    SetCurrentRow(*window.form, 800);
    window.dialogs->inputAnswers << QStringLiteral("3");
    window->ActionNewExecute();
    QCOMPARE(window->currentCodePage(), 932);
    QCOMPARE(window->model()->rowCount(), 3);
    // The current row's index no longer exists: it moves to the last row.
    QCOMPARE(window->currentRow(), 3);
}

// currentString is a string number, not a table row. The empty text in expected marks where the
// new string must appear: straight below the current one, also when that is the last.
void TestStringsForm::insertGoesBelowCurrentRow_data()
{
    QTest::addColumn<int>("currentString");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("string 4 of 10") << 4 << (Strings({0, 1, 2, 3, 4}) << "" << Strings({5, 6, 7, 8, 9}));
    QTest::newRow("last string") << 9 << (Strings({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) << "");
    QTest::newRow("first string") << 0 << (Strings({0}) << "" << Strings({1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

void TestStringsForm::insertGoesBelowCurrentRow()
{
    QFETCH(int, currentString);
    QFETCH(QStringList, expected);

    Window window = MakeWindow();
    FillStrings(*window.form, 10);
    SetCurrentRow(*window.form, currentString + 1);
    window->ActionInsert->trigger();
    QCOMPARE(Texts(*window.form), expected);
    // Ten strings plus the new one are numbered 0 to 10, so the strings below the insertion moved
    // up by one number.
    QCOMPARE(Numbers(*window.form), Sequence(0, 10));
    // The current row stays on the string it was on and does not jump to the new empty one.
    QCOMPARE(window->currentRow(), currentString + 1);
}

void TestStringsForm::deleteRemovesEverySelectedRange()
{
    Window window = MakeWindow();
    FillStrings(*window.form, 10);
    // Rows 2 to 3 and row 7: strings 1, 2 and 6.
    QItemSelectionModel* selection = window->StringGrid->selectionModel();
    SetCurrentRow(*window.form, 2);
    // Select without Clear adds to the selection and leaves the current row at 2. Model rows 1 and
    // 2 form one range and model row 6 a second one, so the deletion has to cope with separate
    // ranges whose positions shift as rows go.
    selection->select(window->model()->index(2, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(window->model()->index(6, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    window->ActionDelete->trigger();

    QCOMPARE(Texts(*window.form), Strings({0, 3, 4, 5, 7, 8, 9}));
    QCOMPARE(Numbers(*window.form), Sequence(0, 6));
    // Row 2 is still current, but it now holds "s3", the string that moved up into the gap.
    QCOMPARE(window->currentRow(), 2);
    // The old selection must collapse to a single row, or a second Delete would remove more than
    // the current string.
    QCOMPARE(selection->selectedRows(1).size(), 1);

    // With everything selected, the table empties and a further Delete is harmless.
    window->StringGrid->selectAll();
    window->ActionDelete->trigger();
    QCOMPARE(window->model()->rowCount(), 0);
    window->ActionDelete->trigger();
    QCOMPARE(window->model()->rowCount(), 0);
    // Insert has to work without any row to insert below, since this is the way back from an empty
    // table.
    window->ActionInsert->trigger();
    QCOMPARE(Texts(*window.form), QStringList{QString()});
}

void TestStringsForm::draggingANumberCellMovesTheRow()
{
    Window window = MakeWindow();
    FillStrings(*window.form, 12);
    // Mouse tests need a laid out, exposed window, because the positions come from the cells' real
    // rectangles.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    QWidget* viewport = window->StringGrid->viewport();
    // Takes a model row counted from 0, so it matches the string numbers before the drag. Column 0
    // is the number column.
    auto numberCellCentre = [&](int row) {
        return window->StringGrid->visualRect(window->model()->index(row, 0)).center();
    };

    // Drag string 9's number above string 2.
    QTest::mousePress(viewport, Qt::LeftButton, {}, numberCellCentre(9));
    QTest::mouseMove(viewport, numberCellCentre(5));
    QTest::mouseMove(viewport, numberCellCentre(2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, numberCellCentre(2));

    // String 9 lands in front of the string it was dropped on, and strings 2 to 8 each move down
    // one place. Strings 10 and 11 keep theirs.
    QCOMPARE(Texts(*window.form), Strings({0, 1, 9, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
    QCOMPARE(Numbers(*window.form), Sequence(0, 11));

    // A click on a number without a drag selects that row.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, numberCellCentre(7));
    // Model row 7 is table row 8.
    QCOMPARE(window->currentRow(), 8);
    // Although column 0 was clicked, the current cell ends up in the text column.
    QCOMPARE(window->currentColumn(), 1);
    QCOMPARE(Texts(*window.form), Strings({0, 1, 9, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
}

void TestStringsForm::numberBordersSizeRowsAndTabWalksStrings()
{
    Window window = MakeWindow();
    FillStrings(*window.form, 6);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    ghs::StringGridView* grid = window->StringGrid;
    // rowHeight takes a model row, so 2 is the row of string 2 here and in visualRect below.
    const int height = grid->rowHeight(2);
    const QRect number = grid->visualRect(window->model()->index(2, 0));
    // The point lies one full row height below the top of string 2's number, on the border with
    // string 3. The height is used because a cell's rectangle can leave out the grid line.
    const QPoint border(number.center().x(), number.top() + height);

    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, border);
    QTest::mouseMove(grid->viewport(), border + QPoint(0, 15));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, border + QPoint(0, 15));
    // Dragging the border down by 15 pixels makes the row above it 15 pixels taller and leaves the
    // next row's height alone.
    QCOMPARE(grid->rowHeight(2), height + 15);
    QCOMPARE(grid->rowHeight(3), height);
    // The same press, move and release on a number's centre would move the row. Started on a
    // border, it must not change the order.
    QCOMPARE(Texts(*window.form), Strings({0, 1, 2, 3, 4, 5}));

    // Tab and Shift+Tab walk the strings, never stopping on a number.
    SetCurrentRow(*window.form, 2);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(window->currentRow(), 3);
    QCOMPARE(window->currentColumn(), 1);
    // Shift+Tab reaches widgets as Key_Backtab with the Shift modifier, so the test sends it in
    // that form.
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(window->currentRow(), 2);
    // Left from the text column would lead to the number column, where the cursor must not go.
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(window->currentColumn(), 1);
}

void TestStringsForm::doubleClickShowsWholeText()
{
    Window window = MakeWindow();
    FillStrings(*window.form, 3);
    // The text is far too long for a cell and ends in a non-ASCII letter, so a message that was
    // cut short or wrongly decoded would differ from it.
    const QString longText = QString(500, QLatin1Char('x')) + QStringLiteral(" end é");
    window->model()->setData(window->model()->index(1, 1), longText);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    const QPoint cell = window->StringGrid->visualRect(window->model()->index(1, 1)).center();
    QTest::mouseClick(window->StringGrid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(window->StringGrid->viewport(), Qt::LeftButton, {}, cell);
    // Exactly one message is expected: the plain click before the double click must not open one.
    QCOMPARE(window.dialogs->messages, QStringList{longText});
    QCOMPARE(window.dialogs->messageTitles, QStringList{QString()});
    // The double click shows the text instead of editing it, so no editor may be open on the cell.
    QVERIFY(!window->StringGrid->isPersistentEditorOpen(window->model()->index(1, 1)));
}

void TestStringsForm::currentCellShowsStringNumber()
{
    Window window = MakeWindow();
    SetCurrentRow(*window.form, 10);
    // The panel shows the string's number while SelectedRow holds the table row, so row 10 gives
    // "9" here and 10 below.
    QCOMPARE(window->StatusBar1->panelText(1), QStringLiteral("9"));
    QCOMPARE(window->SelectedRow, 10);
}

void TestStringsForm::jumpToSelectsRow()
{
    Window window = MakeWindow();
    // Moves away from the first row, so that the jump to string 0 has something to change and
    // cannot pass on the starting state.
    SetCurrentRow(*window.form, 40);
    // JumpTo takes a string number: 0 leads to table row 1, and 885, the last string, to row 886.
    window->JumpTo(0);
    QCOMPARE(window->currentRow(), 1);
    QCOMPARE(window->currentColumn(), 1);
    QCOMPARE(window->SelectedRow, 1);
    QCOMPARE(window->StatusBar1->panelText(1), QStringLiteral("0"));
    const QModelIndexList selected = window->StringGrid->selectionModel()->selectedRows(1);
    // One selected row means that the selection of row 40 was dropped, not added to.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0].row(), 0);

    window->JumpTo(885);
    QCOMPARE(window->currentRow(), 886);
}

// Seven values have a family of their own, -1 for Russian among them. The last three rows show
// that other numbers, 0 included, fall back to "Other".
void TestStringsForm::codePageSpinEditSelectsFamily_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("family");

    QTest::newRow("850") << 850 << "Western European";
    QTest::newRow("932") << 932 << "Japanese";
    QTest::newRow("936") << 936 << "Chinese";
    QTest::newRow("865") << 865 << "Swedish";
    QTest::newRow("852") << 852 << "Central European";
    QTest::newRow("949") << 949 << "Korean";
    QTest::newRow("-1") << -1 << "Russian";
    QTest::newRow("1250") << 1250 << "Other";
    QTest::newRow("0") << 0 << "Other";
    QTest::newRow("65001") << 65001 << "Other";
}

void TestStringsForm::codePageSpinEditSelectsFamily()
{
    QFETCH(int, value);
    QFETCH(QString, family);

    Window window = MakeWindow();
    // 1234 differs from each value in the data, so the setValue below is a real change even for
    // 850, the value a window starts with.
    window->CodePageSpinEdit->setValue(1234);
    // The spy is attached after the value 1234 is set, so it counts signals from the tested change
    // alone.
    QSignalSpy comboChanges(window->CodePageComboBox, &QComboBox::currentIndexChanged);
    window->CodePageSpinEdit->setValue(value);
    QCOMPARE(window->CodePageComboBox->currentText(), family);
    QCOMPARE(window->currentCodePage(), value);
    // Setting the family from here runs none of the combo box's handlers.
    QCOMPARE(comboChanges.count(), 0);

    // Typed by the user, digit by digit.
    window->CodePageSpinEdit->setValue(850);
    // With the old value selected, the typed digits replace it. Typing 932 passes through 9 and
    // 93, and the family shown at the end must belong to the finished number.
    window->CodePageSpinEdit->selectAll();
    QTest::keyClicks(window->CodePageSpinEdit, QString::number(value));
    QCOMPARE(window->currentCodePage(), value);
    QCOMPARE(window->CodePageComboBox->currentText(), family);
}

// item is an index into the combo box. "Other" stands for no particular code page, so choosing it
// must leave the number as it is.
void TestStringsForm::codePageComboSetsValue_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("after");

    QTest::newRow("Japanese") << 850 << 1 << 932;
    QTest::newRow("Russian") << 850 << 6 << -1;
    QTest::newRow("Korean from Other") << 1250 << 5 << 949;
    QTest::newRow("Other keeps 852") << 852 << 7 << 852;
    QTest::newRow("Other keeps 1250") << 1250 << 7 << 1250;
}

void TestStringsForm::codePageComboSetsValue()
{
    QFETCH(int, before);
    QFETCH(int, item);
    QFETCH(int, after);

    Window window = MakeWindow();
    window->CodePageSpinEdit->setValue(before);
    QSignalSpy valueChanges(window->CodePageSpinEdit, &QSpinBox::valueChanged);
    window->CodePageComboBox->setCurrentIndex(item);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the test emits it by
    // hand to imitate a click on the item.
    emit window->CodePageComboBox->activated(item);
    QCOMPARE(window->currentCodePage(), after);
    // With 852 and "Other", the box must stay on "Other" and not be set back to "Central
    // European", the family that 852 selects when entered as a number.
    QCOMPARE(window->CodePageComboBox->currentIndex(), item);
    // One change of family gives one change of value, and none if the value stays. A higher count
    // would mean that the two controls set each other in turn.
    QCOMPARE(valueChanges.count(), before == after ? 0 : 1);
}

void TestStringsForm::codePageSpinEditRange()
{
    Window window = MakeWindow();
    QCOMPARE(window->CodePageSpinEdit->minimum(), -1);
    QCOMPARE(window->CodePageSpinEdit->maximum(), 65535);
    // Values outside the range are clamped, not ignored: -7 becomes -1, which is Russian, and
    // 70000 becomes 65535, which is "Other".
    window->CodePageSpinEdit->setValue(-7);
    QCOMPARE(window->currentCodePage(), -1);
    QCOMPARE(window->CodePageComboBox->currentText(), QStringLiteral("Russian"));
    window->CodePageSpinEdit->setValue(70000);
    QCOMPARE(window->currentCodePage(), 65535);
    QCOMPARE(window->CodePageComboBox->currentText(), QStringLiteral("Other"));
}

void TestStringsForm::openSetsCodePageAndFileName()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text_rus.dat"));
    // The size is passed because the content has zero bytes inside, where a plain char pointer
    // would end. The 9 bytes are two strings, each ended by a zero byte, and a final zero byte
    // that must not count as a third string.
    WriteFile(path, QByteArray("abc\0def\0\0", 9));
    Window window = MakeWindow();
    // Row 100 will not exist in the loaded file, so the checks on the panel and SelectedRow prove
    // that the cursor was brought back to the first string.
    SetCurrentRow(*window.form, 100);
    window.dialogs->open.answers << path;

    window->ActionOpen->trigger();

    QCOMPARE(window.dialogs->errors, QStringList());
    // The code page follows from the file name: text_rus.dat gives -1, the value for Russian.
    QCOMPARE(window->currentCodePage(), -1);
    QCOMPARE(window->CodePageComboBox->currentText(), QStringLiteral("Russian"));
    QCOMPARE(window->currentFileName(), path);
    QCOMPARE(window->model()->rowCount(), 2);
    QCOMPARE(Numbers(*window.form), Sequence(0, 1));
    QCOMPARE(window->StatusBar1->panelText(1), QStringLiteral("0"));
    QCOMPARE(window->SelectedRow, 1);

    // A .txt file leaves the code page alone.
    const QString textPath = folder.filePath(QStringLiteral("text_jpn.txt"));
    WriteFile(textPath, "one\r\ntwo\r\nthree\r\n");
    QVERIFY(window->LoadFile(textPath));
    QCOMPARE(window->currentCodePage(), -1);
    // Three lines give three strings. The line end after "three" does not start an empty fourth
    // one.
    QCOMPARE(Texts(*window.form), (QStringList{"one", "two", "three"}));
    QCOMPARE(window->currentFileName(), textPath);
}

void TestStringsForm::openDialogGetsFiltersAndDirectory()
{
    Window window = MakeWindow();
    window->openDialogDirectory = QStringLiteral("/games/grimhollow/hfdata");
    window->importDialogDirectory = QStringLiteral("/games/grimhollow/levels");
    // No answers were scripted, so each dialog records its request and is then treated as
    // cancelled.
    window->ActionOpen->trigger();
    window->SaveAsMenuItem->trigger();
    window->ActionImport->trigger();
    QCOMPARE(window.dialogs->open.requests.size(), 1);
    const ghs::FileDialogRequest open = window.dialogs->open.requests[0];
    QCOMPARE(open.directory, QStringLiteral("/games/grimhollow/hfdata"));
    QCOMPARE(open.defaultSuffix, QStringLiteral("dat"));
    QCOMPARE(open.filter, QStringLiteral("GUI strings files (gtext_*.dat);;Text strings files (text_*.dat);;"
                                         "Map strings files (map*.*.dat);;Original strings files (text.dat);;"
                                         "The Undervaults strings files (uv1text.dat);;All dat files (*.dat);;"
                                         "Text files (*.txt);;Portable Object files (*.po *.pot)"));
    const ghs::FileDialogRequest save = window.dialogs->save.requests.value(0);
    QCOMPARE(save.filter, QStringLiteral("GH strings file (*.dat);;Text file (*.txt);;"
                                         "POT Translation Template (*.pot);;CSV file (*.csv)"));
    QCOMPARE(save.defaultSuffix, QStringLiteral("dat"));
    // The save dialog gets no directory although openDialogDirectory is set, so the two are kept
    // apart.
    QCOMPARE(save.directory, QString());
    const ghs::FileDialogRequest import = window.dialogs->import.requests.value(0);
    QCOMPARE(import.filter, QStringLiteral("Level Script (map*.txt)"));
    QCOMPARE(import.directory, QStringLiteral("/games/grimhollow/levels"));
    // This request is read directly from the form, without opening a dialog.
    QCOMPARE(window->selectDirectoryDialogRequest().filter, QStringLiteral("Hollowforge executable (hollowforge.exe)"));
    // Every dialog was cancelled: nothing changed.
    QCOMPARE(window->model()->rowCount(), 886);
    QCOMPARE(window.dialogs->errors, QStringList());
}

void TestStringsForm::saveOfCatalogueAsksForName()
{
    QTemporaryDir folder;
    const QString catalogue = folder.filePath(QStringLiteral("text_kor.po"));
    WriteFile(catalogue, "msgid \"\"\nmsgstr \"\"\n\n#: guitext:0\nmsgid \"a\"\nmsgstr \"b\"\n");
    Window window = MakeWindow();
    QVERIFY2(window->LoadFile(catalogue), qPrintable(window.dialogs->errors.join('\n')));
    // The ending "kor" sets code page 949 for a .po file as well, whereas a .txt file leaves the
    // code page alone.
    QCOMPARE(window->currentCodePage(), 949);
    QCOMPARE(window->currentFileName(), catalogue);
    // Taken before the first Save, to show that a cancelled dialog leaves the catalogue unchanged
    // byte for byte.
    const QByteArray before = ReadFile(catalogue);

    window->ActionSave->trigger();  // cancelled save dialog
    QCOMPARE(window.dialogs->save.requests.size(), 1);
    QCOMPARE(ReadFile(catalogue), before);

    const QString target = folder.filePath(QStringLiteral("text_kor.dat"));
    window.dialogs->save.answers << target;
    window->ActionSave->trigger();
    // The cancelled save kept the catalogue as the current file, so Save had to ask a second time.
    QCOMPARE(window.dialogs->save.requests.size(), 2);
    QVERIFY(QFile::exists(target));
    // After a save to a .dat file, that file becomes the current one.
    QCOMPARE(window->currentFileName(), target);
}

void TestStringsForm::templateSaveEmptiesFileName()
{
    QTemporaryDir folder;
    Window window = MakeWindow();
    FillStrings(*window.form, 3);
    window->setCurrentFileName(folder.filePath(QStringLiteral("text_eng.dat")));
    const QString pot = folder.filePath(QStringLiteral("text_eng.pot"));
    window.dialogs->save.answers << pot;
    window->SaveAsMenuItem->trigger();
    QVERIFY(QFile::exists(pot));
    // A template is an export and does not become the current file. The former name text_eng.dat
    // is dropped too, so the Save below has no file to write to and must ask.
    QCOMPARE(window->currentFileName(), QString());
    window->ActionSave->trigger();
    // The first request came from Save As and the second from Save. No answer was left for the
    // second, so it was cancelled.
    QCOMPARE(window.dialogs->save.requests.size(), 2);
}

void TestStringsForm::csvSaveThenReload()
{
    QTemporaryDir folder;
    Window window = MakeWindow();
    FillStrings(*window.form, 4);
    const QString csv = folder.filePath(QStringLiteral("strings.csv"));
    window.dialogs->save.answers << csv;
    window->SaveAsMenuItem->trigger();
    QCOMPARE(window.dialogs->errors, QStringList());
    QCOMPARE(window->currentFileName(), csv);

    window->model()->setData(window->model()->index(2, 1), QStringLiteral("changed"));
    window->ActionSave->trigger();  // writes the CSV again, without a dialog
    // The count is still the one from Save As, so the CSV file was written under its current name.
    QCOMPARE(window.dialogs->save.requests.size(), 1);

    window->model()->setData(window->model()->index(2, 1), QStringLiteral("not saved"));
    // Reload reads the file again and drops what was not saved: "changed" reached the disk and
    // returns, "not saved" is lost.
    window->ReloadButton->trigger();
    QCOMPARE(window.dialogs->errors, QStringList());
    QCOMPARE(Texts(*window.form), (QStringList{"s0", "s1", "changed", "s3"}));
    QCOMPARE(window->currentFileName(), csv);

    // Open refuses a CSV file.
    QVERIFY(!window->LoadFile(csv));
}

void TestStringsForm::reloadUsesCodePageAsSet()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text.dat"));
    // The size covers the two bytes of the letter and the zero byte that ends the string.
    WriteFile(path, QByteArray("\xC3\xA9\0", 3));  // "é" in UTF-8
    Window window = MakeWindow();
    // The name text.dat has no language ending, so loading it keeps the code page set here.
    window->setCurrentCodePage(65001);
    QVERIFY(window->LoadFile(path));
    QCOMPARE(Texts(*window.form), QStringList{QStringLiteral("é")});
    window->setCurrentCodePage(850);
    SetCurrentRow(*window.form, 1);
    window->ReloadButtonClick();
    QCOMPARE(window->currentCodePage(), 850);
    // The same two bytes, C3 and A9, are read as two characters in code page 850. This proves that
    // Reload decoded the file anew with the present code page and did not pick one itself.
    QCOMPARE(Texts(*window.form), QStringList{QStringLiteral("├®")});

    // With no current file, Reload reads nothing and only reports the row.
    window->setCurrentFileName(QString());
    // Clears the panel first, so that the "0" found afterwards must have been written by Reload.
    window->StatusBar1->setPanelText(1, QString());
    window->ReloadButtonClick();
    QCOMPARE(Texts(*window.form), QStringList{QStringLiteral("├®")});
    QCOMPARE(window->StatusBar1->panelText(1), QStringLiteral("0"));
}

void TestStringsForm::unknownExtensionKeepsFileName()
{
    QTemporaryDir folder;
    Window window = MakeWindow();
    const QString current = folder.filePath(QStringLiteral("text_eng.dat"));
    window->setCurrentFileName(current);
    const QString target = folder.filePath(QStringLiteral("strings.xyz"));
    window.dialogs->save.answers << target;
    window->SaveAsMenuItem->trigger();
    // The refusal is reported once with the path in it. No file is created, and the current name
    // stays, so a later Save still goes to text_eng.dat.
    QCOMPARE(window.dialogs->errors.size(), 1);
    QVERIFY2(window.dialogs->errors[0].contains(target), qPrintable(window.dialogs->errors[0]));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(window->currentFileName(), current);
}

// Each row is a file that Open must not load. reportsError tells whether the user gets a message
// or the file is passed over in silence.
void TestStringsForm::failedLoadKeepsTableAndName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");  // "<none>": the file does not exist
    QTest::addColumn<bool>("reportsError");
    QTest::addColumn<int>("codePageAfter");

    // The code page is taken from the name even though the load fails: text_jpn.dat leaves 932
    // behind, and text_rus.dat below leaves -1.
    QTest::newRow("missing file") << "text_jpn.dat" << QByteArray("<none>") << true << 932;
    QTest::newRow("empty game file") << "text_rus.dat" << QByteArray() << false << -1;
    QTest::newRow("folder") << "folder.dat" << QByteArray("<folder>") << true << 850;
    QTest::newRow("csv refused") << "text_eng.csv" << QByteArray("Text\r\na\r\n") << false << 850;
    // The content would be a valid game file, so the load is refused because of the name alone.
    QTest::newRow("no extension") << "strings" << QByteArray("a\0", 2) << false << 850;
}

void TestStringsForm::failedLoadKeepsTableAndName()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(bool, reportsError);
    QFETCH(int, codePageAfter);

    QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    // "<folder>" creates a directory under the file's name: something that exists at the path but
    // cannot be read as a file.
    if (content == "<folder>")
        QVERIFY(QDir(folder.path()).mkdir(fileName));
    else if (content != "<none>")
        WriteFile(path, content);

    Window window = MakeWindow();
    FillStrings(*window.form, 3);
    window->setCurrentFileName(QStringLiteral("/data/text_eng.dat"));
    window.dialogs->open.answers << path;
    window->ActionOpen->trigger();

    QCOMPARE(window.dialogs->errors.size(), reportsError ? 1 : 0);
    if (reportsError)
        QVERIFY2(window.dialogs->errors[0].contains(path), qPrintable(window.dialogs->errors[0]));
    // The strings from before the Open must still be there, so a failed load may not empty the
    // table on its way.
    QCOMPARE(Texts(*window.form), Strings({0, 1, 2}));
    QCOMPARE(window->currentFileName(), QStringLiteral("/data/text_eng.dat"));
    QCOMPARE(window->currentCodePage(), codePageAfter);
}

void TestStringsForm::rawBytesSurviveSave()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text.dat"));
    // The 19 bytes hold three strings and a final zero byte. FF, FE and 80 are not valid UTF-8
    // here, so decoding the second string and encoding it again would lose them.
    const QByteArray original("ok\0\xFF\xFE raw \x80\0third\0\0", 19);
    WriteFile(path, original);
    Window window = MakeWindow();
    window->setCurrentCodePage(65001);
    QVERIFY(window->LoadFile(path));
    QCOMPARE(window->model()->rowCount(), 3);

    // Committing the raw cell's shown text unchanged must not rewrite it, and
    // an edit elsewhere leaves it alone.
    const QModelIndex raw = window->model()->index(1, 1);
    QVERIFY(window->model()->setData(raw, raw.data(Qt::EditRole)));
    QVERIFY(window->model()->setData(window->model()->index(2, 1), QStringLiteral("3rd")));
    window->ActionSave->trigger();
    QCOMPARE(window.dialogs->errors, QStringList());
    // "third" became "3rd", which is two bytes shorter, hence 17. The literal is split after the
    // zero byte because "\03" would be read as a single octal escape.
    QCOMPARE(ReadFile(path), QByteArray("ok\0\xFF\xFE raw \x80\0" "3rd\0\0", 17));
}

void TestStringsForm::editSplitsLigatures_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("capital") << QStringLiteral("Œuvre") << QStringLiteral("Oeuvre");
    QTest::newRow("small") << QStringLiteral("cœur") << QStringLiteral("coeur");
    // The capital ligature becomes "Oe" even in a word written in capitals, so the E is not
    // adapted to its neighbours.
    QTest::newRow("in capitals") << QStringLiteral("ŒUVRE") << QStringLiteral("OeUVRE");
    QTest::newRow("none") << QStringLiteral("plain text") << QStringLiteral("plain text");
}

void TestStringsForm::editSplitsLigatures()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    Window window = MakeWindow();
    FillStrings(*window.form, 5);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    // A ligature that came from a file stays until its row is edited.
    window->model()->setString(4, "sœur");

    // Model row 2 is table row 3, the row made current below. The string with the ligature, set
    // through table row 4, is model row 3.
    const QModelIndex cell = window->model()->index(2, 1);
    SetCurrentRow(*window.form, 3);
    window->StringGrid->setFocus();
    QTest::keyClick(window->StringGrid, Qt::Key_F2);
    // The delegate creates its line edit as a child of the viewport once editing begins, so it can
    // be found only after F2.
    auto* editor = window->StringGrid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(typed);
    QTest::keyClick(editor, Qt::Key_Return);

    // The delegate commits Return through the event queue.
    QTRY_COMPARE(cell.data().toString(), stored);
    QCOMPARE(window->model()->index(3, 1).data().toString(), QStringLiteral("sœur"));

    // Tab ends the edit the same way and goes on editing the next string.
    SetCurrentRow(*window.form, 2);
    QTest::keyClick(window->StringGrid, Qt::Key_F2);
    // Each edit opens an editor of its own, so the pointer from the previous edit must not be used
    // again.
    editor = window->StringGrid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(typed);
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_COMPARE(window->model()->index(1, 1).data().toString(), stored);
    QCOMPARE(window->currentRow(), 3);
    // Asks for the editor at one particular cell, which proves that Tab opened it on the next
    // string and not somewhere else.
    QWidget* nextEditor = window->StringGrid->indexWidget(window->model()->index(2, 1));
    QVERIFY(nextEditor);
    // Closes the editor that Tab opened, so that the next F2 starts from a grid that is not being
    // edited.
    QTest::keyClick(nextEditor, Qt::Key_Escape);

    // Escape abandons an edit: the cell keeps its text, ligatures included.
    SetCurrentRow(*window.form, 4);
    QTest::keyClick(window->StringGrid, Qt::Key_F2);
    editor = window->StringGrid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(window->model()->index(3, 1).data().toString(), QStringLiteral("sœur"));
}

void TestStringsForm::importFromScript()
{
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("map00001.txt"));
    // Three of these lines yield a string. The message with the empty text and the command in
    // lower case are skipped, while leading spaces or a tab do no harm.
    WriteFile(script, "REM a level\r\n"
                      "  QUICK_OBJECTIVE(1,\"Find the key\",ALL_PLAYERS)\r\n"
                      "QUICK_MESSAGE(2,\"\",ALL_PLAYERS)\r\n"
                      "\tSET_BOX_TOOLTIP(3,\"Open me\")\r\n"
                      "quick_message(4,\"lower case\")\r\n"
                      "HEART_LOST_QUICK_OBJECTIVE(5,\"Lost\")\r\n");
    Window window = MakeWindow();
    window->setCurrentFileName(QStringLiteral("/data/text_eng.dat"));
    window.dialogs->import.answers << script;

    window->ActionImport->trigger();

    QCOMPARE(window.dialogs->errors, QStringList());
    // String 0 is an empty one placed before the imported texts. The rest follow in script order
    // without regard to the numbers in the script: "Open me" has 3 there and becomes string 2, and
    // "Lost" has 5 and becomes string 3.
    QCOMPARE(Texts(*window.form), (QStringList{"", "Find the key", "Open me", "Lost"}));
    QCOMPARE(Numbers(*window.form), Sequence(0, 3));
    // Imported strings have no file yet. Keeping the old name would make the next Save overwrite
    // /data/text_eng.dat.
    QCOMPARE(window->currentFileName(), QString());
    // The folder of the chosen script is remembered for the next import dialog.
    QCOMPARE(window->importDialogDirectory, folder.path());

    // A script that cannot be read leaves the table as it was.
    window.dialogs->import.answers << folder.filePath(QStringLiteral("map99999.txt"));
    window->ActionImport->trigger();
    QCOMPARE(window.dialogs->errors.size(), 1);
    QCOMPARE(Texts(*window.form), (QStringList{"", "Find the key", "Open me", "Lost"}));
}

void TestStringsForm::resizeSetsFileNamePanel()
{
    Window window = MakeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    // The number panel keeps its 100 pixels and the file name panel takes the rest: 300 - 100 =
    // 200 here, and 1000 - 100 = 900 further down.
    window->resize(300, 640);
    QTRY_COMPARE(window->width(), 300);
    QCOMPARE(window->StatusBar1->panelWidth(0), 200);
    QCOMPARE(window->StatusBar1->panelWidth(1), 100);
    window->resize(1000, 640);
    // Retried because the resize may reach the window only when events are processed.
    QTRY_COMPARE(window->StatusBar1->panelWidth(0), 900);
}

void TestStringsForm::languageChangeRetranslates()
{
    // A translator that marks every text shows which ones were retranslated.
    class MarkingTranslator : public QTranslator {
    public:
        // A translator with no file loaded counts as empty, and Qt announces no language change
        // for an empty one. Without this override the window would never be told to retranslate.
        bool isEmpty() const override { return false; }
        // Ignores the context and marks whatever text it is asked for, so a text without the marks
        // was not translated again.
        QString translate(const char*, const char* sourceText, const char*, int) const override
        {
            return QStringLiteral("«%1»").arg(QString::fromUtf8(sourceText));
        }
    };
    Window window = MakeWindow();
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The language change reaches the window through the event loop, hence the retry. Once the
    // title has changed, the other texts are checked directly.
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("«Grimhollow String Editor»"));
    QCOMPARE(window->FileMenuItem->title(), QStringLiteral("«File»"));
    QCOMPARE(window->ActionNew->toolTip(), QStringLiteral("«New file»"));
    QCOMPARE(window->CodePageComboBox->itemText(7), QStringLiteral("«Other»"));
    QCOMPARE(window->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("«Text»"));
    // The request is built after the language change and its filter must carry the opening mark,
    // so the filter text is translated as well.
    QVERIFY(window->openDialogRequest().filter.startsWith(QStringLiteral("«GUI strings files (gtext_*.dat);;")));
    // Cancels the input box, since only its prompt matters here.
    window.dialogs->inputAnswers << std::nullopt;
    window->ActionNewExecute();
    QCOMPARE(window.dialogs->inputPrompts.value(0), QStringLiteral("«Number of strings:»"));
    // Removing the translator is a language change too, and the check below waits for the plain
    // text to return. It also keeps the translator from affecting later tests, because translators
    // belong to the whole application.
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(window->FileMenuItem->title(), QStringLiteral("File"));
}

// Supplies main() with the application object and runs the slots. The moc file is included after
// it because a class with Q_OBJECT defined in a source file needs its generated code in that same
// file.
QTEST_MAIN(TestStringsForm)
#include "tst_strings_form.moc"
