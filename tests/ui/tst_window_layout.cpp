// The main window as built: its designed table, menus, toolbar and status
// bar, its reaction to resizing and to a change of language, the mark of
// unsaved changes in its title, and the error box of its commands.

#include "window_fixture.h"

#include "base/errors.h"
#include "ui/app/window_place.h"
#include "ui/main_window/strings_form_ui.h"

#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>

#include <new>
#include <stdexcept>

using ghs::TStringsForm;

// Builds a fresh main window for each test or data row and compares it with the design written out
// here: table, menus, toolbar, status bar and texts. Further tests change one thing, such as the
// size, the translator or the table, and check what the window makes of it. Changes that pass
// through the window system or the event loop are awaited with QTRY_COMPARE or
// qWaitForWindowExposed, the others are compared at once. The declaration below lets a data table
// carry a command as a column, which the error box test uses.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// Taken from the window's own definition, so the width sums below stay right if the progress panel
// changes.
constexpr int kProgressWidth = ghs::StringsFormUi::kProgressPanelWidth;

// QList::value gives a null action for a position past the end, which the caller has to check
// before use.
QAction* MenuAction(QMenu* menu, int position)
{
    return menu->actions().value(position);
}

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithDesignedTable();
    void windowPlaceFitsTheScreen_data();
    void windowPlaceFitsTheScreen();
    void shownWindowLiesOnTheScreen();
    void menuBarFollowsDesign_data();
    void menuBarFollowsDesign();
    void toolBarFollowsDesign();
    void resizeSetsFileNamePanel();
    void languageChangeRetranslates();
    void titleMarksUnsavedChanges();
    void errorBoxTellsFileErrorsFromFaults_data();
    void errorBoxTellsFileErrorsFromFaults();
};

// Checks the window before any file is loaded or any size is set: 886 empty strings, code page 850
// and the first string selected.
void WindowLayoutTest::startsWithDesignedTable()
{
    Window window;
    window->RefreshIndices();  // as start-up does when no file was loaded
    // The table has one row more than the model shows, because string 0 lies in table row 1 and
    // string 885 in row 886.
    QCOMPARE(window.doc().table().rowCount(), 887);
    QCOMPARE(window.model()->rowCount(), 886);
    QCOMPARE(window.model()->index(0, kNumberColumn).data().toString(), QStringLiteral("0"));
    QCOMPARE(window.model()->index(885, kNumberColumn).data().toString(), QStringLiteral("885"));
    QCOMPARE(window.model()->headerData(kNumberColumn, Qt::Horizontal).toString(), QString());
    QCOMPARE(window.model()->headerData(kTextColumn, Qt::Horizontal).toString(), QStringLiteral("Text"));
    QCOMPARE(Texts(window.doc()), QStringList(886, QString()));
    QCOMPARE(ShownTitle(*window.form), QStringLiteral("Grimhollow String Editor"));
    QCOMPARE(Control<QSpinBox>(*window.form, "CodePageSpinEdit")->value(), 850);
    QCOMPARE(Control<QComboBox>(*window.form, "CodePageComboBox")->currentText(),
             QStringLiteral("Western European"));
    QCOMPARE(window.doc().fileName(), QString());
    // The file name and the string number, then the progress panel.
    QCOMPARE(StatusBar(*window.form)->panelCount(), 3);
    // This window is never shown or resized, so these are the widths it was built with.
    QCOMPARE(StatusBar(*window.form)->panelWidth(0), 900);
    QCOMPARE(StatusBar(*window.form)->panelWidth(1), 100);
    QCOMPARE(StatusBar(*window.form)->panelWidth(2), kProgressWidth);
    QCOMPARE(Grid(*window.form)->columnWidth(0), 64);
    QCOMPARE(window->SelectedRow(), 1);
    QVERIFY(!window->windowIcon().isNull());
    // The number column shows numbers and cannot be edited or selected.
    QCOMPARE(window.model()->flags(window.model()->index(0, kNumberColumn)) & Qt::ItemIsEditable, Qt::NoItemFlags);
    // Shows that the check before it is about the column and not about a table that is read-only
    // as a whole.
    QVERIFY(window.model()->flags(window.model()->index(0, kTextColumn)) & Qt::ItemIsEditable);
}

