// How much is left, and where: the progress panel, next and previous
// untranslated string, the untranslated filter with edits and undo through
// it, the marks of the translation checks, which follow edits, undo and a
// change of code page, with F8 to the next of them, the Problems panel, and
// Fill Identical Sources.

#include "window_fixture.h"

#include "checks/check_runner.h"
#include "ui/app/window_settings.h"
#include "ui/grid/problems_panel.h"
#include "ui/grid/translation_status.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QIcon>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

namespace {

QString Progress(const ghs::TStringsForm& form)
{
    return StatusBar(form)->panelText(ghs::TStringsForm::kProgressPanel);
}

// The string numbers the grid shows, top to bottom.
QStringList ShownNumbers(const ghs::TStringsForm& form)
{
    const QAbstractItemModel* shown = Grid(form)->model();
    QStringList numbers;
    for (int row = 0; row < shown->rowCount(); ++row)
        numbers << shown->index(row, kNumberColumn).data().toString();
    return numbers;
}

// The table rows whose text cell the grid marks.
QList<int> MarkedRows(const ghs::TStringsForm& form)
{
    QList<int> rows;
    for (int row = 0; row < form.document().model()->rowCount(); ++row)
        if (GridCell(form, row).data(Qt::BackgroundRole).isValid())
            rows << row + 1;
    return rows;
}

// The progress and the marks worked out afresh (a new run of the checks
// and the core's count, strings paired by number), against what the window
// keeps up to date step by step.
void CompareWithRecount(const ghs::TStringsForm& form, const char* step)
{
    const ghs::StringDocument& document = form.document();
    const ghs::StringTable* source = document.source().isOpen() ? &document.source().strings() : nullptr;
    ghs::TranslationChecker fresh(document.codePage());
    fresh.run(document.table(), source, nullptr);
    const ghs::TranslationProgress counted = fresh.summary().progress();
    QString expected =
        QStringLiteral("translated %1 of %2 (%3%)").arg(counted.translated).arg(counted.total).arg(counted.percent());
    if (counted.notNeeded > 0)
        expected += QStringLiteral(", %1 with an empty source").arg(counted.notNeeded);
    QVERIFY2(Progress(form) == expected, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step), Progress(form))));
    // Without a source an empty string is no problem to mark.
    const ghs::CheckSet marked =
        source ? ghs::kAllChecks : ghs::CheckSet(ghs::kAllChecks & ~ghs::BitOf(ghs::CheckKind::Untranslated));
    QList<int> problems;
    for (int s = 0; s < std::min(fresh.stringCount(), document.model()->rowCount()); ++s)
        if (fresh.problemsOf(s) & marked)
            problems << s + 1;
    QVERIFY2(MarkedRows(form) == problems, step);
}

// The string numbers of the rows the untranslated filter should show, as a
// new run of the checks marks them: untranslated, or a source changed since
// the previous source.
QStringList UntranslatedNumbers(const ghs::TStringsForm& form)
{
    const ghs::StringDocument& document = form.document();
    const bool haveSource = document.source().isOpen();
    ghs::TranslationChecker fresh(document.codePage());
    fresh.run(document.table(), haveSource ? &document.source().strings() : nullptr,
              haveSource ? document.previousSource() : nullptr);
    constexpr ghs::CheckSet kinds = ghs::BitOf(ghs::CheckKind::Untranslated) | ghs::BitOf(ghs::CheckKind::SourceChanged);
    QStringList numbers;
    for (int s = 0; s < fresh.stringCount(); ++s)
        if (fresh.problemsOf(s) & kinds)
            numbers << QString::number(s);
    return numbers;
}

}  // namespace

