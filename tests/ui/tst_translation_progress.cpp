// How much is left, and where: the progress panel, next and previous
// untranslated string, the untranslated filter with edits and undo through
// it, and the marks of the strings the code page cannot write, which follow
// edits and a change of code page, with F8 to the next of them.

#include "window_fixture.h"

#include "table/translation_progress.h"

#include <QApplication>
#include <QIcon>
#include <QSpinBox>
#include <QTemporaryDir>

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

}  // namespace

class TranslationProgressTest : public QObject {
    Q_OBJECT

private slots:
    void panelCountsTranslatedStrings();
    void nextAndPreviousUntranslated();
    void filterShowsOnlyUntranslatedAndKeepsEditing();
    void marksFollowEditsAndCodePage();
    void shortcutsReachTheWindow();

private:
    QTemporaryDir folder_;
    QString writeSource(const QStringList& lines)
    {
        const QString path = folder_.filePath(QStringLiteral("source.txt"));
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
    const ghs::TranslationProgress counted = ghs::CountTranslated(window.doc().table(), &source);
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
    // An inserted string is empty, a deleted one no longer counts.
    SetCurrentRow(*window.form, 1);
    Trigger(*window.form, "ActionInsert");
    QCOMPARE(Progress(*window.form), QStringLiteral("translated 3 of 6 (50%)"));
    Trigger(*window.form, "ActionDelete");
    QCOMPARE(Progress(*window.form), QStringLiteral("translated 2 of 5 (40%)"));

    Trigger(*window.form, "ActionCloseSource");
    QCOMPARE(Progress(*window.form), QStringLiteral("translated 3 of 4 (75%)"));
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
             QStringLiteral("Code page 850 cannot write this text faithfully:\n\"\u0151\" comes back as \"?\""));
    QVERIFY(!GridCell(*window.form, 0).data(Qt::ToolTipRole).isValid());

    // A change of code page, as the user makes it.
    Control<QSpinBox>(*window.form, "CodePageSpinEdit")->setValue(1250);
    QCOMPARE(MarkedRows(*window.form), (QList<int>{3}));
    Control<QSpinBox>(*window.form, "CodePageSpinEdit")->setValue(1251);
    QCOMPARE(MarkedRows(*window.form), (QList<int>{2}));

    // F8 goes from mark to mark.
    Control<QSpinBox>(*window.form, "CodePageSpinEdit")->setValue(850);
    SetCurrentRow(*window.form, 1);
    Trigger(*window.form, "ActionNextProblem");
    QCOMPARE(window->currentRow(), 2);
    Trigger(*window.form, "ActionNextProblem");
    QCOMPARE(window->currentRow(), 3);
    Trigger(*window.form, "ActionNextProblem");
    QCOMPARE(window->currentRow(), 3);

    // An edit takes a mark away, its undo brings it back; the code page is
    // no undo step.
    window.doc().editString(2, "or");
    QCOMPARE(MarkedRows(*window.form), (QList<int>{3}));
    window.doc().undo();
    QCOMPARE(MarkedRows(*window.form), (QList<int>{2, 3}));
    QCOMPARE(window.doc().codePage(), 850);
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

QTEST_MAIN(TranslationProgressTest)
#include "tst_translation_progress.moc"