// Each row gives the free area of a screen and where the designed window must end up in it. The
// expected values include the frame that the test passes along: 4 on the left, right and bottom,
// 30 on top.
void WindowLayoutTest::windowPlaceFitsTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");

    const QRect designed(456, 232, 800, 640);
    // With its frame the window reaches from 452 to 1260 across and from 202 to 876 down, so it
    // fits and is not moved.
    QTest::newRow("room for the design") << QRect(0, 0, 1920, 1040) << designed;
    // A 1920 x 1080 screen at a scale of 2.
    QTest::newRow("scale 2: moved in, height fitted") << QRect(0, 0, 960, 520) << QRect(156, 30, 800, 486);
    // The area starts at 1920, so the left edge becomes 1920 + 4 = 1924, while the height and the
    // top already fit.
    QTest::newRow("second screen on the right") << QRect(1920, 0, 1920, 1080) << QRect(1924, 232, 800, 640);
    // Both sizes shrink: 640 - 4 - 4 = 632 and 480 - 30 - 4 = 446.
    QTest::newRow("small screen: fitted") << QRect(0, 0, 640, 480) << QRect(4, 30, 632, 446);
}

// PlaceWithin works on plain rectangles, so screens of every size can be tried without a window or
// a display that has them.
void WindowLayoutTest::windowPlaceFitsTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(ghs::PlaceWithin(QRect(456, 232, 800, 640), available, QMargins(4, 30, 4, 4)), placed);
}

// Checks the same rule on a real window and on whatever screen the test runs on.
void WindowLayoutTest::shownWindowLiesOnTheScreen()
{
    Window window;
    window->show();
    // The frame is added by the window system, so frameGeometry can be relied on only after the
    // window has appeared.
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    // availableGeometry leaves out task bars and the like. The whole frame has to lie inside it,
    // not just the contents.
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY2(screen.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 at %3, %4 on a screen of %5 x %6")
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(screen.width())
                            .arg(screen.height())));
    // Where the screen has room, the designed size.
    if (screen.width() >= 900 && screen.height() >= 800)
        QCOMPARE(window->size(), QSize(800, 640));
}

// Each row names an entry by its menu in the bar and its position there, both from 0. Separators
// take a position too, so New is at 2 in the File menu. An empty caption marks a separator.
void WindowLayoutTest::menuBarFollowsDesign_data()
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
    QTest::newRow("File/Save As") << 0 << 7 << "Save As ..." << "Ctrl+Shift+S" << "SaveAsMenuItem";
    QTest::newRow("Edit/Go to") << 1 << 0 << "Go to..." << "Ctrl+G" << "GoToItem";
    QTest::newRow("Edit/Insert") << 1 << 1 << "Insert" << "Ins" << "ActionInsert";
    QTest::newRow("Edit/Delete") << 1 << 2 << "Delete" << "Del" << "ActionDelete";
    QTest::newRow("Edit/Move Up") << 1 << 3 << "Move Up" << "Alt+Up" << "ActionMoveUp";
    QTest::newRow("Edit/Move Down") << 1 << 4 << "Move Down" << "Alt+Down" << "ActionMoveDown";
    QTest::newRow("Edit/Font") << 1 << 5 << "Font" << "" << "ActionFont";
    QTest::newRow("Edit/Find and replace") << 1 << 6 << "Find and replace" << "Ctrl+F" << "ActionFindReplace";
    QTest::newRow("View/Translation pane") << 2 << 0 << "Translation pane" << "" << "ActionShowPane";
    QTest::newRow("Language/English") << 3 << 0 << "English" << "" << "EnglishMenuItem";
    // The languages are listed in their own writing, so a reader finds theirs whatever the
    // window's language is.
    QTest::newRow("Language/Japanese") << 3 << 1 << "日本語" << "" << "JapaneseMenuItem";
    QTest::newRow("Language/French") << 3 << 2 << "Français" << "" << "FrenchMenuItem";
}

