// Undo and redo of every command that changes the string table, on the real
// main window with scripted dialogs.

#include "window_fixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QMenu>
#include <QTemporaryDir>
#include <QTranslator>

#include <functional>
#include <memory>

using ghs::StringTable;
using ghs::TStringsForm;

namespace {

// Everything undo must bring back, byte for byte: the current file name and
// each row's number cell and string (as hex, so raw bytes compare exactly).
QStringList Describe(const TStringsForm& form)
{
    // The file name comes first, so a step that restores the strings but leaves the wrong current
    // file still compares as different.
    QStringList state{QStringLiteral("file: ") + form.document().fileName()};
    const StringTable& table = form.document().table();
    // Strings start at row 1, so string n sits in row n + 1 and row 0 is skipped.
    for (int row = 1; row < table.rowCount(); ++row) {
        const std::string_view text = table.text(row);
        // Row 1 of StartingTable gives "007|53 68 61 64 6f 77 20 67 61 74 65", and row 7, whose
        // number and string are both empty, gives just "|".
        state << QString::fromStdString(table.number(row)) + QLatin1Char('|') +
                     QString::fromLatin1(QByteArray(text.data(), static_cast<qsizetype>(text.size())).toHex(' '));
    }
    return state;
}

// A literal with its NUL bytes, without the terminating one.
template <size_t N>
QByteArray Bytes(const char (&literal)[N])
{
    // N counts the terminating zero as well: "alpha\0beta\0gamma\0" has N = 18 and gives 17 bytes.
    // The length has to be passed, because QByteArray would otherwise end the text at the first
    // NUL.
    return QByteArray(literal, N - 1);
}

// Returns a copy of the row's bytes, so the result stays valid when the table changes afterwards.
QByteArray TextOf(const TStringsForm& form, int row)
{
    const std::string_view text = form.document().table().text(row);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Ten strings with numbers that are not the plain sequence (as a catalogue
// can leave them) and raw bytes that are no UTF-8.
StringTable StartingTable()
{
    StringTable table;
    // The first text lands in row 1, so "the key" is row 3, "kœur" row 4 and the empty string row
    // 7; the commands below count on these places. The bytes FF and 80 would be lost if a step
    // passed the strings through a UTF-8 conversion.
    const char* const texts[] = {"Shadow gate", "s1", "the key", "kœur", "s4",
                                 "\xFF" "s\x80 raw", "", "seven", "Eight", "nine"};
    for (const char* text : texts)
        table.appendRow(text);
    // A number with leading zeros, one that is no number and an empty one: a step that numbered
    // the rows afresh, instead of restoring their cells, would show up in Describe.
    table.setNumber(1, "007");
    table.setNumber(3, "x");
    table.setNumber(7, "");
    return table;
}

// Types `text` into row `row` through the grid's in-place editor.
void EditCell(TStringsForm& form, int row, const QString& text)
{
    // F2 opens the editor on the grid's current cell, so the row has to be current and the grid
    // focused before the key is sent.
    SetCurrentRow(form, row);
    Grid(form)->setFocus();
    QTest::keyClick(Grid(form), Qt::Key_F2);
    // A QPointer turns null when the editor is deleted, which the wait at the end relies on; a
    // plain pointer would dangle there.
    QPointer<QLineEdit> editor;
    // An editor closed earlier can still be a hidden child of the viewport until its deferred
    // deletion runs, so only a visible one counts.
    for (QLineEdit* candidate : Grid(form)->viewport()->findChildren<QLineEdit*>())
        if (candidate->isVisible())
            editor = candidate;
    // On failure this returns from EditCell only: the test is marked as failed, but its caller
    // runs on.
    QVERIFY(editor);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits Return through the event queue and then deletes
    // the editor.
    QTRY_VERIFY(!editor || !editor->isVisible());
}

// A window showing StartingTable, whose current file is a game strings file
// of three strings, in a folder that also holds one of ten strings, a CSV
// file (which Open refuses) and a level script.
struct Fixture {
    // Declared first because the paths below are built from it. It is also destroyed last, so the
    // folder outlives the window that works on its files.
    QTemporaryDir folder;
    Window window;
    QString datPath = folder.filePath(QStringLiteral("text_eng.dat"));
    QString otherDatPath = folder.filePath(QStringLiteral("more_eng.dat"));
    QString csvPath = folder.filePath(QStringLiteral("table.csv"));
    QString scriptPath = folder.filePath(QStringLiteral("map00001.txt"));

    Fixture()
    {
        WriteFile(datPath, Bytes("alpha\0beta\0gamma\0"));
        // Ten strings, with "Shadow" in the first and an "s" in several, so that after an Open
        // each command in Run still finds the rows and matches it needs.
        WriteFile(otherDatPath, Bytes("Shadow one\0s1\0two\0three\0s4\0five\0six\0seven\0eight\0nine\0"));
        WriteFile(csvPath, "0,a\r\n");
        WriteFile(scriptPath, "QUICK_OBJECTIVE(1,\"Find the key\")\r\nQUICK_MESSAGE(2,\"Run\")\r\n");
        // The table is set directly on the document and not by a command, so the history starts
        // with no steps.
        window.doc().reset(StartingTable(), datPath);
        // A child widget counts as visible only inside a shown window, and EditCell looks for a
        // visible editor.
        window->show();
        static_cast<void>(QTest::qWaitForWindowExposed(window.form.get()));
        // Whole-table steps are expected to return to this row, which is the 2 in their
        // rowAfterUndo column.
        SetCurrentRow(*window.form, 2);
    }
    TStringsForm& form() { return *window.form; }
};

// The values from New on replace the whole table and can ask about unsaved changes. A new value of
// that kind also has to be added to the condition at the top of Run.
enum class Command { Edit, Insert, Delete, Move, Replace, ReplaceAll, New, Open, Drop, Reload, Import };

// The commands that drop the table ask first about unsaved changes; here
// they are dropped.
void DiscardUnsavedChanges(Fixture& fixture)
{
    // The answer is queued only when the question will come; otherwise it would stay in the queue
    // and answer a later one.
    if (fixture.form().document().isModified())
        fixture.window.dialogs->saveChangesAnswers << ghs::Dialogs::SaveChanges::Discard;
}

// Performs one command on the window, with the dialog answers queued before the trigger because
// the dialogs take them while the action runs. The table needs at least ten strings: Move takes
// model row 9, which is the tenth.
void Run(Fixture& fixture, Command command)
{
    TStringsForm& form = fixture.form();
    if (command == Command::New || command == Command::Open || command == Command::Drop ||
        command == Command::Reload || command == Command::Import)
        DiscardUnsavedChanges(fixture);
    switch (command) {
    case Command::Edit:
        // The editor's text is stored as "coeur Oeil", while the old string "kœur" holds a real
        // ligature. Undo therefore has to put back the old bytes and not send them through the
        // same conversion.
        EditCell(form, 4, QStringLiteral("cœur Œil"));
        break;
    case Command::Insert:
        // The new string becomes row 7, just below the current one; undo leads back to row 6.
        SetCurrentRow(form, 6);
        Trigger(form, "ActionInsert");
        break;
    case Command::Delete: {
        // Rows 2 to 3 and row 7: two ranges.
        SetCurrentRow(form, 2);
        QItemSelectionModel* selection = Grid(form)->selectionModel();
        // Select without Clear adds to the selection, so row 2, made current above, stays
        // selected.
        const auto addRow = QItemSelectionModel::Select | QItemSelectionModel::Rows;
        // GridCell counts model rows from 0: 2 is row 3, and 6 is row 7. Three strings go, so ten
        // become seven.
        selection->select(GridCell(form, 2), addRow);
        selection->select(GridCell(form, 6), addRow);
        Trigger(form, "ActionDelete");
        break;
    }
    case Command::Move:
        // The grid reports model rows: row 10 dragged onto row 3.
        emit Grid(form)->rowMoveRequested(9, 2);
        break;
    case Command::Replace:
        // The search text is in capitals and the call ignores case, so "Shadow gate" becomes
        // "Gloom gate".
        SetCurrentRow(form, 1);
        form.replaceInCurrentRow("SHADOW", "Gloom", false);
        break;
    case Command::ReplaceAll:
        // The letter stands in several strings, such as "s1", "s4" and "seven", and all the
        // replacements together must count as one step.
        form.replaceInAllRows("s", "S!", true);
        break;
    case Command::New:
        // The answer is the number of strings in the new table. Three is too few for the other
        // commands, so the long sequence opens a file after it.
        fixture.window.dialogs->inputAnswers << QStringLiteral("3");
        Trigger(form, "ActionNew");
        break;
    case Command::Open:
        fixture.window.dialogs->open.answers << fixture.otherDatPath;
        Trigger(form, "ActionOpen");
        break;
    case Command::Drop:
        // The refused CSV file is passed over, the next one loads.
        form.FormDropFiles({fixture.csvPath, fixture.otherDatPath});
        break;
    case Command::Reload:
        // Reads the current file again: the three strings of datPath in a fresh fixture, the ten
        // of otherDatPath after an Open.
        Trigger(form, "ReloadButton");
        break;
    case Command::Import:
        fixture.window.dialogs->import.answers << fixture.scriptPath;
        Trigger(form, "ActionImport");
        break;
    }
}

}  // namespace

// Test data columns carry their values by metatype, so addColumn and QFETCH need both types
// registered. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(std::function<void(Fixture&)>)

class TestUndo : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data is not a
    // test itself but fills the rows for the slot of the same name.
    void actionsEndTheEditMenu();
    void captionsTranslate();
    void eachCommandIsOneStep_data();
    void eachCommandIsOneStep();
    void longSequenceUndoesToTheStart();
    void newCommandAfterUndoDropsRedo();
    void commandsThatChangeNothingRecordNothing_data();
    void commandsThatChangeNothingRecordNothing();
    void codePageIsNotUndone();
    void historyKeepsWithinItsMemory();
    void changePastTheHistoryClearsIt();
};

void TestUndo::actionsEndTheEditMenu()
{
    Window window;
    const QList<QAction*> items = Control<QMenu>(*window.form, "EditMenuItem")->actions();
    // Guards the indexes below, which count back from the end so that items added higher up in the
    // menu do not matter.
    QVERIFY(items.size() >= 3);
    QAction* separator = items[items.size() - 3];
    QVERIFY(separator->isSeparator());
    QCOMPARE(items[items.size() - 2], Control(*window.form, "ActionUndo"));
    QCOMPARE(items[items.size() - 1], Control(*window.form, "ActionRedo"));
    QCOMPARE(Control(*window.form, "ActionUndo")->text(), QStringLiteral("Undo"));
    QCOMPARE(Control(*window.form, "ActionRedo")->text(), QStringLiteral("Redo"));
    QCOMPARE(Control(*window.form, "ActionUndo")->shortcuts(),
             QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    // The lists compare in order: Ctrl+Y has to come first, since Qt treats the first shortcut as
    // the primary one and shows it in the menu.
    QCOMPARE(Control(*window.form, "ActionRedo")->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                  QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    QVERIFY(!Control(*window.form, "ActionUndo")->icon().isNull());
    QVERIFY(!Control(*window.form, "ActionRedo")->icon().isNull());

    // Enabled exactly when there is something to undo or redo.
    QVERIFY(!Control(*window.form, "ActionUndo")->isEnabled());
    QVERIFY(!Control(*window.form, "ActionRedo")->isEnabled());
    // This is the only step, so undoing it leaves nothing more to undo and one step to redo.
    Trigger(*window.form, "ActionInsert");
    QVERIFY(Control(*window.form, "ActionUndo")->isEnabled());
    QVERIFY(!Control(*window.form, "ActionRedo")->isEnabled());
    Trigger(*window.form, "ActionUndo");
    QVERIFY(!Control(*window.form, "ActionUndo")->isEnabled());
    QVERIFY(Control(*window.form, "ActionRedo")->isEnabled());
}

void TestUndo::captionsTranslate()
{
    class Translator : public QTranslator {
    public:
        // A QTranslator without a loaded catalogue reports itself as empty, and installing an
        // empty one sends no LanguageChange event, so the captions would stay as they were.
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* sourceText, const char*, int) const override
        {
            // tr() names the class with its namespace; the catalogues name
            // the window's context "TStringsForm".
            if (!QByteArray(context).endsWith("TStringsForm"))
                return {};
            if (qstrcmp(sourceText, "Undo") == 0)
                return QStringLiteral("Annuler");
            if (qstrcmp(sourceText, "Redo") == 0)
                return QStringLiteral("Rétablir");
            // A null string means no translation, and tr() then falls back to the source text.
            return {};
        }
    };
    Window window;
    Translator translator;
    QCoreApplication::installTranslator(&translator);
    // QApplication posts the LanguageChange event to the windows, so the new caption appears only
    // once the event loop has run. The second caption can be compared at once, since the wait has
    // already passed that point.
    QTRY_COMPARE(Control(*window.form, "ActionUndo")->text(), QStringLiteral("Annuler"));
    QCOMPARE(Control(*window.form, "ActionRedo")->text(), QStringLiteral("Rétablir"));
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(Control(*window.form, "ActionUndo")->text(), QStringLiteral("Undo"));
}

void TestUndo::eachCommandIsOneStep_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("rowAfterUndo");
    QTest::addColumn<int>("rowAfterRedo");

    // Undo and redo show the changed row; a whole-table step brings back the
    // current row of its moment.
    QTest::newRow("cell edit with ligatures") << Command::Edit << 4 << 4;
    QTest::newRow("insert") << Command::Insert << 6 << 7;
    QTest::newRow("delete of two ranges") << Command::Delete << 2 << 2;
    // Undo follows the string back to row 10, redo follows it to row 3.
    QTest::newRow("row move") << Command::Move << 10 << 3;
    QTest::newRow("replace in one string") << Command::Replace << 1 << 1;
    QTest::newRow("replace all") << Command::ReplaceAll << 2 << 2;
    // New and Reload leave the current row at 2, while Open, Drop and Import end on row 1; hence
    // the different redo rows.
    QTest::newRow("new") << Command::New << 2 << 2;
    QTest::newRow("open") << Command::Open << 2 << 1;
    QTest::newRow("drop") << Command::Drop << 2 << 1;
    QTest::newRow("reload") << Command::Reload << 2 << 2;
    QTest::newRow("import from script") << Command::Import << 2 << 1;
}

// Takes a snapshot before and after one command, then checks that a single undo gives the first
// and a single redo the second.
void TestUndo::eachCommandIsOneStep()
{
    QFETCH(Command, command);
    QFETCH(int, rowAfterUndo);
    QFETCH(int, rowAfterRedo);

    Fixture fixture;
    TStringsForm& form = fixture.form();
    const QStringList before = Describe(form);
    // Compared separately because Describe leaves the code page out.
    const int codePage = form.document().codePage();

    Run(fixture, command);
    QCOMPARE(fixture.window.dialogs->errors, QStringList());
    QCOMPARE(StepCount(form.document()), 1);
    const QStringList after = Describe(form);
    // Without this, a command that did nothing would pass all the comparisons below.
    QVERIFY(after != before);
    if (command == Command::Edit)
        QCOMPARE(TextOf(form, 4), QByteArray("coeur Oeil"));

    Trigger(form, "ActionUndo");
    QCOMPARE(Describe(form), before);
    QCOMPARE(form.currentRow(), rowAfterUndo);
    // The grid's selection has to follow the current row, or the next command would work on other
    // rows than the one shown.
    QCOMPARE(form.SelectedRow(), rowAfterUndo);
    // The panel shows the string number, counted from 0: after the undone move, row 10 shows "9".
    QCOMPARE(StatusBar(form)->panelText(TStringsForm::kStringNumberPanel), QString::number(rowAfterUndo - 1));
    QCOMPARE(form.document().codePage(), codePage);

    Trigger(form, "ActionRedo");
    QCOMPARE(Describe(form), after);
    QCOMPARE(form.currentRow(), rowAfterRedo);

    // Back and forth once more: the step is unchanged by being applied.
    Trigger(form, "ActionUndo");
    QCOMPARE(Describe(form), before);
    Trigger(form, "ActionRedo");
    QCOMPARE(Describe(form), after);
    QCOMPARE(fixture.window.dialogs->errors, QStringList());
}

void TestUndo::longSequenceUndoesToTheStart()
{
    Fixture fixture;
    TStringsForm& form = fixture.form();
    const Command sequence[] = {Command::Edit,    Command::Insert, Command::ReplaceAll, Command::Move,
                                Command::Delete,  Command::Replace, Command::Reload,    Command::Edit,
                                Command::Insert,  Command::Import, Command::Delete,    Command::Open,
                                Command::ReplaceAll, Command::New, Command::Insert,    Command::Drop,
                                Command::Move};
    // states[i] is the table after i steps, with the untouched start at index 0.
    QList<QStringList> states{Describe(form)};
    for (Command command : sequence) {
        Run(fixture, command);
        states << Describe(form);
        // For example, the first Insert makes 11 strings and the first Delete takes three, which
        // leaves 8.
        if (form.document().table().stringCount() < 10) {
            // The commands work on ten strings or more: an Open of the
            // ten-string file, a step of its own, gives them back.
            Run(fixture, Command::Open);
            states << Describe(form);
        }
        // There is one state more than there are steps. A command that recorded none, or two, is
        // caught here, before the walk back would blur which one it was.
        QCOMPARE(StepCount(form.document()), states.size() - 1);
    }
    QCOMPARE(fixture.window.dialogs->errors, QStringList());

    // The last state is the one now shown, so the first undo has to give the one before it. The
    // index is signed, which lets the loop end after 0.
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        Trigger(form, "ActionUndo");
        QCOMPARE(Describe(form), states[i]);
    }
    // Undo has to run out exactly at the start; a step left over would mean that something was
    // recorded twice.
    QVERIFY(!Control(form, "ActionUndo")->isEnabled());
    for (qsizetype i = 1; i < states.size(); ++i) {
        Trigger(form, "ActionRedo");
        QCOMPARE(Describe(form), states[i]);
    }
    QVERIFY(!Control(form, "ActionRedo")->isEnabled());
}

