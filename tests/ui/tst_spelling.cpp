// Spelling in the window: a misspelt word typed into a cell is underlined
// as it is typed, and a right click on it offers the dictionary's
// suggestions, one of which replaces it as one undo step.

#include "window_fixture.h"

#include "formats/dat_file.h"
#include "table/string_table.h"
#include "ui/grid/problems_panel.h"
#include "ui/grid/spelling_line_edit.h"
#include "ui/grid/spelling_scan.h"
#include "ui/grid/translation_status.h"
#include "ui/document/spelling_session.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTimer>

#include <utility>

using namespace ghs;

class TestSpelling : public QObject {
    Q_OBJECT
private slots:
    void typedMisspellingIsUnderlinedAndCorrected();
    void menuChoiceIsRememberedForFilesWithoutCode();
    void catalogueLanguageChoosesDictionary();
    void misspeltStringsInTooltipPanelAndF7();
    void keptEnglishIsCheckedAsTheGameShowsIt();
};

namespace {

SpellingLineEdit* OpenEditor(TStringsForm& form, int row)
{
    SetCurrentRow(form, row);
    Grid(form)->setFocus();
    QTest::keyClick(Grid(form), Qt::Key_F2);
    for (SpellingLineEdit* editor : Grid(form)->viewport()->findChildren<SpellingLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// The actions of the context menu a right click at `position` opens, and
// the one of them named `chosen` (by its text) triggered.
QStringList RightClickMenu(QWidget* widget, QPoint position, const QString& chosen)
{
    QStringList suggestions;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* pick = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String("SpellingSuggestion"))
                suggestions << action->text();
            if (action->text() == chosen)
                pick = action;
        }
        menu->close();
        if (pick)
            pick->trigger();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, widget->mapToGlobal(position));
    QApplication::sendEvent(widget, &event);
    return suggestions;
}

// Whether the image holds a run of plainly red pixels: the wavy line.
bool HasRedLine(const QImage& image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
        }
    return red >= 4;
}

// The text cell of string `modelRow` as the grid paints it.
QImage CellImage(const TStringsForm& form, int modelRow)
{
    return Grid(form)->viewport()->grab(Grid(form)->visualRect(GridCell(form, modelRow))).toImage();
}

// Shows `window` active, as a user has it: shortcuts reach it and menus open.
bool ShowActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window) && QTest::qWaitForWindowActive(window);
}

// Opens the Spelling submenu and clicks its item `caption`.
void ChooseInSpellingMenu(const TStringsForm& form, const QString& caption)
{
    auto* menu = Control<QMenu>(form, "SpellingMenu");
    menu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction* item = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == caption)
            item = action;
    QVERIFY2(item, qPrintable(caption));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

QString CheckedSpellingItem(const TStringsForm& form)
{
    for (QAction* action : Control<QMenu>(form, "SpellingMenu")->actions())
        if (action->isChecked())
            return action->text();
    return {};
}

}  // namespace

void TestSpelling::typedMisspellingIsUnderlinedAndCorrected()
{
    // The file's name picks the French dictionary.
    Window window;
    window.doc().setFileName(QStringLiteral("text_fre.txt"));
    SetStrings(window.doc(), {QStringLiteral("Bonjour"), QStringLiteral("Au revoir mnde")});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    // The editor of an inactive window closes when a menu takes the focus.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    QTRY_VERIFY_WITH_TIMEOUT(window->spelling().checker(), 30000);

    SpellingLineEdit* editor = OpenEditor(*window.form, 1);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("le mnde"));
    QCOMPARE(editor->text(), QStringLiteral("le mnde"));
    QCOMPARE(editor->marks().size(), 1);
    QCOMPARE(editor->marks()[0].start, 3);
    QCOMPARE(editor->marks()[0].length, 4);

    // Just left of the cursor, which stands after "mnde".
    const QRect cursor = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint onWord(cursor.center().x() - 5, editor->height() / 2);
    const QStringList suggestions = RightClickMenu(editor, onWord, QStringLiteral("monde"));
    QVERIFY(suggestions.contains(QStringLiteral("monde")));
    QVERIFY(suggestions.size() <= 8);
    // The menu leaves the edit going: the suggestion stands in place of the
    // word, one step of the editor's own undo, and nothing is committed yet.
    QCOMPARE(editor->text(), QStringLiteral("le monde"));
    QVERIFY(editor->isVisible());
    QCOMPARE(TextOfRow(window.doc(), 1), QStringLiteral("Bonjour"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text(), QStringLiteral("le mnde"));
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor->text(), QStringLiteral("le monde"));
    // Return commits the whole edit as one step of the document's.
    const int steps = StepCount(window.doc());
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(TextOfRow(window.doc(), 1), QStringLiteral("le monde"));
    QCOMPARE(StepCount(window.doc()), steps + 1);
    Trigger(*window.form, "ActionUndo");
    QCOMPARE(TextOfRow(window.doc(), 1), QStringLiteral("Bonjour"));

    // The grid's cells show the marks the background check finds.
    const auto cellImage = [&](int modelRow) { return CellImage(*window.form, modelRow); };
    QTRY_VERIFY(HasRedLine(cellImage(1)));
    QVERIFY(!HasRedLine(cellImage(0)));
    // A text that says its source's words (left as it is) is not marked.
    const QString source = window.programFolder.filePath(QStringLiteral("source.txt"));
    WriteFile(source, "Hello\r\nAu revoir mnde\r\n");
    QVERIFY(window->OpenSource(source));
    QVERIFY(!HasRedLine(cellImage(1)));
    // Nor while it is typed, until its words differ from the source's.
    editor = OpenEditor(*window.form, 2);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("Au revoir mnde"));
    QVERIFY(editor->marks().isEmpty());
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(" mnde"));
    QCOMPARE(editor->marks().size(), 2);
}