// Checks the bar as a whole and then the one entry that the row describes, in a new window for
// each row.
void WindowLayoutTest::menuBarFollowsDesign()
{
    QFETCH(int, menu);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, name);

    Window window;
    const QList<QAction*> bar = window->menuBar()->actions();
    QCOMPARE(bar.size(), 5);
    QCOMPARE(bar[0]->text(), QStringLiteral("&File"));
    QCOMPARE(bar[1]->text(), QStringLiteral("&Edit"));
    QCOMPARE(bar[2]->text(), QStringLiteral("&View"));
    QCOMPARE(bar[3]->text(), QStringLiteral("&Language"));
    // About is a command that sits directly in the bar, so it has no menu and no rows in the data
    // table.
    QCOMPARE(bar[4], Control(*window.form, "AboutMenuItem"));
    QCOMPARE(bar[4]->text(), QStringLiteral("About"));
    QVERIFY(!bar[4]->menu());

    QAction* item = MenuAction(bar[menu]->menu(), position);
    // Also catches a menu that is shorter than the data table expects, where MenuAction returned
    // null.
    QVERIFY(item);
    QCOMPARE(item->objectName(), name);
    // Separators have no shortcut or picture, so the row ends here, before those checks.
    if (caption.isEmpty()) {
        QVERIFY(item->isSeparator());
        return;
    }
    QCOMPARE(item->text(), caption);
    // toString uses Qt's portable form by default, which is why "Ins" and "Alt+Up" compare equal
    // on any platform and in any language.
    QCOMPARE(item->shortcut().toString(), shortcut);
    QVERIFY(!item->icon().isNull());
    // Menu 3 is Language. Its entries must share one action group, through which choosing one
    // language clears the mark on the other.
    if (menu == 3) {
        QVERIFY(item->isCheckable());
        QCOMPARE(item->actionGroup(), Control<QActionGroup>(*window.form, "LanguageGroup"));
    }
}

// Compares the toolbar entry by entry with two parallel lists, where an empty tooltip stands at
// each separator.
void WindowLayoutTest::toolBarFollowsDesign()
{
    Window window;
    const QStringList expected = {"ToolButton4", "NewButton",  "OpenButton", "SaveButton",       "ReloadButton",
                                  "ToolButton5", "InsertButton", "DeleteButton", "ToolButton3", "FindButton",
                                  "FontButton",  "ToolButton2", "CodePageSpinEdit", "CodePageComboBox"};
    const QStringList tooltips = {"", "New file", "Open", "Save", "Reload", "", "Insert", "Delete", "",
                                  "Find and replace", "Font", "", "Code page number", "Code page"};
    QToolBar* toolBar = Control<QToolBar>(*window.form, "ToolBar");
    auto* spinEdit = Control<QSpinBox>(*window.form, "CodePageSpinEdit");
    auto* comboBox = Control<QComboBox>(*window.form, "CodePageComboBox");
    const QList<QAction*> actions = toolBar->actions();
    // Stops the test here if the counts differ, so the loop cannot index past the end of the
    // lists.
    QCOMPARE(actions.size(), expected.size());
    for (int i = 0; i < actions.size(); ++i) {
        QWidget* widget = toolBar->widgetForAction(actions[i]);
        // A separator's name is on its action, while a button or field has its name on the widget
        // that the toolbar shows for the action.
        const QString name = actions[i]->isSeparator() ? actions[i]->objectName() : widget->objectName();
        QCOMPARE(name, expected[i]);
        if (!tooltips[i].isEmpty())
            QCOMPARE(widget->toolTip(), tooltips[i]);
        // The spin box and the combo box fail this cast and skip the checks meant for buttons.
        if (auto* button = qobject_cast<QToolButton*>(widget)) {
            QVERIFY(!button->icon().isNull());
            QVERIFY(button->autoRaise());
        }
    }
    QCOMPARE(toolBar->iconSize(), QSize(48, 48));
    // pixelSize gives -1 for a font sized in points, so this also requires the size to be set in
    // pixels.
    QCOMPARE(spinEdit->font().pixelSize(), 29);
    QCOMPARE(comboBox->font().pixelSize(), 16);
    // The order matters: languageChangeRetranslates looks up "Other" by its index, 7.
    const QStringList families = {"Western European", "Japanese", "Chinese", "Swedish",
                                  "Central European", "Korean",   "Russian", "Other"};
    QCOMPARE(comboBox->count(), families.size());
    for (int i = 0; i < families.size(); ++i)
        QCOMPARE(comboBox->itemText(i), families[i]);
}