class TranslationProgressTest : public QObject {
    Q_OBJECT

private slots:
    void panelCountsTranslatedStrings();
    void countsFollowEveryKindOfStep();
    void nextAndPreviousUntranslated();
    void filterShowsOnlyUntranslatedAndKeepsEditing();
    void filterFollowsEveryKindOfStep();
    void ctrlReturnInThePaneCommitsAndMoves_data();
    void ctrlReturnInThePaneCommitsAndMoves();
    void marksFollowEditsAndCodePage();
    void marksAndFilterFollowMovesAcrossStates();
    void checksMarkTooltipF8AndPanel();
    void fillIdenticalSourcesIsOneStep();
    void checksOfLargeTablesRunOnAWorker();
    void shortcutsReachTheWindow();
    void rowsWithAnEmptySourceNeedNoTranslation();
    void typingUnderTheFilterKeepsTheKeyboardInTheGrid();
    void keysEditTheRows();

private:
    QTemporaryDir folder_;
    QString writeSource(const QStringList& lines, const QString& name = QStringLiteral("source.txt"))
    {
        const QString path = folder_.filePath(name);
        WriteFile(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return path;
    }
};

void TranslationProgressTest::panelCountsTranslatedStrings()
{
    Window window;
    SetStrings(window.doc(), {QStringLiteral("Oui"), QString(), QStringLiteral("Quit"), QStringLiteral("Aide")});
    // Without a source, a string is translated when it is not empty.
    QCOMPARE(Progress(*window.form), QStringLiteral("translated 3 of 4 (75%)"));

    // With one, it must also differ from its source; the source's fifth
    // string, beyond the table's end, is left to do.
    QVERIFY(window->OpenSource(writeSource({"Yes", "No", "Quit", "Help", "Exit"})));
    QCOMPARE(Progress(*window.form), QStringLiteral("translated 2 of 5 (40%)"));
    // The converter's check counts the same.
    ghs::StringTable source;
    for (const char* text : {"Yes", "No", "Quit", "Help", "Exit"})
        source.appendRow(text);
    ghs::TranslationChecker checker(window.doc().codePage());
    checker.run(window.doc().table(), &source, nullptr);
    const ghs::TranslationProgress counted = checker.summary().progress();
    QCOMPARE(Progress(*window.form),
             QStringLiteral("translated %1 of %2 (%3%)").arg(counted.translated).arg(counted.total).arg(counted.percent()));

    // Edits count at once, and so does their undo.
    window.doc().editString(2, "Non");
    window.doc().editString(3, "Quitter");
    QCOMPARE(Progress(*window.form), QStringLiteral("translated 4 of 5 (80%)"));
    window.doc().editString(5, "Sortie");
    QCOMPARE(Progress(*window.form), QStringLiteral("translated 5 of 5 (100%)"));
    window.doc().undo();
    window.doc().undo();
    QCOMPARE(Progress(*window.form), QStringLiteral("translated 3 of 5 (60%)"));
    // An inserted string is empty and every later one now faces the next
    // source string, as the game will read them: "Quit" now stands for
    // "Help". Deleting string 0, the current one, moves them all up.
    window.dialogs->confirmAnswers << FakeDialogs::ConfirmAnswer{true, true};
    SetCurrentRow(*window.form, 1);
    Trigger(*window.form, "ActionInsert");
    QCOMPARE(Progress(*window.form), QStringLiteral("translated 4 of 5 (80%)"));
    Trigger(*window.form, "ActionDelete");
    QCOMPARE(Texts(window.doc()), (QStringList{"", "Non", "Quit", "Aide"}));
    QCOMPARE(Progress(*window.form), QStringLiteral("translated 2 of 5 (40%)"));

    Trigger(*window.form, "ActionCloseSource");
    QCOMPARE(Progress(*window.form), QStringLiteral("translated 3 of 4 (75%)"));
}

void TranslationProgressTest::countsFollowEveryKindOfStep()
{
    Window window;
    QStringList strings;
    for (int i = 0; i < 30; ++i)
        strings << (i % 3 == 0 ? QString() : i % 5 == 0 ? QStringLiteral("\u0151%1").arg(i) : QStringLiteral("e%1").arg(i));
    SetStrings(window.doc(), strings);
    QStringList english;
    for (int i = 0; i < 36; ++i)
        english << QStringLiteral("e%1").arg(i);
    CompareWithRecount(*window.form, "start");
    QVERIFY(window->OpenSource(writeSource(english)));
    CompareWithRecount(*window.form, "source open");

    ghs::StringDocument& document = window.doc();
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"insert", [&] { document.insertStrings(4, 2); }},
        {"scattered delete", [&] { document.deleteStrings({2, 7, 8, 20}); }},
        {"undo of it", [&] { document.undo(); }},
        {"redo of it", [&] { document.redo(); }},
        {"block delete", [&] { document.deleteStrings({10, 11, 12}); }},
        {"move", [&] { document.moveString(3, 15); }},
        {"edit", [&] { document.editString(5, "\u0171"); }},
        {"typed beyond the end", [&] { document.editString(28, "x"); }},
        {"copy source", [&] { document.copySourceToText({1, 2, 3, 29, 30}); }},
        {"replace all", [&] { document.replaceAll("e", "\u00E9", true); }},
        {"code page", [&] { document.setCodePage(1250); }},
        {"undo twice", [&] { document.undo(); document.undo(); }},
        {"source closed", [&] { document.closeSource(); }},
        {"undo to the start", [&] { while (document.history().canUndo()) document.undo(); }},
        {"load", [&] { QVERIFY(window->LoadFile(writeSource({"a", "", "\u0151"}))); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        CompareWithRecount(*window.form, name);
    }
}

void TranslationProgressTest::nextAndPreviousUntranslated()
{
    Window window;
    SetStrings(window.doc(), {"a", "", "b", "c", "", "d"});
    SetCurrentRow(*window.form, 1);
    Trigger(*window.form, "ActionNextUntranslated");
    QCOMPARE(window->currentRow(), 2);
    QCOMPARE(StatusBar(*window.form)->panelText(ghs::TStringsForm::kStringNumberPanel), QStringLiteral("1"));
    Trigger(*window.form, "ActionNextUntranslated");
    QCOMPARE(window->currentRow(), 5);
    // Nothing further on: the current row stays.
    Trigger(*window.form, "ActionNextUntranslated");
    QCOMPARE(window->currentRow(), 5);
    Trigger(*window.form, "ActionPreviousUntranslated");
    QCOMPARE(window->currentRow(), 2);
    Trigger(*window.form, "ActionPreviousUntranslated");
    QCOMPARE(window->currentRow(), 2);

    // With a source, a string equal to its source is left to do, and so is
    // a row beyond the table's end.
    QVERIFY(window->OpenSource(writeSource({"a", "x", "b", "C", "y", "D", "z"})));
    Trigger(*window.form, "ActionNextUntranslated");
    QCOMPARE(window->currentRow(), 3);
    Trigger(*window.form, "ActionNextUntranslated");
    Trigger(*window.form, "ActionNextUntranslated");
    QCOMPARE(window->currentRow(), 7);
    QCOMPARE(window.doc().table().stringCount(), 6);
}

void TranslationProgressTest::filterShowsOnlyUntranslatedAndKeepsEditing()
{
    Window window;
    SetStrings(window.doc(), {"a", "", "b", "", "c", ""});
    QAction* filter = Control(*window.form, "ActionShowUntranslated");
    QVERIFY(filter->isCheckable());
    filter->trigger();
    QVERIFY(filter->isChecked());
    // Rows keep their own string numbers.
    QCOMPARE(ShownNumbers(*window.form), (QStringList{"1", "3", "5"}));

    // An edit through the filtered grid is an undo step on the right string,
    // and the row it translates leaves the view.
    QAbstractItemModel* shown = Grid(*window.form)->model();
    QVERIFY(shown->setData(shown->index(1, kTextColumn), QStringLiteral("typed")));
    QCOMPARE(Texts(window.doc()), (QStringList{"a", "", "b", "typed", "c", ""}));
    QCOMPARE(ShownNumbers(*window.form), (QStringList{"1", "5"}));
    Trigger(*window.form, "ActionUndo");
    QCOMPARE(ShownNumbers(*window.form), (QStringList{"1", "3", "5"}));

    // Delete and Insert work on the rows the grid shows.
    Grid(*window.form)->selectionModel()->clearSelection();
    SetCurrentRow(*window.form, 4);
    QCOMPARE(window->currentRow(), 4);
    Trigger(*window.form, "ActionDelete");
    QCOMPARE(Texts(window.doc()), (QStringList{"a", "", "b", "c", ""}));
    QCOMPARE(ShownNumbers(*window.form), (QStringList{"1", "4"}));
    SetCurrentRow(*window.form, 2);
    Trigger(*window.form, "ActionInsert");
    QCOMPARE(ShownNumbers(*window.form), (QStringList{"1", "2", "5"}));
    // Moving to the next untranslated string stays within the filter.
    SetCurrentRow(*window.form, 3);
    Trigger(*window.form, "ActionNextUntranslated");
    QCOMPARE(window->currentRow(), 6);

    // A row the filter hides cannot be jumped to; off, every row is back.
    window->JumpTo(0);
    QCOMPARE(window->currentRow(), 6);
    filter->trigger();
    QCOMPARE(ShownNumbers(*window.form), Sequence(0, 5));
    QCOMPARE(window->currentRow(), 6);
}

void TranslationProgressTest::filterFollowsEveryKindOfStep()
{
    Window window;
    QStringList strings;
    for (int i = 0; i < 400; ++i)
        strings << (i % 4 == 0 ? QString() : QStringLiteral("e%1").arg(i));
    SetStrings(window.doc(), strings);
    QAbstractItemModelTester tester(Grid(*window.form)->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    Trigger(*window.form, "ActionShowUntranslated");
    QCOMPARE(ShownNumbers(*window.form), UntranslatedNumbers(*window.form));

    ghs::StringDocument& document = window.doc();
    QStringList english;
    for (int i = 0; i < 410; ++i)
        english << QStringLiteral("e%1").arg(i);
    QStringList previousEnglish = english.mid(0, 400);
    previousEnglish[6] = QStringLiteral("old");
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"source open", [&] { QVERIFY(window->OpenSource(writeSource(english))); }},
        // The game's update changed string 6 and added the strings from 400.
        {"previous source open", [&] { QVERIFY(window->OpenPreviousSource(writeSource(previousEnglish, QStringLiteral("previous.txt")))); }},
        // Translated once, a string the game added is done: it leaves the filter.
        {"a new string translated",
         [&] {
             QVERIFY(ShownNumbers(*window.form).contains(QStringLiteral("401")));
             document.editString(402, "fr");
             QVERIFY(!ShownNumbers(*window.form).contains(QStringLiteral("401")));
         }},
        {"a changed string translated", [&] { document.editString(7, "fr"); }},
        {"a string translated", [&] { document.editString(2, "fr"); }},
        {"a string emptied", [&] { document.editString(3, ""); }},
        {"insert", [&] { document.insertStrings(10, 3); }},
        {"block delete", [&] { document.deleteStrings({1, 2, 3, 4, 5}); }},
        {"scattered delete", [&] { document.deleteStrings({7, 30, 31, 200}); }},
        {"undo of it", [&] { document.undo(); }},
        {"move down", [&] { document.moveString(2, 50); }},
        {"move up", [&] { document.moveString(60, 4); }},
        {"typed beyond the end", [&] { document.editString(405, "x"); }},
        {"copy source", [&] { document.copySourceToText({20, 21, 22, 406}); }},
        {"many strings at once", [&] { document.replaceAll("e", "f", true); }},
        {"undo of that", [&] { document.undo(); }},
        {"source closed", [&] { document.closeSource(); }},
        {"undo to the start", [&] { while (document.history().canUndo()) document.undo(); }},
        {"load", [&] { QVERIFY(window->LoadFile(writeSource({"a", "", "b", ""}))); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        QVERIFY2(ShownNumbers(*window.form) == UntranslatedNumbers(*window.form), name);
        // Switched on again, the filter takes the checks' verdicts instead
        // of judging the strings: the same rows.
        Trigger(*window.form, "ActionShowUntranslated");
        Trigger(*window.form, "ActionShowUntranslated");
        QVERIFY2(ShownNumbers(*window.form) == UntranslatedNumbers(*window.form), name);
    }
    Trigger(*window.form, "ActionShowUntranslated");
    QCOMPARE(ShownNumbers(*window.form), Sequence(0, 3));
}

void TranslationProgressTest::ctrlReturnInThePaneCommitsAndMoves_data()
{
    QTest::addColumn<bool>("filter");
    QTest::addColumn<int>("next");

    // Row 3 is translated already: the filter passes it by.
    QTest::newRow("filter on: next untranslated") << true << 4;
    QTest::newRow("filter off: next row") << false << 3;
}

void TranslationProgressTest::ctrlReturnInThePaneCommitsAndMoves()
{
    QFETCH(bool, filter);
    QFETCH(int, next);

    Window window;
    SetStrings(window.doc(), {QStringLiteral("Oui"), QString(), QStringLiteral("Quitter"), QString()});
    QVERIFY(window->OpenSource(writeSource({"Yes", "No", "Quit", "Help"})));
    if (filter)
        Trigger(*window.form, "ActionShowUntranslated");
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    SetCurrentRow(*window.form, 2);
    auto* editor = Control<QPlainTextEdit>(*window.form, "PaneText");
    QTest::mouseClick(editor->viewport(), Qt::LeftButton);
    QTest::keyClicks(editor, QStringLiteral("Non"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);

    QCOMPARE(Texts(window.doc()), (QStringList{"Oui", "Non", "Quitter", ""}));
    QCOMPARE(StepCount(window.doc()), 1);
    QCOMPARE(window->currentRow(), next);
    QCOMPARE(Control<QPlainTextEdit>(*window.form, "PaneSource")->toPlainText(),
             QStringList({"Yes", "No", "Quit", "Help"}).at(next - 1));
    // The keyboard stays in the pane for the next string.
    QVERIFY(editor->hasFocus());
}

void TranslationProgressTest::marksFollowEditsAndCodePage()
{
    Window window;
    SetStrings(window.doc(), {QStringLiteral("plain"), QStringLiteral("\u0151r"), QStringLiteral("\u041F\u0440\u0438")});
    QCOMPARE(window.doc().codePage(), 850);
    QCOMPARE(MarkedRows(*window.form), (QList<int>{2, 3}));
    const QModelIndex hungarian = GridCell(*window.form, 1);
    // A colour that is no solid fill, a sign, and a tooltip that names the
    // character and what becomes of it.
    const QColor colour = hungarian.data(Qt::BackgroundRole).value<QBrush>().color();
    QVERIFY(colour.alpha() > 0 && colour.alpha() < 255);
    QVERIFY(!hungarian.data(Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(hungarian.data(Qt::ToolTipRole).toString(),
             QStringLiteral("unwritable: code page 850 cannot write \"\u0151\" U+0151 (the game shows \"?\" U+003F)"));
    QVERIFY(!GridCell(*window.form, 0).data(Qt::ToolTipRole).isValid());

    // A change of code page, as the user makes it.
    Control<QSpinBox>(*window.form, "CodePageSpinEdit")->setValue(1250);
    QCOMPARE(MarkedRows(*window.form), (QList<int>{3}));
    Control<QSpinBox>(*window.form, "CodePageSpinEdit")->setValue(1251);
    QCOMPARE(MarkedRows(*window.form), (QList<int>{2}));

    Control<QSpinBox>(*window.form, "CodePageSpinEdit")->setValue(850);

    // An edit takes a mark away, its undo brings it back; the code page is
    // no undo step.
    window.doc().editString(2, "or");
    QCOMPARE(MarkedRows(*window.form), (QList<int>{3}));
    window.doc().undo();
    QCOMPARE(MarkedRows(*window.form), (QList<int>{2, 3}));
    QCOMPARE(window.doc().codePage(), 850);
}

// Moves of a row past rows in other states (translated, untranslated,
// marked), down and up, to either end, and their undo and redo: the marks
// and the progress keep to the rows they belong to, and so does the filter
// (in a run of its own: it hides the marked rows).
void TranslationProgressTest::marksAndFilterFollowMovesAcrossStates()
{
    for (const bool filtered : {false, true}) {
        Window window;
        SetStrings(window.doc(), {QStringLiteral("plain"), QString(), QStringLiteral("\u0151r"), QString(),
                                  QStringLiteral("\u041F\u0440\u0438"), QStringLiteral("more"), QString()});
        if (filtered)
            Trigger(*window.form, "ActionShowUntranslated");
        ghs::StringDocument& document = window.doc();
        const std::vector<std::pair<const char*, std::function<void()>>> moves = {
            {"marked down past untranslated", [&] { document.moveString(3, 5); }},
            {"untranslated up past marked", [&] { document.moveString(7, 2); }},
            {"translated to the end", [&] { document.moveString(1, 7); }},
            {"marked to the start", [&] { document.moveString(5, 1); }},
            {"marked down by one", [&] { document.moveString(1, 2); }},
            {"undo", [&] { document.undo(); }},
            {"undo again", [&] { document.undo(); }},
            {"redo", [&] { document.redo(); }},
        };
        for (const auto& [name, move] : moves) {
            move();
            if (filtered)
                QVERIFY2(ShownNumbers(*window.form) == UntranslatedNumbers(*window.form), name);
            else
                CompareWithRecount(*window.form, name);
        }
    }
}

void TranslationProgressTest::checksMarkTooltipF8AndPanel()
{
    Window window;
    // 1 loses its placeholder (an error), 2 is left as its source, 3 and 4
    // translate one source two ways, 5 drops the source's leading blank:
    // warnings. 6 is fine.
    SetStrings(window.doc(), {"Vous avez pi\u00E8ces", "OK", "Retour", "Arri\u00E8re", "Menu", "Oui"});
    QVERIFY(window->OpenSource(writeSource({"You have %d coins", "OK", "Back", "Back", " Menu", "Yes"})));
    QCOMPARE(MarkedRows(*window.form), (QList<int>{1, 2, 3, 4, 5}));
    const auto colour = [&](int row) { return GridCell(*window.form, row - 1).data(Qt::BackgroundRole).value<QBrush>().color(); };
    // An error and a warning look different, in colour and sign, and both
    // are translucent, so the text keeps the theme's colour.
    QVERIFY(colour(1) != colour(2));
    QCOMPARE(colour(2), colour(5));
    QVERIFY(colour(1).alpha() < 255 && colour(2).alpha() < 255);
    QVERIFY(GridCell(*window.form, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey() !=
            GridCell(*window.form, 1).data(Qt::DecorationRole).value<QIcon>().cacheKey());
    QCOMPARE(GridCell(*window.form, 0).data(Qt::ToolTipRole).toString(),
             QStringLiteral("placeholders: \"%d\" missing"));
    QCOMPARE(GridCell(*window.form, 2).data(Qt::ToolTipRole).toString(),
             QStringLiteral("inconsistent: the same source text is translated otherwise in string 3"));

    // F8 from key to key, round from the last problem with a word why.
    window->show();
    QApplication::setActiveWindow(window.form.get());
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    Grid(*window.form)->setFocus();
    SetCurrentRow(*window.form, 3);
    for (int expected : {4, 5, 1, 2}) {
        QTest::keyClick(Grid(*window.form), Qt::Key_F8);
        QCOMPARE(window->currentRow(), expected);
    }
    // The translation pane names the current row's problems too.
    QVERIFY(!GridCell(*window.form, 1).data(Qt::ToolTipRole).toString().isEmpty());
    QCOMPARE(Control<QLabel>(*window.form, "PaneMessages")->text(),
             GridCell(*window.form, 1).data(Qt::ToolTipRole).toString());
    QVERIFY(StatusBar(*window.form)->currentMessage().isEmpty() == false);

    // The panel lists every problem; by kind; a double click goes to the row.
    Trigger(*window.form, "ActionShowProblems");
    auto* panel = Control<ghs::ProblemsPanel>(*window.form, "ProblemsPanel");
    QVERIFY(panel->isVisible());
    QTableView* list = panel->list();
    QCOMPARE(list->model()->rowCount(), 5);
    QCOMPARE(list->model()->index(0, ghs::ProblemsModel::kKindColumn).data().toString(), QStringLiteral("placeholders"));
    QCOMPARE(list->model()->index(0, ghs::ProblemsModel::kMessageColumn).data().toString(), QStringLiteral("\"%d\" missing"));
    panel->kindChoice()->setCurrentIndex(panel->kindChoice()->findText(QStringLiteral("inconsistent")));
    QCOMPARE(list->model()->rowCount(), 2);
    const QModelIndex second = list->model()->index(1, ghs::ProblemsModel::kMessageColumn);
    // The dock is laid out once shown.
    QTRY_VERIFY(list->viewport()->rect().contains(list->visualRect(second).center()));
    // A double click is a click and then the second press, as a mouse makes it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());
    QCOMPARE(window->currentRow(), 2);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());
    QCOMPARE(window->currentRow(), 4);

    // An edit and its undo (Ctrl+Z) carry the marks and the panel along.
    window.doc().editString(3, "Arri\u00E8re");
    QCOMPARE(MarkedRows(*window.form), (QList<int>{1, 2, 5}));
    QCOMPARE(list->model()->rowCount(), 0);
    Grid(*window.form)->setFocus();
    QTest::keyClick(Grid(*window.form), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(MarkedRows(*window.form), (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(list->model()->rowCount(), 2);
    // Hidden, it is remembered hidden.
    Trigger(*window.form, "ActionShowProblems");
    QVERIFY(!panel->isVisible());
    QVERIFY(!ghs::ProgramSettings().readBool(ghs::kProblemsPanelKey, true));
}

void TranslationProgressTest::fillIdenticalSourcesIsOneStep()
{
    Window window;
    SetStrings(window.doc(), {"D'accord", "", "", "OK", "Retour"});
    QVERIFY(window->OpenSource(writeSource({"OK", "Back", "OK", "OK", "OK"})));
    window->show();
    QApplication::setActiveWindow(window.form.get());
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    SetCurrentRow(*window.form, 1);
    Trigger(*window.form, "ActionFillIdentical");
    // The empty one and the one left as its source; string 5 is translated.
    QCOMPARE(Texts(window.doc()), (QStringList{"D'accord", "", "D'accord", "D'accord", "Retour"}));
    QCOMPARE(StatusBar(*window.form)->currentMessage(), QStringLiteral("Strings filled with this translation: 2"));
    Grid(*window.form)->setFocus();
    QTest::keyClick(Grid(*window.form), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Texts(window.doc()), (QStringList{"D'accord", "", "", "OK", "Retour"}));
}

void TranslationProgressTest::checksOfLargeTablesRunOnAWorker()
{
    // Every table counts as large here.
    const int large = std::exchange(ghs::TranslationStatus::rowsCheckedInBackground, 1);
    Window window;
    auto* status = window.form->findChild<ghs::TranslationStatus*>();
    SetStrings(window.doc(), {"Oui", "OK", "%d pi\u00E8ces", "Retour"});
    QTRY_VERIFY(!status->isChecking());
    QVERIFY(window->OpenSource(writeSource({"Yes", "OK", "%d coins", "Back", "Quit"})));
    QVERIFY(status->isChecking());
    // An edit while it runs is checked when it is done; a newer run (a new
    // code page) makes the older one's result void.
    window.doc().editString(3, "pi\u00E8ces");
    window.doc().setCodePage(1250);
    QTRY_VERIFY(!status->isChecking());
    CompareWithRecount(*window.form, "after the worker");
    QCOMPARE(MarkedRows(*window.form), (QList<int>{2, 3, 5}));
    // Later runs on the worker count as a run here does. The progress
    // comes first, shown once while the checks still run, as they end.
    QStringList shownWhileChecking;
    QObject::connect(status, &ghs::TranslationStatus::progressChanged, window.form.get(), [&] {
        if (status->isChecking() && !status->isCounting())
            shownWhileChecking << Progress(*window.form);
    });
    for (int run = 0; run < 2; ++run) {
        shownWhileChecking.clear();
        window.doc().insertStrings(1);
        QVERIFY(status->isCounting());
        QTRY_VERIFY(!status->isChecking());
        CompareWithRecount(*window.form, "after a later run");
        QCOMPARE(shownWhileChecking, QStringList{Progress(*window.form)});
    }
    // The run's copy of the table is let go: what the marks say is read from
    // the table itself.
    const QList<int> marked = MarkedRows(*window.form);
    QVERIFY(!marked.isEmpty());
    for (int row : marked)
        QVERIFY(!GridCell(*window.form, row - 1).data(Qt::ToolTipRole).toString().isEmpty());
    ghs::TranslationStatus::rowsCheckedInBackground = large;
}

void TranslationProgressTest::shortcutsReachTheWindow()
{
    const QList<QPair<const char*, QString>> shortcuts = {
        {"ActionOpenSource", "Ctrl+Shift+O"}, {"ActionCopySource", "Ctrl+B"},
        {"ActionNextUntranslated", "Ctrl+U"}, {"ActionPreviousUntranslated", "Ctrl+Shift+U"},
        {"ActionNextProblem", "F8"},
    };
    Window window;
    for (const auto& [name, keys] : shortcuts)
        QCOMPARE(Control(*window.form, name)->shortcut(), QKeySequence(keys));

    SetStrings(window.doc(), {"a", "", "b", "\u0151"});
    window->show();
    QApplication::setActiveWindow(window.form.get());
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    SetCurrentRow(*window.form, 1);
    Grid(*window.form)->setFocus();
    QTest::keyClick(Grid(*window.form), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(window->currentRow(), 2);
    QTest::keyClick(Grid(*window.form), Qt::Key_F8);
    QCOMPARE(window->currentRow(), 4);
    QTest::keyClick(Grid(*window.form), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window->currentRow(), 2);
}

void TranslationProgressTest::rowsWithAnEmptySourceNeedNoTranslation()
{
    Window window;
    SetStrings(window.doc(), {"t0", "", "", "t3"});
    // String 1's source is empty; string 4 lies beyond the translation's end.
    QVERIFY(window->OpenSource(writeSource({"e0", "", "e2", "e3", "e4"})));
    QCOMPARE(Progress(*window.form), QStringLiteral("translated 2 of 4 (50%), 1 with an empty source"));
    SetCurrentRow(*window.form, 1);
    Trigger(*window.form, "ActionNextUntranslated");
    QCOMPARE(window->currentRow(), 3);
    Trigger(*window.form, "ActionNextUntranslated");
    QCOMPARE(window->currentRow(), 5);
    Trigger(*window.form, "ActionShowUntranslated");
    QCOMPARE(ShownNumbers(*window.form), (QStringList{"2", "4"}));
    QVERIFY(Progress(*window.form).endsWith(QStringLiteral(", 3 rows hidden")));
    Trigger(*window.form, "ActionShowUntranslated");

    // Go to reaches the last row the grid shows, as Ctrl+End does.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    SetCurrentRow(*window.form, 1);
    Grid(*window.form)->setFocus();
    QTest::keyClick(Grid(*window.form), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(window->currentRow(), 5);
    SetCurrentRow(*window.form, 1);
    auto* goTo = window.form->findChild<QDialog*>(QStringLiteral("GoToForm"));
    QVERIFY(goTo);
    QTimer::singleShot(0, goTo, [goTo] {
        auto* number = goTo->findChild<QSpinBox*>(QStringLiteral("StringNumberSpinEdit"));
        QCOMPARE(number->maximum(), 4);
        number->setValue(4);
        QTest::mouseClick(goTo->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    Trigger(*window.form, "GoToItem");
    QCOMPARE(window->currentRow(), 5);

    // Translating the rest reaches 100%.
    window.doc().editString(3, "t2");
    window.doc().editString(5, "t4");
    QCOMPARE(Progress(*window.form), QStringLiteral("translated 4 of 4 (100%), 1 with an empty source"));
}

void TranslationProgressTest::typingUnderTheFilterKeepsTheKeyboardInTheGrid()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("closeEditor")));
    Window window;
    SetStrings(window.doc(), {"", "", "done", ""});
    window->show();
    QApplication::setActiveWindow(window.form.get());
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    Trigger(*window.form, "ActionShowUntranslated");
    SetCurrentRow(*window.form, 1);
    ghs::StringGridView* grid = Grid(*window.form);
    grid->setFocus();
    // Typed, Return: the row leaves the view and the next untranslated one
    // is current, the keyboard still in the grid.
    QTest::keyClicks(grid, QStringLiteral("a"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(Texts(window.doc()), (QStringList{"a", "", "done", ""}));
    QCOMPARE(ShownNumbers(*window.form), (QStringList{"1", "3"}));
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(window->currentRow(), 2);
    // F2 and typing go on from there.
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(Texts(window.doc()), (QStringList{"a", "b", "done", ""}));
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(window->currentRow(), 4);
}

void TranslationProgressTest::keysEditTheRows()
{
    const QList<QPair<const char*, QString>> shortcuts = {
        {"SaveAsMenuItem", "Ctrl+Shift+S"}, {"ActionInsert", "Ins"},      {"ActionDelete", "Del"},
        {"ActionMoveUp", "Alt+Up"},         {"ActionMoveDown", "Alt+Down"}, {"ActionMenuBar", "F10"},
    };
    Window window;
    for (const auto& [name, keys] : shortcuts)
        QCOMPARE(Control(*window.form, name)->shortcut(), QKeySequence(keys));
    QCOMPARE(window->menuBar()->actions().first()->text(), QStringLiteral("&File"));

    SetStrings(window.doc(), {"a", "b", "c"});
    window->show();
    QApplication::setActiveWindow(window.form.get());
    QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
    ghs::StringGridView* grid = Grid(*window.form);
    SetCurrentRow(*window.form, 1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(Texts(window.doc()), (QStringList{"b", "a", "c"}));
    QCOMPARE(window->currentRow(), 2);
    QTest::keyClick(grid, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(Texts(window.doc()), (QStringList{"a", "b", "c"}));
    QTest::keyClick(grid, Qt::Key_Insert);
    QCOMPARE(Texts(window.doc()), (QStringList{"a", "", "b", "c"}));
    SetCurrentRow(*window.form, 3);
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(Texts(window.doc()), (QStringList{"a", "", "c"}));
    // F10 opens the menu bar's first menu.
    QTest::keyClick(grid, Qt::Key_F10);
    QTRY_VERIFY(window->menuBar()->activeAction() != nullptr);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.form.get(), Qt::Key_Escape);
}

QTEST_MAIN(TranslationProgressTest)
#include "tst_translation_progress.moc"