void TestUndo::newCommandAfterUndoDropsRedo()
{
    Fixture fixture;
    TStringsForm& form = fixture.form();
    Run(fixture, Command::Insert);
    const QStringList afterInsert = Describe(form);
    Run(fixture, Command::Edit);
    // Undoes the Edit only, which leaves it as the one step that can be redone.
    Trigger(form, "ActionUndo");
    QCOMPARE(Describe(form), afterInsert);
    QVERIFY(Control(form, "ActionRedo")->isEnabled());

    Run(fixture, Command::Replace);
    QVERIFY(!Control(form, "ActionRedo")->isEnabled());
    // The Insert and the Replace: the undone Edit is gone, and would make it three if it were
    // kept.
    QCOMPARE(StepCount(form.document()), 2);
    Trigger(form, "ActionUndo");
    QCOMPARE(Describe(form), afterInsert);
}

void TestUndo::commandsThatChangeNothingRecordNothing_data()
{
    // Each row holds a function to run on the fixture. The lambdas are wrapped explicitly because
    // a value streamed into a row must have exactly the column's type.
    QTest::addColumn<std::function<void(Fixture&)>>("command");

    QTest::newRow("edit to the same text") << std::function<void(Fixture&)>([](Fixture& f) {
        EditCell(f.form(), 3, QStringLiteral("the key"));
    });
    QTest::newRow("replace without a match") << std::function<void(Fixture&)>([](Fixture& f) {
        f.form().replaceInCurrentRow("absent", "x", false);
    });
    QTest::newRow("replace all without a match") << std::function<void(Fixture&)>([](Fixture& f) {
        f.form().replaceInAllRows("absent", "x", true);
    });
    QTest::newRow("replace all of a text by itself") << std::function<void(Fixture&)>([](Fixture& f) {
        // A match is found here, but the result equals the old string, so it is the outcome that
        // decides about recording and not the match.
        f.form().replaceInAllRows("seven", "seven", true);
    });
    QTest::newRow("new cancelled") << std::function<void(Fixture&)>([](Fixture& f) {
        // The test has inserted a string before this runs, so the table is modified and the
        // question about it comes before the input dialog.
        DiscardUnsavedChanges(f);
        // An empty optional stands for a cancelled dialog.
        f.window.dialogs->inputAnswers << std::nullopt;
        Trigger(f.form(), "ActionNew");
    });
    QTest::newRow("open refused (.csv)") << std::function<void(Fixture&)>([](Fixture& f) {
        DiscardUnsavedChanges(f);
        f.window.dialogs->open.answers << f.csvPath;
        Trigger(f.form(), "ActionOpen");
    });
    QTest::newRow("open failing with an error") << std::function<void(Fixture&)>([](Fixture& f) {
        DiscardUnsavedChanges(f);
        f.window.dialogs->open.answers << f.folder.filePath(QStringLiteral("missing_eng.dat"));
        Trigger(f.form(), "ActionOpen");
        // The message shows that the load was really tried and failed, and was not just passed
        // over.
        QCOMPARE(f.window.dialogs->errors.size(), 1);
    });
    QTest::newRow("import failing with an error") << std::function<void(Fixture&)>([](Fixture& f) {
        DiscardUnsavedChanges(f);
        f.window.dialogs->import.answers << f.folder.filePath(QStringLiteral("map99999.txt"));
        Trigger(f.form(), "ActionImport");
        QCOMPARE(f.window.dialogs->errors.size(), 1);
    });
    QTest::newRow("reload without a file") << std::function<void(Fixture&)>([](Fixture& f) {
        f.form().document().setFileName(QString());
        Trigger(f.form(), "ReloadButton");
        // The name is put back because Describe includes it and the test compares with the state
        // before.
        f.form().document().setFileName(f.datPath);
    });
    // Saving must leave the history alone: the Insert made before it can still be undone.
    QTest::newRow("save") << std::function<void(Fixture&)>([](Fixture& f) { Trigger(f.form(), "ActionSave"); });
}