// Only the first panel follows the width of the window; the other two keep theirs.
void WindowLayoutTest::resizeSetsFileNamePanel()
{
    Window window;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    // The file name takes what the string number and the progress leave.
    window->resize(300 + kProgressWidth, 640);
    // The window system may apply a resize later, so the width is awaited before the panels are
    // read: 300 less 100 for the string number leaves 200.
    QTRY_COMPARE(window->width(), 300 + kProgressWidth);
    QCOMPARE(StatusBar(*window.form)->panelWidth(0), 200);
    QCOMPARE(StatusBar(*window.form)->panelWidth(1), 100);
    QCOMPARE(StatusBar(*window.form)->panelWidth(2), kProgressWidth);
    window->resize(1000 + kProgressWidth, 640);
    // The same sum for the wider window: 1000 - 100 = 900.
    QTRY_COMPARE(StatusBar(*window.form)->panelWidth(0), 900);
}

// Installs a translator while the window exists and checks texts of every kind, from menus to the
// core's warnings. A text that was set once and not renewed would lack its marks.
void WindowLayoutTest::languageChangeRetranslates()
{
    // A translator that marks every text shows which ones were retranslated.
    class MarkingTranslator : public QTranslator {
    public:
        // A translator without loaded data counts as empty by default, and installTranslator would
        // then announce no change of language.
        bool isEmpty() const override { return false; }
        QString translate(const char*, const char* sourceText, const char*, int) const override
        {
            return QStringLiteral("«%1»").arg(QString::fromUtf8(sourceText));
        }
    };
    Window window;
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The window hears of the change through an event, so the title is awaited; the texts after it
    // are then renewed as well.
    QTRY_COMPARE(ShownTitle(*window.form), QStringLiteral("«Grimhollow String Editor»"));
    QCOMPARE(Control<QMenu>(*window.form, "FileMenuItem")->title(), QStringLiteral("«&File»"));
    QCOMPARE(Control(*window.form, "ActionNew")->toolTip(), QStringLiteral("«New file»"));
    QCOMPARE(Control<QComboBox>(*window.form, "CodePageComboBox")->itemText(7), QStringLiteral("«Other»"));
    QCOMPARE(window.model()->headerData(kTextColumn, Qt::Horizontal).toString(), QStringLiteral("«Text»"));
    QVERIFY(window->openDialogRequest().filter.startsWith(QStringLiteral("«All supported files» (")));
    // No closing mark follows the first entry, because the table of filters is translated as one
    // text and not entry by entry.
    QVERIFY(window->openDialogRequest().filter.contains(QStringLiteral(";;«GUI strings files (gtext_*.dat);;")));
    // An empty optional cancels the question. The test only wants the prompt, which is recorded
    // all the same.
    window.dialogs->inputAnswers << std::nullopt;
    window->ActionNewExecute();
    QCOMPARE(window.dialogs->inputPrompts.value(0), QStringLiteral("«Number of strings:»"));
    // The core's texts too: a glyph set's name in a mark's tooltip, and the
    // first line of the warning before a save that would lose characters.
    SetStrings(window.doc(), {QStringLiteral("\u0151")});
    // The game's Cyrillic glyphs do not include U+0151, so the cell gets a mark and the later save
    // has a character to warn about.
    window.doc().setCodePage(-1);
    QVERIFY(GridCell(*window.form, 0).data(Qt::ToolTipRole).toString().contains(
        QStringLiteral("«the game's Cyrillic glyphs»")));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text_rus.dat"));
    window.dialogs->save.answers << path;
    Trigger(*window.form, "SaveAsMenuItem");
    // Marks inside marks show that each part was translated before it was put into the next text.
    // The path has none of its own, as it is inserted and not translated.
    QVERIFY2(window.dialogs->unfaithfulSaveWarnings.value(0).startsWith(
                 QStringLiteral("«") + path + QStringLiteral(": ««code page «-1 («the game's Cyrillic glyphs»)»")),
             qPrintable(window.dialogs->unfaithfulSaveWarnings.value(0)));
    // Removing the translator announces another change, after which the window must return to its
    // source texts.
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(Control<QMenu>(*window.form, "FileMenuItem")->title(), QStringLiteral("&File"));
}

