// Unsaved changes are asked about before anything drops them: closing the
// window, New, Open, Reload, Import and a file drop. The question is
// answered through the dialog seam; Save goes on only when the table was
// saved, Cancel leaves everything as it was, and nothing is asked when
// nothing is unsaved.

#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

using Answer = ghs::Dialogs::SaveChanges;
using ghs::StringTableModel;
using ghs::TStringsForm;

Q_DECLARE_METATYPE(ghs::Dialogs::SaveChanges)

namespace {

// A folder with the file in work, another file to open or drop, and a level
// script to import.
struct Files {
    QTemporaryDir folder;
    QString current = folder.filePath(QStringLiteral("text_eng.dat"));
    QString other = folder.filePath(QStringLiteral("other.dat"));
    QString script = folder.filePath(QStringLiteral("map00001.txt"));

    Files()
    {
        WriteFile(current, QByteArray("a\0b\0", 4));
        WriteFile(other, QByteArray("x\0", 2));
        WriteFile(script, "QUICK_OBJECTIVE(1,\"Find the key\",ALL_PLAYERS)\r\n");
    }
};

void Drop(TStringsForm& form, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
}

// Runs a gesture that would drop the table; returns whether it went on.
bool RunGesture(Window& window, const Files& files, const QString& gesture)
{
    TStringsForm& form = *window.form;
    if (gesture == QLatin1String("close")) {
        form.close();
        return !form.isVisible();
    }
    if (gesture == QLatin1String("New")) {
        window.dialogs->inputAnswers << QStringLiteral("3");
        Trigger(form, "ActionNew");
        return window.model()->rowCount() == 3;
    }
    if (gesture == QLatin1String("Open")) {
        window.dialogs->open.answers << files.other;
        Trigger(form, "ActionOpen");
        return window.doc().fileName() == files.other;
    }
    if (gesture == QLatin1String("Reload")) {
        Trigger(form, "ReloadButton");
        return !window.doc().isModified();
    }
    if (gesture == QLatin1String("Import")) {
        window.dialogs->import.answers << files.script;
        Trigger(form, "ActionImport");
        return TextOfRow(window.doc(), 2) == QLatin1String("Find the key");
    }
    Drop(form, files.other);
    return window.doc().fileName() == files.other;
}

const QStringList kGestures{"close", "New", "Open", "Reload", "Import", "drop"};

struct EditedWindow : Window {
    explicit EditedWindow(const Files& files)
    {
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()) || !form->LoadFile(files.current))
            qFatal("the window did not start on its file");
        // The user types a new text into string 0.
        Grid(*form)->setFocus();
        SetCurrentRow(*form, 1);
        QTest::keyClick(Grid(*form), Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("edited"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The delegate commits Return through the event queue.
        if (!QTest::qWaitFor([this] { return TextOfRow(doc(), 1) == QLatin1String("edited"); }))
            qFatal("the edit did not reach the table");
    }
};

}  // namespace

class UnsavedChangesTest : public QObject {
    Q_OBJECT

private slots:
    void everyGestureAsks_data();
    void everyGestureAsks();
    void nothingUnsavedAsksNothing_data();
    void nothingUnsavedAsksNothing();
    void saveWithoutFileAsksForName();
    void failingSaveKeepsWindowOpen();
    void exportIsNoSave();
};

void UnsavedChangesTest::everyGestureAsks_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");

    for (const QString& gesture : kGestures) {
        QTest::addRow("%s, Save", qPrintable(gesture)) << gesture << Answer::Save << true << true;
        QTest::addRow("%s, Discard", qPrintable(gesture)) << gesture << Answer::Discard << true << false;
        QTest::addRow("%s, Cancel", qPrintable(gesture)) << gesture << Answer::Cancel << false << false;
    }
}

void UnsavedChangesTest::everyGestureAsks()
{
    QFETCH(QString, gesture);
    QFETCH(Answer, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);

    Files files;
    EditedWindow window(files);
    QCOMPARE(TextOfRow(window.doc(), 1), QStringLiteral("edited"));
    QVERIFY(window->isWindowModified());
    QCOMPARE(ShownTitle(*window.form), QStringLiteral("Grimhollow String Editor*"));
    window.dialogs->saveChangesAnswers << answer;

    QCOMPARE(RunGesture(window, files, gesture), goesOn);

    QCOMPARE(window.dialogs->saveChangesQuestions, QStringList{QStringLiteral("Save changes to text_eng.dat?")});
    QCOMPARE(ReadFile(files.current), saved ? QByteArray("edited\0b\0\0", 10) : QByteArray("a\0b\0", 4));
    QCOMPARE(window.dialogs->errors, QStringList());
    if (!goesOn) {
        // Cancel: everything as it was, the changes still marked.
        QVERIFY(window->isVisible());
        QCOMPARE(window.doc().fileName(), files.current);
        QCOMPARE(Texts(window.doc()), (QStringList{"edited", "b"}));
        QVERIFY(window->isWindowModified());
    }
}

