// What the window tells about the files it writes and reads: the warning
// before a save that would not write every string faithfully, answered
// through the dialog seam, and a load's warnings in one box.

#include "window_fixture.h"

#include "checks/unwritable_strings.h"
#include "ui/main_window/file_reports.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

using ghs::StringTableModel;
using ghs::TStringsForm;

namespace {

// A catalogue that names strings 0 and 2 but not 1, and has an entry that
// names no string at all: two warnings.
const QByteArray kCatalogueWithGaps("msgid \"\"\nmsgstr \"\"\n\n#: guitext:0\nmsgid \"a\"\nmsgstr \"first\"\n\n"
                                    "#: guitext:2\nmsgid \"c\"\nmsgstr \"third\"\n\n"
                                    "#: source.c\nmsgid \"n\"\nmsgstr \"nowhere\"\n");

}  // namespace

class FileReportsTest : public QObject {
    Q_OBJECT

private slots:
    void lossySaveAsks_data();
    void lossySaveAsks();
    void faithfulSavesAskNothing_data();
    void faithfulSavesAskNothing();
    void loadWarningsInOneBox_data();
    void loadWarningsInOneBox();
    void manyWarningsShowTheFirst20();
};

// Both ways of saving are crossed with both answers, since cancelling has to leave the file name
// alone in one case and leave it empty in the other.
void FileReportsTest::lossySaveAsks_data()
{
    QTest::addColumn<bool>("saveAnyway");
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("Save, Cancel") << false << false;
    QTest::newRow("Save, Save anyway") << true << false;
    QTest::newRow("Save As, Cancel") << false << true;
    QTest::newRow("Save As, Save anyway") << true << true;
}

void FileReportsTest::lossySaveAsks()
{
    QFETCH(bool, saveAnyway);
    QFETCH(bool, saveAs);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text_eng.dat"));
    // The length is given because the bytes end in a zero, which a plain C string would lose.
    // These bytes are compared later to tell whether the file was touched.
    const QByteArray before("old\0", 4);
    WriteFile(path, before);
    Window window;
    // Ctrl+S is sent as a key press below, and a shortcut is matched just for a window that is
    // shown.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    // Hungarian letters that code page 850 lacks, in strings 1 and 3.
    SetStrings(window.doc(), {"plain", "hős", "also plain", "űr"});
    window.doc().setFileName(saveAs ? QString() : path);
    // An edit through the window marks the document as modified. That mark shows at the end
    // whether the save went through, so it is checked before the key press.
    Trigger(*window.form, "ActionInsert");
    QVERIFY(window->isWindowModified());
    window.dialogs->unfaithfulSaveAnswers << saveAnyway;
    // Used when the document has no file name and Ctrl+S has to ask for one; with a name set, the
    // answer stays unused.
    window.dialogs->save.answers << path;

    QTest::keyClick(Grid(*window.form), Qt::Key_S, Qt::ControlModifier);

    // The converter's words, after the file that was to be written.
    const std::string line = ghs::UnfaithfulStringsMessage(
        path.toStdString(), ghs::FindUnfaithfulStrings(window.doc().table(), 850)).text();
    QCOMPARE(window.dialogs->unfaithfulSaveWarnings.size(), 1);
    // The text is checked twice: against the message built by the same functions the converter
    // uses, and against fixed words, so that an error shared by both sides would still show.
    const QString warning = window.dialogs->unfaithfulSaveWarnings[0];
    QVERIFY2(warning.startsWith(QString::fromStdString(line)), qPrintable(warning));
    QVERIFY2(warning.contains(QStringLiteral("code page 850 cannot write 2 strings faithfully; the first is string 2: "
                                             "\"ő\"")),
             qPrintable(warning));
    if (saveAnyway) {
        QVERIFY(ReadFile(path) != before);
        QCOMPARE(window.doc().fileName(), path);
        QVERIFY(!window->isWindowModified());
    } else {
        // Cancel: nothing written, nothing changed.
        QCOMPARE(ReadFile(path), before);
        // In the Save As row a path was chosen before the warning was cancelled, and the document
        // must not have taken it.
        QCOMPARE(window.doc().fileName(), saveAs ? QString() : path);
        QVERIFY(window->isWindowModified());
    }
    QCOMPARE(window.dialogs->errors, QStringList());
}

