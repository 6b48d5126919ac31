// What the grid highlights is what the commands act on: the selection
// follows the current row on every key and mouse path, Shift extends it,
// Delete removes exactly the highlighted rows, and status panel 1 and Find
// follow the current row when rows move around it. Driven through real key
// and mouse events on the shown window.

#include "window_fixture.h"

#include "ui/dialogs/find_replace_dialog.h"

#include <QPushButton>
#include <QToolButton>

#include <utility>

using ghs::StringTableModel;
using ghs::TStringsForm;

Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

using KeyPresses = QList<std::pair<int, Qt::KeyboardModifiers>>;

// The table rows (1 is the first string) the grid highlights, ascending.
QList<int> HighlightedRows(const TStringsForm& form)
{
    QList<int> rows;
    for (const QModelIndex& index : Grid(form)->selectionModel()->selectedRows(StringTableModel::kTextColumn))
        rows << Grid(form)->tableIndex(index).row() + 1;
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<int> Range(int first, int last)
{
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows << row;
    return rows;
}

QPoint CellCentre(const TStringsForm& form, int tableRow, int column)
{
    return Grid(form)->visualRect(GridCell(form, tableRow - 1, column)).center();
}

// Clicks the text cell of a table row, scrolled into view first.
void ClickText(const TStringsForm& form, int tableRow, Qt::KeyboardModifiers modifiers = {})
{
    Grid(form)->scrollTo(GridCell(form, tableRow - 1));
    QTest::mouseClick(Grid(form)->viewport(), Qt::LeftButton, modifiers,
                      CellCentre(form, tableRow, StringTableModel::kTextColumn));
}

void ClickNumber(const TStringsForm& form, int tableRow, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(Grid(form)->viewport(), Qt::LeftButton, modifiers,
                      CellCentre(form, tableRow, StringTableModel::kNumberColumn));
}

// Drags a row by its number cell onto another row's number cell.
void DragNumber(const TStringsForm& form, int fromRow, int toRow)
{
    QWidget* viewport = Grid(form)->viewport();
    const QPoint from = CellCentre(form, fromRow, StringTableModel::kNumberColumn);
    const QPoint to = CellCentre(form, toRow, StringTableModel::kNumberColumn);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, (from + to) / 2);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

void PressDeleteButton(const TStringsForm& form)
{
    QTest::mouseClick(Control<QToolButton>(form, "DeleteButton"), Qt::LeftButton);
}

struct ShownWindow : Window {
    explicit ShownWindow(int strings)
    {
        FillStrings(doc(), strings);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the window was not shown");
        Grid(*form)->setFocus();
    }
};

}  // namespace

class WindowSelectionTest : public QObject {
    Q_OBJECT

private slots:
    void selectionFollowsEveryKey_data();
    void selectionFollowsEveryKey();
    void deleteRemovesTheRowsUnderTheCursor();
    void mouseSelectsWholeRows();
    void clickBelowTheLastRowKeepsTheSelection();
    void shiftClickOnNumbersExtendsFromTheAnchor();
    void panelFollowsRowsMovingAroundTheCurrentOne();
    void panelFollowsRowsComingAndGoingAboveTheCurrentOne();
    void findStartsFromTheHighlightedRow();
};