void UnsavedChangesTest::nothingUnsavedAsksNothing_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("undone");  // else saved
    for (const QString& gesture : kGestures) {
        QTest::addRow("%s after Save", qPrintable(gesture)) << gesture << false;
        QTest::addRow("%s after undo", qPrintable(gesture)) << gesture << true;
    }
}

void UnsavedChangesTest::nothingUnsavedAsksNothing()
{
    QFETCH(QString, gesture);
    QFETCH(bool, undone);
    Files files;
    EditedWindow window(files);
    // Saved, or undone back to the file: nothing is unsaved either way.
    if (undone)
        QTest::keyClick(Grid(*window.form), Qt::Key_Z, Qt::ControlModifier);
    else
        QTest::keyClick(Grid(*window.form), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!window->isWindowModified());
    QCOMPARE(ShownTitle(*window.form), QStringLiteral("Grimhollow String Editor"));

    QVERIFY(RunGesture(window, files, gesture));
    QCOMPARE(window.dialogs->saveChangesQuestions, QStringList());
}

void UnsavedChangesTest::saveWithoutFileAsksForName()
{
    Files files;
    Window window;
    FillStrings(window.doc(), 2);
    Trigger(*window.form, "ActionInsert");
    const QString target = files.folder.filePath(QStringLiteral("text_fre.dat"));

    // Save As cancelled: New does not go on.
    window.dialogs->saveChangesAnswers << Answer::Save;
    window.dialogs->inputAnswers << QStringLiteral("3");
    Trigger(*window.form, "ActionNew");
    QCOMPARE(window.dialogs->saveChangesQuestions, QStringList{QStringLiteral("Save changes to Untitled?")});
    QCOMPARE(window.dialogs->save.requests.size(), 1);
    QCOMPARE(window.model()->rowCount(), 3);  // the two strings and the inserted one
    QCOMPARE(window.dialogs->inputTitles, QStringList());

    // Saved under a name: New goes on.
    window.dialogs->saveChangesAnswers << Answer::Save;
    window.dialogs->save.answers << target;
    Trigger(*window.form, "ActionNew");
    QCOMPARE(ReadFile(target), QByteArray("\0s0\0s1\0\0", 8));
    QCOMPARE(window.dialogs->inputTitles, QStringList{QStringLiteral("New file")});
    QCOMPARE(Texts(window.doc()), QStringList(3, QString()));
}

void UnsavedChangesTest::failingSaveKeepsWindowOpen()
{
    Files files;
    EditedWindow window(files);
    // The file's folder is gone: a file gone from disk is asked about
    // first; overwritten, the save fails and says why.
    QVERIFY(QDir(files.folder.path()).removeRecursively());
    window.dialogs->saveChangesAnswers << Answer::Save;
    window.dialogs->diskChangeAnswers << ghs::Dialogs::DiskChange::Overwrite;
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(window.dialogs->diskChangeTexts,
             QStringList{QStringLiteral("text_eng.dat was changed on disk since it was opened.\n"
                                        "The table has unsaved changes, which a reload loses.\n\nReload it?")});
    QCOMPARE(window.dialogs->errors.size(), 1);
    QVERIFY2(window.dialogs->errors[0].contains(QStringLiteral("text_eng.dat")), qPrintable(window.dialogs->errors[0]));
    QCOMPARE(Texts(window.doc()), (QStringList{"edited", "b"}));
    QVERIFY(window->isWindowModified());
}

void UnsavedChangesTest::exportIsNoSave()
{
    // A template export leaves no file that holds the table: the table is
    // still unsaved and closing does not go on.
    Files files;
    EditedWindow window(files);
    window.doc().setFileName(QString());
    window.dialogs->saveChangesAnswers << Answer::Save;
    window.dialogs->save.answers << files.folder.filePath(QStringLiteral("text_eng.pot"));
    QVERIFY(!window->close());
    QVERIFY(QFile::exists(files.folder.filePath(QStringLiteral("text_eng.pot"))));
    QVERIFY(window->isWindowModified());
}

QTEST_MAIN(UnsavedChangesTest)
#include "tst_unsaved_changes.moc"