void TestUndo::commandsThatChangeNothingRecordNothing()
{
    QFETCH(std::function<void(Fixture&)>, command);
    Fixture fixture;
    // Gives the history one step, so that a command which wrongly clears it is noticed as well as
    // one that adds to it.
    Run(fixture, Command::Insert);
    const QStringList before = Describe(fixture.form());

    command(fixture);

    QCOMPARE(Describe(fixture.form()), before);
    QCOMPARE(StepCount(fixture.form().document()), 1);
    // The step undone has to be the Insert, which takes the table from 11 strings back to 10.
    Trigger(fixture.form(), "ActionUndo");
    QCOMPARE(fixture.form().document().table().stringCount(), 10);
}

void TestUndo::codePageIsNotUndone()
{
    Fixture fixture;
    TStringsForm& form = fixture.form();
    const QString russian = fixture.folder.filePath(QStringLiteral("text_rus.dat"));
    // The length is given so that the NUL that ends the string is written too.
    WriteFile(russian, QByteArray("abc\0", 4));
    QVERIFY(form.LoadFile(russian));
    QCOMPARE(form.document().codePage(), -1);
    // Set after the load was recorded, so a step that stored the code page would bring back the
    // old value on undo or redo.
    form.document().setCodePage(1251);
    Trigger(form, "ActionUndo");
    QCOMPARE(form.document().fileName(), fixture.datPath);
    QCOMPARE(form.document().codePage(), 1251);
    Trigger(form, "ActionRedo");
    QCOMPARE(form.document().fileName(), russian);
    QCOMPARE(form.document().codePage(), 1251);
}