// Two .dat rows hold text their code page can write. The .txt and .pot rows use letters that make
// a .dat file under 850 ask, and must save without a question.
void FileReportsTest::faithfulSavesAskNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain text under 850") << "text_eng.dat" << 850 << "plain";
    QTest::newRow("Polish under 852, the game's glyphs") << "text_pol.dat" << 852 << "zażółć čšž";
    QTest::newRow("any text to a text file") << "text_eng.txt" << 850 << "hős űr";
    QTest::newRow("any text to a template") << "text_eng.pot" << 850 << "hős űr";
}

void FileReportsTest::faithfulSavesAskNothing()
{
    QFETCH(QString, name);
    QFETCH(int, codePage);
    QFETCH(QString, text);

    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    Window window;
    SetStrings(window.doc(), {text});
    window.doc().setCodePage(codePage);
    window.dialogs->save.answers << path;
    Trigger(*window.form, "SaveAsMenuItem");
    // No warning alone would also be the result of a save that failed or never ran, so the errors
    // and the file itself are checked too.
    QCOMPARE(window.dialogs->unfaithfulSaveWarnings, QStringList());
    QCOMPARE(window.dialogs->errors, QStringList());
    QVERIFY(QFile::exists(path));
}

// Three ways to the same load, which must report alike: one box, with the warnings in the order
// they were read.
void FileReportsTest::loadWarningsInOneBox_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::newRow("Open") << "Open";
    QTest::newRow("Reload") << "Reload";
    QTest::newRow("drop") << "drop";
}

void FileReportsTest::loadWarningsInOneBox()
{
    QFETCH(QString, gesture);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text_eng.po"));
    WriteFile(path, kCatalogueWithGaps);
    Window window;
    // Gives the table known texts, so that the undo at the end has something to bring back.
    FillStrings(window.doc(), 3);
    if (gesture == QLatin1String("Open")) {
        window.dialogs->open.answers << path;
        Trigger(*window.form, "ActionOpen");
    } else if (gesture == QLatin1String("Reload")) {
        // Reload reads the file the document is named after. Setting the name reads nothing by
        // itself.
        window.doc().setFileName(path);
        Trigger(*window.form, "ReloadButton");
    } else {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // A drop is delivered to the widget that accepted the drag, so the enter event has to come
        // first. Both events point to the same data, which must live until the drop is handled.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.form.get(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.form.get(), &drop);
    }

    QCOMPARE(window.dialogs->errors, QStringList());
    QStringList expected{QStringLiteral("The file was read, with warnings (2):")};
    for (const ghs::FileWarning& warning : window.doc().lastReadWarnings())
        expected << QString::fromStdString(ghs::FormatWarning(warning));
    // One heading and two warnings. Without this check an empty list of warnings would make the
    // expected text agree with a box that tells nothing.
    QCOMPARE(expected.size(), 3);
    QVERIFY2(expected[1].startsWith(path + QStringLiteral(":12: warning: ")), qPrintable(expected[1]));
    QCOMPARE(window.dialogs->warnings, QStringList{expected.join(QLatin1Char('\n'))});

    // The load replaced the table; undo brings the old one back.
    QCOMPARE(Texts(window.doc()), (QStringList{"first", "", "third"}));
    // One undo takes back the whole load, whichever gesture started it. String 1, which the
    // catalogue does not name, had been loaded as an empty text.
    Trigger(*window.form, "ActionUndo");
    QCOMPARE(Texts(window.doc()), Strings({0, 1, 2}));
}

void FileReportsTest::manyWarningsShowTheFirst20()
{
    // Built by hand with 25 warnings, five over the limit, so the text is one heading, 20 warnings
    // and one closing line: 22 lines.
    std::vector<ghs::FileWarning> warnings;
    for (int line = 1; line <= 25; ++line)
        warnings.push_back({"text_eng.txt", line, std::string("not UTF-8")});
    const QStringList lines = ghs::ReadWarningsText(warnings).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 22);
    QCOMPARE(lines[0], QStringLiteral("The file was read, with warnings (25):"));
    QCOMPARE(lines[1], QStringLiteral("text_eng.txt:1: warning: not UTF-8"));
    QCOMPARE(lines[20], QStringLiteral("text_eng.txt:20: warning: not UTF-8"));
    QCOMPARE(lines[21], QStringLiteral("... and 5 more."));
    // At exactly 20 there is nothing left over, so the closing line must go: one heading and 20
    // warnings make 21 lines.
    warnings.resize(20);
    QCOMPARE(ghs::ReadWarningsText(warnings).split(QLatin1Char('\n')).size(), 21);
}

QTEST_MAIN(FileReportsTest)
#include "tst_file_reports.moc"