void WindowSelectionTest::selectionFollowsEveryKey_data()
{
    QTest::addColumn<int>("startRow");  // clicked first
    QTest::addColumn<KeyPresses>("keys");
    QTest::addColumn<int>("currentAfter");
    QTest::addColumn<QList<int>>("highlightedAfter");

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+End") << 5 << KeyPresses{{Qt::Key_End, ctrl}} << 200 << QList<int>{200};
    QTest::newRow("Ctrl+Home") << 50 << KeyPresses{{Qt::Key_Home, ctrl}} << 1 << QList<int>{1};
    QTest::newRow("Ctrl+Down") << 5 << KeyPresses{{Qt::Key_Down, ctrl}} << 6 << QList<int>{6};
    QTest::newRow("Ctrl+Up") << 5 << KeyPresses{{Qt::Key_Up, ctrl}} << 4 << QList<int>{4};
    QTest::newRow("Ctrl+Page Down") << 5 << KeyPresses{{Qt::Key_PageDown, ctrl}} << -1 << QList<int>{};
    QTest::newRow("Down, Up") << 5 << KeyPresses{{Qt::Key_Down, {}}, {Qt::Key_Up, {}}} << 5 << QList<int>{5};
    QTest::newRow("Page Down") << 5 << KeyPresses{{Qt::Key_PageDown, {}}} << -1 << QList<int>{};
    QTest::newRow("Shift+Down twice") << 5 << KeyPresses{{Qt::Key_Down, shift}, {Qt::Key_Down, shift}} << 7
                                      << Range(5, 7);
    QTest::newRow("Shift+Up") << 5 << KeyPresses{{Qt::Key_Up, shift}} << 4 << Range(4, 5);
    QTest::newRow("Shift+Ctrl+End") << 190 << KeyPresses{{Qt::Key_End, ctrlShift}} << 200 << Range(190, 200);
    QTest::newRow("Shift+Ctrl+Home") << 12 << KeyPresses{{Qt::Key_Home, ctrlShift}} << 1 << Range(1, 12);
    QTest::newRow("Ctrl+End, then Shift+Ctrl+Up")
        << 5 << KeyPresses{{Qt::Key_End, ctrl}, {Qt::Key_Up, ctrlShift}} << 199 << Range(199, 200);
    QTest::newRow("Shift+Down, then Ctrl+Down drops the range")
        << 5 << KeyPresses{{Qt::Key_Down, shift}, {Qt::Key_Down, ctrl}} << 7 << QList<int>{7};
    QTest::newRow("Tab") << 5 << KeyPresses{{Qt::Key_Tab, {}}} << 6 << QList<int>{6};
    QTest::newRow("Shift+Tab") << 5 << KeyPresses{{Qt::Key_Backtab, shift}} << 4 << QList<int>{4};
}

void WindowSelectionTest::selectionFollowsEveryKey()
{
    QFETCH(int, startRow);
    QFETCH(KeyPresses, keys);
    QFETCH(int, currentAfter);
    QFETCH(QList<int>, highlightedAfter);

    ShownWindow window(200);
    ClickText(*window.form, startRow);
    QCOMPARE(HighlightedRows(*window.form), QList<int>{startRow});
    for (const auto& [key, modifiers] : keys)
        QTest::keyClick(Grid(*window.form), Qt::Key(key), modifiers);

    const int current = window->currentRow();
    // -1: a page away, however tall a page is.
    if (currentAfter < 0) {
        QVERIFY2(current > startRow + 1, qPrintable(QString::number(current)));
        highlightedAfter = {current};
    } else {
        QCOMPARE(current, currentAfter);
    }
    QCOMPARE(HighlightedRows(*window.form), highlightedAfter);
    QCOMPARE(StatusBar(*window.form)->panelText(TStringsForm::kStringNumberPanel), QString::number(current - 1));
}