void TestUndo::historyKeepsWithinItsMemory()
{
    Fixture fixture;
    TStringsForm& form = fixture.form();
    // A reference, so the sizes read below are those of the moment.
    const ghs::TableHistory& history = form.document().history();
    QCOMPARE(history.memoryLimit(), ghs::TableHistory::kDefaultMemoryLimit);

    // Each New keeps the table it replaced: the 10-string one, then tables
    // of 20,000 empty strings (16 bytes each).
    for (int i = 0; i < 4; ++i) {
        fixture.window.dialogs->inputAnswers << QStringLiteral("20000");
        Trigger(form, "ActionNew");
    }
    QCOMPARE(StepCount(form.document()), 4);
    // Three large tables take at least 3 * 20000 * 16 = 960,000 bytes; the ten-string table comes
    // on top.
    QVERIFY(history.byteSize() > 3 * 20000 * 16);

    // Room for about two such steps: the oldest ones are let go.
    form.document().setHistoryMemoryLimit(2 * 20000 * 16 + 4096);
    QVERIFY(history.byteSize() <= history.memoryLimit());
    Trigger(form, "ActionUndo");
    Trigger(form, "ActionUndo");
    QVERIFY(!Control(form, "ActionUndo")->isEnabled());
    // Two undos lead back to the table of the second New. The ten-string table can no longer be
    // reached, as its step was among those let go.
    QCOMPARE(form.document().table().stringCount(), 20000);
    Trigger(form, "ActionRedo");
    Trigger(form, "ActionRedo");
    QVERIFY(!Control(form, "ActionRedo")->isEnabled());

    // The newest step is kept whatever its size.
    form.document().setHistoryMemoryLimit(1);
    // The step for this New holds a table of 20,000 strings, far above the limit of one byte, and
    // still has to be undoable.
    fixture.window.dialogs->inputAnswers << QStringLiteral("5");
    Trigger(form, "ActionNew");
    QVERIFY(Control(form, "ActionUndo")->isEnabled());
    Trigger(form, "ActionUndo");
    QCOMPARE(form.document().table().stringCount(), 20000);
    // The older steps did not survive the limit, so nothing lies behind the newest one.
    QVERIFY(!Control(form, "ActionUndo")->isEnabled());
}

void TestUndo::changePastTheHistoryClearsIt()
{
    Fixture fixture;
    TStringsForm& form = fixture.form();
    Run(fixture, Command::Insert);
    Run(fixture, Command::Delete);
    QCOMPARE(StepCount(form.document()), 2);
    // The document started over with a table of its own: no step fits it.
    form.document().reset(StartingTable());
    QCOMPARE(StepCount(form.document()), 0);
    QVERIFY(!Control(form, "ActionUndo")->isEnabled());
}

// QTEST_MAIN supplies main() with the application object that widgets need. The moc output is
// included after it because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
