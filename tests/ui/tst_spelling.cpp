// Spelling in the window: a misspelt word typed into a cell is underlined
// as it is typed, and a right click on it offers the dictionary's
// suggestions, one of which replaces it as one undo step.

#include "window_fixture.h"

#include "ui/grid/spelling_line_edit.h"
#include "ui/document/spelling_session.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QTimer>

using namespace ghs;

class TestSpelling : public QObject {
    Q_OBJECT
private slots:
    void typedMisspellingIsUnderlinedAndCorrected();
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
    // The menu took the focus, so the edit is committed: the suggestion in
    // place of the word, and the whole edit one undo step.
    QTRY_COMPARE(TextOfRow(window.doc(), 1), QStringLiteral("le monde"));
    Trigger(*window.form, "ActionUndo");
    QCOMPARE(TextOfRow(window.doc(), 1), QStringLiteral("Bonjour"));

    // The grid's cells show the marks the background check finds.
    const auto cellImage = [&](int modelRow) {
        return Grid(*window.form)->viewport()->grab(Grid(*window.form)->visualRect(GridCell(*window.form, modelRow)))
            .toImage();
    };
    QTRY_VERIFY(HasRedLine(cellImage(1)));
    QVERIFY(!HasRedLine(cellImage(0)));
}

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
