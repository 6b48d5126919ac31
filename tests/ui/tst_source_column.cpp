// The source beside the translation: opened from the File menu, its column
// between the numbers and the strings, read under its own code page, each
// string beside the source string of its number through inserts, deletes,
// moves and their undo, the rows beyond either table's end, Copy Source to
// Text, a double click, and the model checker over all of it.

#include "window_fixture.h"

#include "encoding/codepage.h"
#include "encoding/string_converter.h"
#include "formats/file_commands.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

using ghs::StringTable;

namespace {

// The source column as the grid model shows it, row by row.
QStringList SourceColumn(const Window& window)
{
    QStringList texts;
    for (int row = 0; row < window.model()->rowCount(); ++row)
        texts << window.model()->index(row, kSourceColumn).data().toString();
    return texts;
}

QStringList TextColumn(const Window& window)
{
    QStringList texts;
    for (int row = 0; row < window.model()->rowCount(); ++row)
        texts << window.model()->index(row, kTextColumn).data().toString();
    return texts;
}

QByteArray Lines(const QStringList& lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Strings "e0", "e1", ...: the English a translation is made from.
QStringList English(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("e%1").arg(i);
    return texts;
}

}  // namespace

class SourceColumnTest : public QObject {
    Q_OBJECT

private slots:
    void catalogueBringsItsMsgidsAsTheSource();
    void openShowsTheSourceBesideTheText();
    void datSourceIsReadUnderItsOwnCodePage();
    void sourceThatHoldsNothingIsRefused();
    void sourcePairsByStringNumberThroughEditsAndUndo();
    void renumberingIsAskedAboutOnceAFile();
    void rowsBeyondEitherEndShowEmpty();
    void typingBeyondTheEndGrowsTheTableInOneStep();
    void copySourceToTextIsOneStep();
    void copySourceTakesTextsTheGameShowsAsTheSource();
    void doubleClickOnSourceShowsItInThePane();
    void modelCheckerFollowsTheSource();

private:
    QTemporaryDir folder_;
    QString writeSource(const QString& name, const QStringList& lines)
    {
        const QString path = folder_.filePath(name);
        WriteFile(path, Lines(lines));
        return path;
    }
};

void SourceColumnTest::openShowsTheSourceBesideTheText()
{
    Window window;
    SetStrings(window.doc(), {QStringLiteral("Oui"), QString(), QStringLiteral("Quitter")});
    ghs::StringGridView* grid = Grid(*window.form);
    QVERIFY(grid->isColumnHidden(kSourceColumn));
    QVERIFY(!Control(*window.form, "ActionCloseSource")->isEnabled());
    const int steps = StepCount(window.doc());

    window.dialogs->open.answers << writeSource(QStringLiteral("english.txt"), {"Yes", "No", "Quit"});
    Trigger(*window.form, "ActionOpenSource");

    QCOMPARE(window.dialogs->errors, QStringList());
    QCOMPARE(window.dialogs->open.requests.value(0).title, QStringLiteral("Open Source"));
    QVERIFY(!grid->isColumnHidden(kSourceColumn));
    // Between the number column and "Text".
    QCOMPARE(grid->horizontalHeader()->visualIndex(kNumberColumn), 0);
    QCOMPARE(grid->horizontalHeader()->visualIndex(kSourceColumn), 1);
    QCOMPARE(grid->horizontalHeader()->visualIndex(kTextColumn), 2);
    QCOMPARE(window.model()->headerData(kSourceColumn, Qt::Horizontal).toString(), QStringLiteral("Source"));
    QCOMPARE(SourceColumn(window), (QStringList{"Yes", "No", "Quit"}));
    // Read-only, and no part of what the user saves.
    QVERIFY(!(window.model()->flags(window.model()->index(0, kSourceColumn)) & Qt::ItemIsEditable));
    QVERIFY(!window.model()->setData(window.model()->index(0, kSourceColumn), QStringLiteral("x")));
    QVERIFY(!window.doc().isModified());
    QCOMPARE(StepCount(window.doc()), steps);
    QCOMPARE(window.doc().fileName(), QString());
    QCOMPARE(Texts(window.doc()), (QStringList{"Oui", "", "Quitter"}));

    Trigger(*window.form, "ActionCloseSource");
    QVERIFY(grid->isColumnHidden(kSourceColumn));
    QCOMPARE(SourceColumn(window), QStringList(3, QString()));
    QVERIFY(!window.doc().isModified());
    QCOMPARE(StepCount(window.doc()), steps);
}

void SourceColumnTest::datSourceIsReadUnderItsOwnCodePage()
{
    // A Russian source in the game's Cyrillic glyphs, while the translation
    // is in work under the Central European ones.
    StringTable russian;
    russian.appendRow("\u041F\u0440\u0438\u0432\u0435\u0442");
    russian.appendRow("\u0414\u0430");
    const QString path = folder_.filePath(QStringLiteral("text_rus.dat"));
    ghs::SaveFile(russian, -1, path.toStdString());

    Window window;
    window.doc().setCodePage(852);
    SetStrings(window.doc(), {QStringLiteral("Cze\u015B\u0107"), QStringLiteral("Tak")});
    QVERIFY(window->OpenSource(path));
    QCOMPARE(SourceColumn(window), (QStringList{"\u041F\u0440\u0438\u0432\u0435\u0442", "\u0414\u0430"}));
    QCOMPARE(window.doc().codePage(), 852);
    QCOMPARE(window.doc().source().fileName(), path);
    QCOMPARE(window.dialogs->warnings, QStringList());

    // A source saved in a spreadsheet's ANSI encoding opens with the same
    // warnings box as a load.
    const QString ansi = folder_.filePath(QStringLiteral("ansi.txt"));
    WriteFile(ansi, QByteArray("Caf\xE9\r\n"));
    QVERIFY(window->OpenSource(ansi));
    QCOMPARE(window.dialogs->warnings.size(), 1);
    QVERIFY2(window.dialogs->warnings[0].contains(QStringLiteral("ansi.txt:1: warning:")),
             qPrintable(window.dialogs->warnings[0]));
}

void SourceColumnTest::sourceThatHoldsNothingIsRefused()
{
    Window window;
    FillStrings(window.doc(), 2);
    QVERIFY(window->OpenSource(writeSource(QStringLiteral("first.txt"), {"a", "b"})));

    // A game strings file with no strings, and a file no reader takes: the
    // source in use stays.
    const QString empty = folder_.filePath(QStringLiteral("empty.dat"));
    WriteFile(empty, QByteArray());
    QVERIFY(!window->OpenSource(empty));
    QCOMPARE(window.dialogs->errors.size(), 1);
    QVERIFY(window.dialogs->errors[0].contains(empty));
    window->RunGuarded([&] { window->OpenSource(writeSource(QStringLiteral("notes.xyz"), {"x"})); });
    QCOMPARE(window.dialogs->errors.size(), 2);
    QCOMPARE(SourceColumn(window), (QStringList{"a", "b"}));

    // A missing file is the reader's error, in the error box.
    window.dialogs->open.answers << folder_.filePath(QStringLiteral("missing.txt"));
    Trigger(*window.form, "ActionOpenSource");
    QCOMPARE(window.dialogs->errors.size(), 3);
    QVERIFY(window.dialogs->errors[2].contains(QStringLiteral("missing.txt")));
    QCOMPARE(SourceColumn(window), (QStringList{"a", "b"}));
}

void SourceColumnTest::sourcePairsByStringNumberThroughEditsAndUndo()
{
    Window window;
    SetStrings(window.doc(), Strings({0, 1, 2, 3, 4, 5}));
    QVERIFY(window->OpenSource(writeSource(QStringLiteral("six.txt"), English(6))));
    window.dialogs->confirmAnswers << FakeDialogs::ConfirmAnswer{true, true};

    // Insert below string 1: every later string now has the next number, so
    // it stands beside the next source string, as the game will read it.
    SetCurrentRow(*window.form, 2);
    Trigger(*window.form, "ActionInsert");
    QCOMPARE(Texts(window.doc()), (QStringList{"s0", "s1", "", "s2", "s3", "s4", "s5"}));
    QCOMPARE(SourceColumn(window), English(6) << QString());

    // Delete strings 0 and 4 (two ranges): the source stays where it is and
    // its last string comes back as a row beyond the end.
    QItemSelectionModel* selection = Grid(*window.form)->selectionModel();
    selection->clearSelection();
    selection->select(GridCell(*window.form, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(GridCell(*window.form, 4), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Trigger(*window.form, "ActionDelete");
    QCOMPARE(Texts(window.doc()), (QStringList{"s1", "", "s2", "s4", "s5"}));
    QCOMPARE(TextColumn(window), (QStringList{"s1", "", "s2", "s4", "s5", ""}));
    QCOMPARE(SourceColumn(window), English(6));

    // A row moved to the top: the source column does not move with it.
    window.doc().moveString(4, 1);
    QCOMPARE(Texts(window.doc()), (QStringList{"s4", "s1", "", "s2", "s5"}));
    QCOMPARE(SourceColumn(window), English(6));
    QCOMPARE(Numbers(window.doc()), Sequence(0, 4));

    // Undo and redo change the texts; the source stays by number.
    Trigger(*window.form, "ActionUndo");
    Trigger(*window.form, "ActionUndo");
    QCOMPARE(SourceColumn(window), English(6) << QString());
    Trigger(*window.form, "ActionUndo");
    QCOMPARE(Texts(window.doc()), Strings({0, 1, 2, 3, 4, 5}));
    QCOMPARE(SourceColumn(window), English(6));
    Trigger(*window.form, "ActionRedo");
    Trigger(*window.form, "ActionRedo");
    Trigger(*window.form, "ActionRedo");
    QCOMPARE(Texts(window.doc()), (QStringList{"s4", "s1", "", "s2", "s5"}));
    QCOMPARE(SourceColumn(window), English(6));

    // A shorter file opened in its place, and the open undone.
    const QString other = folder_.filePath(QStringLiteral("text_fra.txt"));
    WriteFile(other, Lines({"f0", "f1", "f2"}));
    QVERIFY(window->LoadFile(other));
    QCOMPARE(TextColumn(window), (QStringList{"f0", "f1", "f2", "", "", ""}));
    QCOMPARE(SourceColumn(window), English(6));
    Trigger(*window.form, "ActionUndo");
    QCOMPARE(Texts(window.doc()), (QStringList{"s4", "s1", "", "s2", "s5"}));
    QCOMPARE(SourceColumn(window), English(6));
}

void SourceColumnTest::renumberingIsAskedAboutOnceAFile()
{
    Window window;
    SetStrings(window.doc(), Strings({0, 1, 2}));
    // Without a source no number changes against anything: no question.
    SetCurrentRow(*window.form, 1);
    Trigger(*window.form, "ActionInsert");
    QCOMPARE(window.dialogs->confirmQuestions, QStringList());
    Trigger(*window.form, "ActionUndo");

    QVERIFY(window->OpenSource(writeSource(QStringLiteral("three.txt"), English(3))));
    // Cancel: neither Delete, Insert nor a drag changes anything.
    Trigger(*window.form, "ActionDelete");
    Trigger(*window.form, "ActionInsert");
    emit Grid(*window.form)->rowMoveRequested(0, 2);
    QCOMPARE(window.dialogs->confirmQuestions.size(), 3);
    QCOMPARE(Texts(window.doc()), Strings({0, 1, 2}));

    // OK with "Don't ask again": done, and not asked again for this file.
    window.dialogs->confirmAnswers << FakeDialogs::ConfirmAnswer{true, true};
    Trigger(*window.form, "ActionDelete");
    QCOMPARE(Texts(window.doc()), Strings({1, 2}));
    emit Grid(*window.form)->rowMoveRequested(0, 1);
    Trigger(*window.form, "ActionUndo");
    Trigger(*window.form, "ActionUndo");
    QCOMPARE(Texts(window.doc()), Strings({0, 1, 2}));
    QCOMPARE(window.dialogs->confirmQuestions.size(), 4);
}

void SourceColumnTest::rowsBeyondEitherEndShowEmpty()
{
    Window window;
    SetStrings(window.doc(), {QStringLiteral("t0"), QStringLiteral("t1")});
    QVERIFY(window->OpenSource(writeSource(QStringLiteral("four.txt"), English(4))));
    // The source's last two strings: rows of their own, numbered on.
    QCOMPARE(window.model()->rowCount(), 4);
    QCOMPARE(window.model()->index(3, kNumberColumn).data().toString(), QStringLiteral("3"));
    QCOMPARE(TextColumn(window), (QStringList{"t0", "t1", "", ""}));
    QCOMPARE(SourceColumn(window), English(4));
    QCOMPARE(window.doc().table().stringCount(), 2);
    // They are no strings of the table: Delete and drags leave them alone.
    SetCurrentRow(*window.form, 4);
    Trigger(*window.form, "ActionDelete");
    window.doc().moveString(4, 1);
    QCOMPARE(Texts(window.doc()), (QStringList{"t0", "t1"}));
    QCOMPARE(window.model()->rowCount(), 4);

    // A translation longer than its source shows an empty source.
    QVERIFY(window->OpenSource(writeSource(QStringLiteral("one.txt"), English(1))));
    QCOMPARE(window.model()->rowCount(), 2);
    QCOMPARE(SourceColumn(window), (QStringList{"e0", ""}));
    Trigger(*window.form, "ActionCloseSource");
    QCOMPARE(window.model()->rowCount(), 2);
}

void SourceColumnTest::typingBeyondTheEndGrowsTheTableInOneStep()
{
    Window window;
    SetStrings(window.doc(), {QStringLiteral("t0"), QStringLiteral("t1")});
    QVERIFY(window->OpenSource(writeSource(QStringLiteral("five.txt"), English(5))));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));

    // Typed into the row of source string 3, through the grid's editor.
    SetCurrentRow(*window.form, 4);
    Grid(*window.form)->setFocus();
    QTest::keyClick(Grid(*window.form), Qt::Key_F2);
    auto* editor = Grid(*window.form)->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("c\u0153ur"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(Texts(window.doc()), (QStringList{"t0", "t1", "", "coeur"}));
    QCOMPARE(Numbers(window.doc()), Sequence(0, 3));
    QCOMPARE(window.model()->rowCount(), 5);
    QCOMPARE(SourceColumn(window), English(5));
    QCOMPARE(StepCount(window.doc()), 1);

    Trigger(*window.form, "ActionUndo");
    QCOMPARE(Texts(window.doc()), (QStringList{"t0", "t1"}));
    QCOMPARE(window.model()->rowCount(), 5);
    QCOMPARE(SourceColumn(window), English(5));
    QVERIFY(!window.doc().isModified());
    Trigger(*window.form, "ActionRedo");
    QCOMPARE(Texts(window.doc()), (QStringList{"t0", "t1", "", "coeur"}));

    // Undone after the source is gone, the grown strings simply leave.
    Trigger(*window.form, "ActionCloseSource");
    QCOMPARE(window.model()->rowCount(), 4);
    Trigger(*window.form, "ActionUndo");
    QCOMPARE(window.model()->rowCount(), 2);
    QCOMPARE(Texts(window.doc()), (QStringList{"t0", "t1"}));
}

void SourceColumnTest::copySourceToTextIsOneStep()
{
    Window window;
    SetStrings(window.doc(), {QStringLiteral("Oui"), QString(), QStringLiteral("x")});
    QVERIFY(window->OpenSource(writeSource(QStringLiteral("yes.txt"), {"Yes", "No", "Quit", "Help"})));
    QCOMPARE(Control(*window.form, "ActionCopySource")->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));

    // Strings 1 and 2, and the row beyond the end that shows "Help".
    QItemSelectionModel* selection = Grid(*window.form)->selectionModel();
    SetCurrentRow(*window.form, 2);
    selection->select(GridCell(*window.form, 2), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(GridCell(*window.form, 3), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Only the untranslated rows take their source: "x" is kept.
    Trigger(*window.form, "ActionCopySource");
    QCOMPARE(Texts(window.doc()), (QStringList{"Oui", "No", "x", "Help"}));
    QCOMPARE(StepCount(window.doc()), 1);

    Trigger(*window.form, "ActionUndo");
    QCOMPARE(Texts(window.doc()), (QStringList{"Oui", "", "x"}));
    QCOMPARE(window.model()->rowCount(), 4);
    Trigger(*window.form, "ActionRedo");
    QCOMPARE(Texts(window.doc()), (QStringList{"Oui", "No", "x", "Help"}));

    // Rows that already hold their source make no step.
    Trigger(*window.form, "ActionCopySource");
    QCOMPARE(StepCount(window.doc()), 1);
    // Without a source the command is off and does nothing.
    Trigger(*window.form, "ActionCloseSource");
    QVERIFY(!Control(*window.form, "ActionCopySource")->isEnabled());
    window->ActionCopySourceExecute();
    QCOMPARE(StepCount(window.doc()), 1);
}

// A Russian file that kept English strings reads them back as Cyrillic
// look-alikes, which the game shows as the English: they are untranslated,
// and Copy Source (Ctrl+B) gives them their source; a real translation in
// the selection stays.
void SourceColumnTest::copySourceTakesTextsTheGameShowsAsTheSource()
{
    Window window;
    const QString file = folder_.filePath(QStringLiteral("text_rus.dat"));
    const std::string image = ghs::EncodeString(-1, "Options") + '\0' + ghs::EncodeString(-1, "\u0412\u044B\u0445\u043E\u0434") + '\0';
    WriteFile(file, QByteArray(image.data(), static_cast<qsizetype>(image.size())));
    QVERIFY(window->LoadFile(file));
    QCOMPARE(window.doc().codePage(), -1);
    const QString readBack = TextOfRow(window.doc(), 1);
    QVERIFY(readBack != QStringLiteral("Options"));
    QVERIFY(window->OpenSource(writeSource(QStringLiteral("english.txt"), {"Options", "Quit"})));
    const int steps = StepCount(window.doc());

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    SetCurrentRow(*window.form, 1);
    Grid(*window.form)->selectionModel()->select(GridCell(*window.form, 1),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(Grid(*window.form), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(Texts(window.doc()), (QStringList{"Options", QStringLiteral("\u0412\u044B\u0445\u043E\u0434")}));
    QCOMPARE(StepCount(window.doc()), steps + 1);
    Trigger(*window.form, "ActionUndo");
    QCOMPARE(TextOfRow(window.doc(), 1), readBack);
}

void SourceColumnTest::doubleClickOnSourceShowsItInThePane()
{
    Window window;
    SetStrings(window.doc(), {QStringLiteral("Oui"), QString()});
    QVERIFY(window->OpenSource(writeSource(QStringLiteral("yes.txt"), {"Yes", "No"})));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    const QPoint cell = Grid(*window.form)->visualRect(GridCell(*window.form, 1, kSourceColumn)).center();
    QTest::mouseClick(Grid(*window.form)->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(Grid(*window.form)->viewport(), Qt::LeftButton, {}, cell);
    // The pane shows the row's source beside its translation; no box.
    QVERIFY(window.dialogs->messages.isEmpty());
    QCOMPARE(Control<QPlainTextEdit>(*window.form, "PaneSource")->toPlainText(), QStringLiteral("No"));
    QCOMPARE(Texts(window.doc()), (QStringList{"Oui", ""}));
    QCOMPARE(StepCount(window.doc()), 0);
    QVERIFY(!Grid(*window.form)->isPersistentEditorOpen(GridCell(*window.form, 1, kSourceColumn)));
}

void SourceColumnTest::modelCheckerFollowsTheSource()
{
    Window window;
    FillStrings(window.doc(), 8);
    QAbstractItemModelTester base(window.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester shown(Grid(*window.form)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    QVERIFY(window->OpenSource(writeSource(QStringLiteral("twelve.txt"), English(12))));
    window.doc().deleteStrings({2, 5, 6});
    window.doc().moveString(1, 4);
    // Into the rows beyond the end: the table grows to them.
    window.doc().editString(8, "grown");
    window.doc().finishEdit(8);
    window.doc().copySourceToText({7, 9});
    QVERIFY(window->OpenSource(writeSource(QStringLiteral("three.txt"), English(3))));
    window.doc().undo();
    window.doc().undo();
    window.doc().undo();
    window.doc().redo();
    Trigger(*window.form, "ActionShowUntranslated");
    window.doc().undo();
    window.doc().closeSource();
    Trigger(*window.form, "ActionShowUntranslated");
    window.doc().undo();
    window.doc().undo();
    QCOMPARE(Texts(window.doc()), Strings({0, 1, 2, 3, 4, 5, 6, 7}));
}

void SourceColumnTest::catalogueBringsItsMsgidsAsTheSource()
{
    // Three translated entries, a fuzzy one and an untranslated one; the
    // reader fills the last two with their English text.
    const QString catalogue = folder_.filePath(QStringLiteral("text_fre.po"));
    WriteFile(catalogue, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                         "#: guitext:0\nmsgid \"Yes\"\nmsgstr \"Oui\"\n\n"
                         "#: guitext:1\nmsgid \"No\"\nmsgstr \"Non\"\n\n"
                         "#: guitext:2\nmsgid \"Help\"\nmsgstr \"Aide\"\n\n"
                         "#: guitext:3\n#, fuzzy\nmsgid \"Quit\"\nmsgstr \"Quitte\"\n\n"
                         "#: guitext:4\nmsgid \"Exit\"\nmsgstr \"\"\n");
    QProcess msgfmt;
    msgfmt.start(QStringLiteral("msgfmt"), {QStringLiteral("--statistics"), QStringLiteral("-o"),
                                            QStringLiteral("/dev/null"), catalogue});
    QVERIFY(msgfmt.waitForFinished());
    QCOMPARE(msgfmt.readAllStandardError().trimmed(),
             QByteArray("3 translated messages, 1 fuzzy translation, 1 untranslated message."));

    Window window;
    const auto progress = [&] { return StatusBar(*window.form)->panelText(ghs::TStringsForm::kProgressPanel); };
    QVERIFY(window->LoadFile(catalogue));
    QVERIFY(window.doc().sourceIsOwn());
    QCOMPARE(progress(), QStringLiteral("translated 3 of 5 (60%)"));
    QVERIFY(!Grid(*window.form)->isColumnHidden(kSourceColumn));
    QCOMPARE(GridCell(*window.form, 3, kSourceColumn).data().toString(), QStringLiteral("Quit"));
    // Reloading takes the msgids again; a file without any closes them.
    QVERIFY(window.doc().reload());
    QCOMPARE(progress(), QStringLiteral("translated 3 of 5 (60%)"));
    const QString plain = folder_.filePath(QStringLiteral("plain.txt"));
    WriteFile(plain, "Oui\r\nNon\r\n");
    QVERIFY(window->LoadFile(plain));
    QVERIFY(!window.doc().source().isOpen());
    QCOMPARE(progress(), QStringLiteral("translated 2 of 2 (100%)"));

    // A source the user opened stays through a catalogue.
    QVERIFY(window->OpenSource(writeSource(QStringLiteral("six.txt"), {"Yes", "No", "Help", "Quit", "Exit", "More"})));
    QVERIFY(window->LoadFile(catalogue));
    QVERIFY(!window.doc().sourceIsOwn());
    QCOMPARE(progress(), QStringLiteral("translated 3 of 6 (50%)"));
}

QTEST_MAIN(SourceColumnTest)
#include "tst_source_column.moc"