void WindowSelectionTest::deleteRemovesTheRowsUnderTheCursor()
{
    // The user clicks string 4, goes to the end with Ctrl+End and presses
    // Delete: the last string goes, string 4 stays.
    ShownWindow window(200);
    ClickText(*window.form, 5);
    QTest::keyClick(Grid(*window.form), Qt::Key_End, Qt::ControlModifier);
    PressDeleteButton(*window.form);
    QCOMPARE(window.model()->rowCount(), 199);
    QCOMPARE(TextOfRow(window.doc(), 5), QStringLiteral("s4"));
    QCOMPARE(TextOfRow(window.doc(), 199), QStringLiteral("s198"));
    // The grid's new last row is current, and highlighted alone.
    QCOMPARE(window->currentRow(), 199);
    QCOMPARE(HighlightedRows(*window.form), QList<int>{199});

    // Shift+Ctrl+Home highlights everything from there to the top, and
    // Delete takes exactly that.
    ClickText(*window.form, 3);
    QTest::keyClick(Grid(*window.form), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Grid(*window.form), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(HighlightedRows(*window.form), Range(3, 5));
    PressDeleteButton(*window.form);
    QCOMPARE(Texts(window.doc()).mid(0, 4), (QStringList{"s0", "s1", "s5", "s6"}));
    QCOMPARE(window.model()->rowCount(), 196);
}

void WindowSelectionTest::mouseSelectsWholeRows()
{
    ShownWindow window(30);
    ClickText(*window.form, 4);
    ClickText(*window.form, 8, Qt::ShiftModifier);
    QCOMPARE(HighlightedRows(*window.form), Range(4, 8));
    // Ctrl adds a row, and a second Ctrl+click on a highlighted row keeps it:
    // the current row is never left unhighlighted.
    ClickText(*window.form, 12, Qt::ControlModifier);
    QCOMPARE(HighlightedRows(*window.form), Range(4, 8) << 12);
    ClickText(*window.form, 6, Qt::ControlModifier);
    QCOMPARE(window->currentRow(), 6);
    QCOMPARE(HighlightedRows(*window.form), Range(4, 8) << 12);
    ClickNumber(*window.form, 12, Qt::ControlModifier);
    QCOMPARE(window->currentRow(), 12);
    QCOMPARE(HighlightedRows(*window.form), Range(4, 8) << 12);
    ClickNumber(*window.form, 20, Qt::ControlModifier);
    QCOMPARE(HighlightedRows(*window.form), Range(4, 8) << 12 << 20);

    PressDeleteButton(*window.form);
    QCOMPARE(window.model()->rowCount(), 23);
    QCOMPARE(Texts(window.doc()).mid(0, 8), (QStringList{"s0", "s1", "s2", "s8", "s9", "s10", "s12", "s13"}));

    // A plain click highlights that row alone, in either column.
    ClickNumber(*window.form, 2);
    QCOMPARE(HighlightedRows(*window.form), QList<int>{2});
    ClickText(*window.form, 9);
    QCOMPARE(HighlightedRows(*window.form), QList<int>{9});
}

void WindowSelectionTest::clickBelowTheLastRowKeepsTheSelection()
{
    // A short table leaves empty space below its rows: a click there, with
    // or without a modifier, leaves the current row highlighted.
    ShownWindow window(3);
    ClickText(*window.form, 2);
    QWidget* viewport = Grid(*window.form)->viewport();
    const QPoint below(viewport->width() / 2, viewport->height() - 2);
    QVERIFY(!Grid(*window.form)->indexAt(below).isValid());
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier),
                                                  Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QTest::mouseClick(viewport, Qt::LeftButton, modifiers, below);
        QCOMPARE(window->currentRow(), 2);
        QCOMPARE(HighlightedRows(*window.form), QList<int>{2});
    }
    PressDeleteButton(*window.form);
    QCOMPARE(Texts(window.doc()), (QStringList{"s0", "s2"}));
}