// Follows the modified flag of the document and of the window through edits, undo, redo, save,
// load, New and export. The title's star goes with that flag.
void WindowLayoutTest::titleMarksUnsavedChanges()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text_eng.dat"));
    Window window;
    QVERIFY(!window.doc().isModified());
    QVERIFY(!window->isWindowModified());

    Trigger(*window.form, "ActionInsert");
    QVERIFY(window.doc().isModified());
    QVERIFY(window->isWindowModified());
    QCOMPARE(ShownTitle(*window.form), QStringLiteral("Grimhollow String Editor*"));
    // Undo back to the table as it was made is no change.
    Trigger(*window.form, "ActionUndo");
    QVERIFY(!window->isWindowModified());
    // Redo leaves the point that counts as unchanged, so the mark has to come back.
    Trigger(*window.form, "ActionRedo");
    QVERIFY(window->isWindowModified());

    // A save, a load and New each leave the table as its file holds it.
    window->SaveFile(path);
    QVERIFY(!window->isWindowModified());
    QCOMPARE(ShownTitle(*window.form), QStringLiteral("Grimhollow String Editor"));
    // Edits again after the save, so that the load below has a mark to clear.
    Trigger(*window.form, "ActionDelete");
    QVERIFY(window->isWindowModified());
    QVERIFY(window->LoadFile(path));
    QVERIFY(!window->isWindowModified());
    Trigger(*window.form, "ActionDelete");
    // New asks for the number of strings and takes the answer as text.
    window.dialogs->inputAnswers << QStringLiteral("2");
    Trigger(*window.form, "ActionNew");
    QVERIFY(!window->isWindowModified());
    // A template export leaves no file that holds the table.
    Trigger(*window.form, "ActionInsert");
    window->SaveFile(folder.filePath(QStringLiteral("text_eng.pot")));
    // The export writes the template, yet the table still counts as unsaved, and the file name is
    // given up as well.
    QVERIFY(window->isWindowModified());
    QCOMPARE(window.doc().fileName(), QString());
    QCOMPARE(window.dialogs->errors, QStringList());
}

// Each row throws another type of exception, since the type decides the wording: a FileError is
// shown as it is, bad_alloc gets a fixed sentence, and another standard exception is framed as an
// internal error.
void WindowLayoutTest::errorBoxTellsFileErrorsFromFaults_data()
{
    QTest::addColumn<std::function<void()>>("command");
    QTest::addColumn<QString>("message");

    // A file's error is shown as the core words it.
    QTest::newRow("file error") << std::function<void()>([] {
        throw ghs::FileError(std::string("Unable to open file \"x.dat\": No such file or directory"));
    }) << "Unable to open file \"x.dat\": No such file or directory";
    QTest::newRow("out of memory") << std::function<void()>([] { throw std::bad_alloc(); })
                                   << "There is not enough memory for this command.";
    // A fault of the program says so, rather than passing for a file's.
    QTest::newRow("fault") << std::function<void()>([] { throw std::out_of_range("string table row 9 out of range"); })
                           << "Internal error: string table row 9 out of range\n"
                              "This is a fault in the editor, not in your file. Please report it.";
}

// RunGuarded must catch what the command throws and turn it into exactly one error box. An
// exception that got past it would end the test.
void WindowLayoutTest::errorBoxTellsFileErrorsFromFaults()
{
    QFETCH(std::function<void()>, command);
    QFETCH(QString, message);
    Window window;
    window->RunGuarded(command);
    QCOMPARE(window.dialogs->errors, QStringList{message});
    // The window goes on working.
    Trigger(*window.form, "ActionInsert");
    // One more than the 886 strings the window starts with, so the insert after the error took
    // effect.
    QCOMPARE(window.model()->rowCount(), 887);
}

// QTEST_MAIN supplies main with the application object that widgets need, and the moc include
// below supplies the code for the Q_OBJECT class above.
QTEST_MAIN(WindowLayoutTest)
#include "tst_window_layout.moc"
