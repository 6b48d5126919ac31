// The document on its own and under a window: one undo step per command,
// the clean state, the rows it asks a view to show, and its refusal of every
// change while a file is read or written on the worker thread.

#include "window_fixture.h"

#include "base/errors.h"
#include "ui/document/busy_work.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

using ghs::StringDocument;

class StringDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheDesignedTable();
    void cleanStateFollowsFilesAndUndo();
    void undoAsksForTheChangedRow();
    void codePageIsHeldWithinItsRange();
    void editsAreRefusedWhileAFileIsInFlight();
    void twoDocumentsOverOneFile();
    void sourceReadAheadIsTakenByItsOwnOpenOnly();
};

void StringDocumentTest::startsWithTheDesignedTable()
{
    StringDocument document;
    QCOMPARE(document.table().stringCount(), StringDocument::kDesignedStringCount);
    QCOMPARE(document.fileName(), QString());
    QCOMPARE(document.codePage(), 850);
    QVERIFY(!document.isModified());
    QVERIFY(document.lastReadWarnings().empty());
    QVERIFY(!document.history().canUndo());
}

void StringDocumentTest::cleanStateFollowsFilesAndUndo()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text_eng.dat"));
    StringDocument document;
    QSignalSpy modified(&document, &StringDocument::modifiedChanged);

    document.insertStrings(1);
    QVERIFY(document.isModified());
    document.undo();
    QVERIFY(!document.isModified());
    document.redo();
    document.save(path);
    QVERIFY(!document.isModified());
    QCOMPARE(document.fileName(), path);
    QCOMPARE(modified.count(), 4);
    QCOMPARE(modified.last().at(0).toBool(), false);

    // Undo past the save is a change again; a load is clean whatever came
    // before, and its undo is not.
    document.undo();
    QVERIFY(document.isModified());
    QVERIFY(document.load(path));
    QVERIFY(!document.isModified());
    document.undo();
    QVERIFY(document.isModified());
    document.newTable(4);
    QVERIFY(!document.isModified());
    // An import has no file yet.
    const QString script = folder.filePath(QStringLiteral("map00001.txt"));
    WriteFile(script, "QUICK_MESSAGE(1,\"Run\")\r\n");
    document.importScript(script);
    QVERIFY(document.isModified());
}

void StringDocumentTest::undoAsksForTheChangedRow()
{
    StringDocument document;
    SetStrings(document, Strings({0, 1, 2, 3, 4, 5}));
    QSignalSpy requests(&document, &StringDocument::currentRowRequested);
    // The first time, the current row stays where the gesture left it.
    document.moveString(6, 2);
    QCOMPARE(requests.count(), 0);
    document.undo();
    document.redo();
    QCOMPARE(requests.count(), 2);
    QCOMPARE(requests[0].at(0).toInt(), 6);
    QCOMPARE(requests[1].at(0).toInt(), 2);
    QCOMPARE(Texts(document), Strings({0, 5, 1, 2, 3, 4}));
}

void StringDocumentTest::codePageIsHeldWithinItsRange()
{
    StringDocument document;
    QSignalSpy changes(&document, &StringDocument::codePageChanged);
    document.setCodePage(70000);
    document.setCodePage(65535);
    document.setCodePage(-7);
    QCOMPARE(document.codePage(), -1);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes[0].at(0).toInt(), 65535);
    // Changing it is no change of the table.
    QVERIFY(!document.isModified());
}