void TestSpelling::menuChoiceIsRememberedForFilesWithoutCode()
{
    // Both windows run from one program folder, so they share its settings.
    QTemporaryDir folder;
    ProgramEnvironmentOverride program(
        ProgramEnvironment{folder.path(), QStringLiteral("ghstrings"), QStringList{QStringLiteral("ghstrings")}});
    {
        Window window(Window::kAsRunning);
        window.doc().setFileName(folder.filePath(QStringLiteral("notes.txt")));
        QVERIFY(ShowActive(window.form.get()));
        QCOMPARE(window->spelling().dictionary(), QString());
        QCOMPARE(CheckedSpellingItem(*window.form), QStringLiteral("None"));
        ChooseInSpellingMenu(*window.form, QStringLiteral("fr_FR"));
        QCOMPARE(window->spelling().dictionary(), QStringLiteral("fr_FR"));
        QCOMPARE(CheckedSpellingItem(*window.form), QStringLiteral("fr_FR"));
    }
    Window window(Window::kAsRunning);
    window.doc().setFileName(folder.filePath(QStringLiteral("other.txt")));
    QCOMPARE(window->spelling().dictionary(), QStringLiteral("fr_FR"));
    // A file with a code uses its own language's dictionary; a choice made
    // for it is not remembered for the others.
    window.doc().setFileName(folder.filePath(QStringLiteral("text_rus.txt")));
    QCOMPARE(window->spelling().dictionary(), QStringLiteral("ru_RU"));
    QVERIFY(ShowActive(window.form.get()));
    ChooseInSpellingMenu(*window.form, QStringLiteral("None"));
    QCOMPARE(window->spelling().dictionary(), QString());
    window.doc().setFileName(folder.filePath(QStringLiteral("notes.txt")));
    QCOMPARE(window->spelling().dictionary(), QStringLiteral("fr_FR"));
}

void TestSpelling::catalogueLanguageChoosesDictionary()
{
    Window window;
    const QString path = window.programFolder.filePath(QStringLiteral("strings.po"));
    WriteFile(path, "msgid \"\"\nmsgstr \"Language: fr\\n\"\n\n#: guitext:0\nmsgid \"Hello\"\nmsgstr \"Bonjour\"\n");
    QVERIFY(window.doc().load(path));
    QCOMPARE(window->spelling().dictionary(), QStringLiteral("fr_FR"));
}