void WindowSelectionTest::shiftClickOnNumbersExtendsFromTheAnchor()
{
    // A Shift+click on a number cell spans from where the selection started,
    // as one in the text column does: a second one shrinks the range, and
    // Shift with a key goes on from the same start.
    ShownWindow window(30);
    ClickText(*window.form, 4);
    ClickNumber(*window.form, 8, Qt::ShiftModifier);
    QCOMPARE(window->currentRow(), 8);
    QCOMPARE(HighlightedRows(*window.form), Range(4, 8));
    ClickNumber(*window.form, 6, Qt::ShiftModifier);
    QCOMPARE(HighlightedRows(*window.form), Range(4, 6));
    QTest::keyClick(Grid(*window.form), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(HighlightedRows(*window.form), Range(4, 7));
    ClickText(*window.form, 2, Qt::ShiftModifier);
    QCOMPARE(HighlightedRows(*window.form), Range(2, 4));

    // A plain click on a number starts a new range there.
    ClickNumber(*window.form, 10);
    QTest::keyClick(Grid(*window.form), Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(HighlightedRows(*window.form), Range(9, 10));
    ClickNumber(*window.form, 12, Qt::ShiftModifier);
    QCOMPARE(HighlightedRows(*window.form), Range(10, 12));
    QCOMPARE(StatusBar(*window.form)->panelText(TStringsForm::kStringNumberPanel), QStringLiteral("11"));
}

void WindowSelectionTest::panelFollowsRowsMovingAroundTheCurrentOne()
{
    ShownWindow window(20);
    const auto panel = [&] { return StatusBar(*window.form)->panelText(TStringsForm::kStringNumberPanel); };

    // String 7 is current; string 2 is dragged past it, below string 9.
    ClickText(*window.form, 8);
    QCOMPARE(panel(), QStringLiteral("7"));
    DragNumber(*window.form, 3, 10);
    QCOMPARE(Texts(window.doc()).mid(0, 10), (QStringList{"s0", "s1", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s2"}));
    // The cursor stayed on "s7", which is now string 6.
    QCOMPARE(TextOfRow(window.doc(), window->currentRow()), QStringLiteral("s7"));
    QCOMPARE(panel(), QStringLiteral("6"));
    QCOMPARE(window->SelectedRow(), window->currentRow());

    // Dragged back above it, the string number grows again.
    DragNumber(*window.form, 10, 2);
    QCOMPARE(TextOfRow(window.doc(), window->currentRow()), QStringLiteral("s7"));
    QCOMPARE(panel(), QStringLiteral("7"));
    QCOMPARE(window->SelectedRow(), 8);
}

void WindowSelectionTest::panelFollowsRowsComingAndGoingAboveTheCurrentOne()
{
    ShownWindow window(20);
    const auto panel = [&] { return StatusBar(*window.form)->panelText(TStringsForm::kStringNumberPanel); };

    // Strings 1 and 2 deleted; then "s9" made current, below where they were.
    ClickText(*window.form, 2);
    QTest::keyClick(Grid(*window.form), Qt::Key_Down, Qt::ShiftModifier);
    PressDeleteButton(*window.form);
    ClickText(*window.form, 8);
    QCOMPARE(TextOfRow(window.doc(), 8), QStringLiteral("s9"));
    QCOMPARE(panel(), QStringLiteral("7"));

    // Undo puts the two strings back above it: "s9" is string 9 again.
    Trigger(*window.form, "ActionUndo");
    QCOMPARE(Texts(window.doc()).mid(0, 3), (QStringList{"s0", "s1", "s2"}));
    const int current = window->currentRow();
    QCOMPARE(panel(), QString::number(current - 1));
    QCOMPARE(window->SelectedRow(), current);
    QCOMPARE(HighlightedRows(*window.form), QList<int>{current});

    // Redo takes them away again.
    Trigger(*window.form, "ActionRedo");
    QCOMPARE(panel(), QString::number(window->currentRow() - 1));
    QCOMPARE(window->SelectedRow(), window->currentRow());
    QCOMPARE(HighlightedRows(*window.form), QList<int>{window->currentRow()});
}

void WindowSelectionTest::findStartsFromTheHighlightedRow()
{
    ShownWindow window(20);
    window.model()->setData(window.model()->index(8, StringTableModel::kTextColumn), QStringLiteral("key"));
    window.model()->setData(window.model()->index(15, StringTableModel::kTextColumn), QStringLiteral("key"));
    // The cursor on "s7"; string 2 dragged below string 11 moves "s7" up to
    // row 7 and the first key up to row 8, right below it.
    ClickText(*window.form, 8);
    DragNumber(*window.form, 3, 12);
    QCOMPARE(window->currentRow(), 7);
    QCOMPARE(TextOfRow(window.doc(), 8), QStringLiteral("key"));

    Trigger(*window.form, "ActionFindReplace");
    auto* dialog = window->findChild<ghs::FindReplaceDialog*>(QStringLiteral("ReplaceDialog"));
    QVERIFY(dialog);
    dialog->setFindText(QStringLiteral("key"));
    QTest::mouseClick(dialog->FindButton, Qt::LeftButton);
    // Downward from the highlighted row 7, the key at row 8 comes first.
    QCOMPARE(window->currentRow(), 8);
    QCOMPARE(HighlightedRows(*window.form), QList<int>{8});
    QTest::mouseClick(dialog->FindButton, Qt::LeftButton);
    QCOMPARE(window->currentRow(), 16);
    QCOMPARE(window.dialogs->messages, QStringList());
}

QTEST_MAIN(WindowSelectionTest)
#include "tst_window_selection.moc"