// A load or save reads the file or the table on the worker thread while the
// window keeps painting; nothing may change the table meanwhile. The worker
// here waits until the checks, run from the window's event loop, are done.
void StringDocumentTest::editsAreRefusedWhileAFileIsInFlight()
{
    Window window;
    FillStrings(window.doc(), 5);
    StringDocument& document = window.doc();
    ghs::StringTableModel* model = window.model();
    const int codePage = document.codePage();
    const QString fileName = document.fileName();
    QSemaphore workerMayFinish;
    bool checked = false;
    QTimer::singleShot(0, [&] {
        const auto finish = qScopeGuard([&] { workerMayFinish.release(); });
        QVERIFY(document.isBusy());
        QVERIFY(!model->setData(model->index(1, kTextColumn), QStringLiteral("typed")));
        QVERIFY(!model->insertRows(0, 1));
        QVERIFY(!model->removeRows(0, 1));
        QVERIFY(!model->moveRows(QModelIndex(), 0, 1, QModelIndex(), 3));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, document.insertStrings(1));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, document.replaceAll("s", "t", true));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, document.undo());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, document.RefreshIndices());
        // A save writes under the code page.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, document.setCodePage(1251));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, document.setHistoryMemoryLimit(1));
        // A file dragged onto the window cannot be dropped.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/dropped.dat"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.form.get(), &enter);
        QVERIFY(!enter.isAccepted());
        QDragMoveEvent move(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.form.get(), &move);
        QVERIFY(!move.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.form.get(), &drop);
        QVERIFY(!drop.isAccepted());
        // The window's commands do not run at all.
        window.dialogs->inputAnswers << QStringLiteral("2");
        Trigger(*window.form, "ActionNew");
        Trigger(*window.form, "ActionDelete");
        checked = true;
    });
    ghs::RunBusy([&] { workerMayFinish.acquire(); });

    QVERIFY(checked);
    QVERIFY(!document.isBusy());
    QCOMPARE(Texts(document), Strings({0, 1, 2, 3, 4}));
    QCOMPARE(StepCount(document), 0);
    QCOMPARE(window.dialogs->inputTitles, QStringList());
    QCOMPARE(window.dialogs->errors, QStringList());
    QCOMPARE(document.codePage(), codePage);
    QCOMPARE(document.fileName(), fileName);
    // Once the work is done, edits go through again.
    QVERIFY(model->setData(model->index(1, kTextColumn), QStringLiteral("typed")));
    QCOMPARE(TextOfRow(document, 2), QStringLiteral("typed"));
}

// Two documents over one file, as two editors: each sees a save of the
// other as a change on disk, never its own; a reload makes it current
// again. The same for a source file beside a translation.
void StringDocumentTest::twoDocumentsOverOneFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text_eng.txt"));
    WriteFile(path, "one\r\n");
    StringDocument mine, theirs;
    QVERIFY(mine.load(path));
    QVERIFY(theirs.load(path));
    QVERIFY(mine.openSource(path));
    QVERIFY(!mine.fileChangedOnDisk() && !mine.sourceChangedOnDisk());

    theirs.editString(1, "two");
    theirs.save(path);
    QVERIFY(!theirs.fileChangedOnDisk());
    QVERIFY(mine.fileChangedOnDisk());
    QVERIFY(mine.sourceChangedOnDisk());

    QVERIFY(mine.reload());
    QCOMPARE(Texts(mine), QStringList{"two"});
    QVERIFY(!mine.fileChangedOnDisk());
    QVERIFY(mine.openSource(path));
    QVERIFY(!mine.sourceChangedOnDisk());
    mine.save(path);
    QVERIFY(theirs.fileChangedOnDisk());
    QVERIFY(!mine.fileChangedOnDisk());
}

// A source read ahead (start-up reads it beside the translation) is what
// openSource of that file gets, as a read then would give, errors
// included; an open of another file reads that one.
void StringDocumentTest::sourceReadAheadIsTakenByItsOwnOpenOnly()
{
    QTemporaryDir folder;
    const QString english = folder.filePath(QStringLiteral("text_eng.txt"));
    const QString german = folder.filePath(QStringLiteral("text_ger.txt"));
    WriteFile(english, "Yes\r\nNo\r\n");
    WriteFile(german, "Ja\r\n");
    StringDocument document;
    document.prefetchSource(english);
    QVERIFY(document.load(german));
    QVERIFY(document.openSource(english));
    QCOMPARE(document.source().strings().text(2), std::string_view("No"));
    QVERIFY(!document.sourceChangedOnDisk());

    document.prefetchSource(english);
    QVERIFY(document.openSource(german));
    QCOMPARE(document.source().strings().stringCount(), 1);
    // Taken once: a second open reads the file again.
    WriteFile(english, "Oui\r\n");
    QVERIFY(document.openSource(english));
    QCOMPARE(document.source().strings().text(1), std::string_view("Oui"));

    document.prefetchSource(folder.filePath(QStringLiteral("missing.txt")));
    bool refused = false;
    try {
        document.openSource(folder.filePath(QStringLiteral("missing.txt")));
    } catch (const ghs::Error&) {
        refused = true;
    }
    QVERIFY(refused);
    QCOMPARE(document.source().fileName(), english);
}

QTEST_MAIN(StringDocumentTest)
#include "tst_string_document.moc"