void TestSpelling::misspeltStringsInTooltipPanelAndF7()
{
    // Slices of two strings: the scan takes several rounds on the worker.
    const int slice = std::exchange(SpellingScan::rowsPerSlice, 2);
    const auto restoreSlice = qScopeGuard([slice] { SpellingScan::rowsPerSlice = slice; });
    // Every table counts as large: the dictionary and the scan wait while
    // the checks run on the worker, and come once they are done.
    const int large = std::exchange(TranslationStatus::rowsCheckedInBackground, 1);
    const auto restoreLarge = qScopeGuard([large] { TranslationStatus::rowsCheckedInBackground = large; });
    Window window;
    window.doc().setFileName(QStringLiteral("text_fre.txt"));
    SetStrings(window.doc(), {QStringLiteral("Bonjour"), QStringLiteral("le mnde"), QStringLiteral("Au revoir"),
                              QStringLiteral("la maisn")});
    QVERIFY(ShowActive(window.form.get()));
    QTRY_VERIFY_WITH_TIMEOUT(window->spelling().checker(), 30000);
    SetCurrentRow(*window.form, 1);
    Grid(*window.form)->setFocus();

    // The last step goes on from the top, and says so in the status bar.
    const struct {
        int row;
        bool wrapped;
    } steps[] = {{2, false}, {4, false}, {2, true}};
    for (const auto& step : steps) {
        StatusBar(*window.form)->clearMessage();
        QTest::keyClick(Grid(*window.form), Qt::Key_F7);
        QCOMPARE(window->currentRow(), step.row);
        QCOMPARE(!StatusBar(*window.form)->currentMessage().isEmpty(), step.wrapped);
    }

    // The tooltip and the Problems panel name the words, and follow edits.
    auto* scan = window.form->findChild<SpellingScan*>();
    QTRY_VERIFY(scan->isDone());
    QCOMPARE(GridCell(*window.form, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("spelling: \"mnde\""));
    QVERIFY(GridCell(*window.form, 0).data(Qt::ToolTipRole).isNull());
    Trigger(*window.form, "ActionShowProblems");
    auto* panel = Control<ProblemsPanel>(*window.form, "ProblemsPanel");
    panel->kindChoice()->setCurrentIndex(panel->kindChoice()->findText(QStringLiteral("spelling")));
    const auto listed = [panel] {
        QStringList rows;
        const QAbstractItemModel* list = panel->list()->model();
        for (int row = 0; row < list->rowCount(); ++row)
            rows << list->index(row, ProblemsModel::kStringColumn).data().toString() + QLatin1Char(' ') +
                        list->index(row, ProblemsModel::kMessageColumn).data().toString();
        return rows;
    };
    QCOMPARE(listed(), (QStringList{"1 \"mnde\"", "3 \"maisn\""}));
    window.doc().editString(3, "Au revor");
    window.doc().editString(4, "la maison");
    QCOMPARE(listed(), (QStringList{"1 \"mnde\"", "2 \"revor\""}));
    SetStrings(window.doc(), {QStringLiteral("vilage")});
    QTRY_COMPARE(listed(), (QStringList{"0 \"vilage\""}));
}

// English kept in a Russian file reads back as the game's Cyrillic
// look-alikes: under -1, where the game shows its source's words, it is
// untranslated and not misspelt, in the tooltip, the grid and F7; typed
// over with code page 850, where the game would show other letters, its
// words are checked.
void TestSpelling::keptEnglishIsCheckedAsTheGameShowsIt()
{
    QTemporaryDir folder;
    StringTable russian;
    for (const char* text : {"Options", "\u041F\u0440\u0432\u0438\u0435\u0442", "\u041C\u0438\u0440"})
        russian.appendRow(text);
    const QString path = folder.filePath(QStringLiteral("text_rus.dat"));
    WriteFile(path, QByteArray::fromStdString(BuildDatImage(russian, kRussianGlyphCodePage)));
    const QString source = folder.filePath(QStringLiteral("text_eng.txt"));
    WriteFile(source, "Options\r\nHello\r\nWorld\r\n");
    Window window;
    QVERIFY(ShowActive(window.form.get()));
    QVERIFY(window->LoadFile(path));
    QVERIFY(window->OpenSource(source));
    QCOMPARE(window.doc().codePage(), kRussianGlyphCodePage);
    QVERIFY(TextOfRow(window.doc(), 1) != QStringLiteral("Options"));
    QTRY_VERIFY_WITH_TIMEOUT(window->spelling().checker(), 30000);
    auto* scan = window.form->findChild<SpellingScan*>();
    QTRY_VERIFY(scan->isDone());
    QCOMPARE(GridCell(*window.form, 0).data(Qt::ToolTipRole).toString(),
             QStringLiteral("untranslated: the same as the source"));
    QVERIFY(!HasRedLine(CellImage(*window.form, 0)));
    QTRY_VERIFY(HasRedLine(CellImage(*window.form, 1)));
    // From the last string F7 goes on from the top, past the kept English.
    SetCurrentRow(*window.form, 3);
    Grid(*window.form)->setFocus();
    QTest::keyClick(Grid(*window.form), Qt::Key_F7);
    QCOMPARE(window->currentRow(), 2);

    auto* codePage = Control<QSpinBox>(*window.form, "CodePageSpinEdit");
    codePage->setFocus();
    codePage->selectAll();
    QTest::keyClicks(codePage, QStringLiteral("850"));
    QTest::keyClick(codePage, Qt::Key_Return);
    QCOMPARE(window.doc().codePage(), 850);
    QTRY_VERIFY(scan->isDone());
    QTRY_VERIFY(GridCell(*window.form, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("spelling")));
}

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
