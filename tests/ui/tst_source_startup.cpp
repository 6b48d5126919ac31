// The source at start-up: --source on the command line, the settings keys
// that remember it for the file it was used with, and the question that
// offers it again when that file is opened; the previous source, from
// --previous-source or Compare with Previous Source, remembered beside it.

#include "shell_fixture.h"

using ghs::TStringsForm;

namespace {

QStringList SourceColumn(const TStringsForm& form)
{
    QStringList texts;
    for (int row = 0; row < form.document().model()->rowCount(); ++row)
        texts << form.document().model()->index(row, kSourceColumn).data().toString();
    return texts;
}

void WriteFiles(const ShellFixture& shell)
{
    shell.write(QStringLiteral("text_fra.txt"), "Oui\r\nNon\r\n");
    shell.write(QStringLiteral("text_ger.txt"), "Ja\r\n");
    shell.write(QStringLiteral("text_eng.txt"), "Yes\r\nNo\r\n");
    shell.write(QStringLiteral("other_eng.txt"), "Yes!\r\n");
}

}  // namespace

class SourceStartupTest : public QObject {
    Q_OBJECT

private slots:
    void commandLineSourceOpensAndIsRemembered();
    void sourceIsOfferedAgainForItsFile();
    void previousSourceMarksChangesAndIsRemembered();
};

void SourceStartupTest::commandLineSourceOpensAndIsRemembered()
{
    ShellFixture shell;
    WriteFiles(shell);
    const QByteArray other = "; kept as written\r\n[Other]\r\nSourceFile=not ours\r\n\r\n";
    shell.writeSettings(other + "[GHStrings]\r\nLanguage=en\r\n");
    // The source's name comes first: it is no file to open as the
    // translation.
    shell.setCommandLine({QStringLiteral("--source"), shell.path(QStringLiteral("text_eng.txt")),
                          QStringLiteral("text_fra.txt")});
    TStringsForm& window = shell.window();
    window.FormShow();

    QCOMPARE(window.document().fileName(), QStringLiteral("text_fra.txt"));
    QCOMPARE(SourceColumn(window), (QStringList{"Yes", "No"}));
    QCOMPARE(shell.dialogs->questions, QStringList());
    QCOMPARE(shell.dialogs->errors, QStringList());
    QVERIFY(!window.document().isModified());
    QCOMPARE(SectionLines(shell.settings()),
             (QStringList{"Language=en", "SourceFile=" + shell.path(QStringLiteral("text_eng.txt")),
                          "SourceFor=" + shell.path(QStringLiteral("text_fra.txt"))}));
    QVERIFY(shell.settings().startsWith(other));

    // Open Source from the menu remembers the new one; --source=PATH works
    // as well.
    shell.dialogs->open.answers << shell.path(QStringLiteral("other_eng.txt"));
    Trigger(window, "ActionOpenSource");
    QCOMPARE(SectionLines(shell.settings()).value(1), "SourceFile=" + shell.path(QStringLiteral("other_eng.txt")));
    shell.restart();
    shell.setCommandLine({QStringLiteral("text_ger.txt"),
                          QStringLiteral("--source=") + shell.path(QStringLiteral("text_eng.txt"))});
    // The program starts reading the source before the window's start-up,
    // which takes that read.
    ghs::ReadCommandLineSourceAhead(shell.window().document());
    shell.window().FormShow();
    QCOMPARE(SourceColumn(shell.window()), (QStringList{"Yes", "No"}));
    QCOMPARE(SectionLines(shell.settings()).value(2), "SourceFor=" + shell.path(QStringLiteral("text_ger.txt")));
}

void SourceStartupTest::sourceIsOfferedAgainForItsFile()
{
    ShellFixture shell;
    WriteFiles(shell);
    shell.writeSettings("[GHStrings]\r\nSourceFile=" + shell.path(QStringLiteral("text_eng.txt")).toUtf8() +
                        "\r\nSourceFor=" + shell.path(QStringLiteral("text_fra.txt")).toUtf8() + "\r\n");
    const QByteArray settings = shell.settings();

    // The same file, given relative to the working folder: the question,
    // and Yes opens the source.
    shell.setCommandLine({QStringLiteral("text_fra.txt")});
    shell.window();
    shell.dialogs->yesNoAnswers << true;
    shell.window().FormShow();
    // Asked only once the window is shown, over it.
    QCOMPARE(shell.dialogs->questions, QStringList());
    QTRY_COMPARE(shell.dialogs->questions.size(), 1);
    QVERIFY(shell.dialogs->questions[0].contains(shell.path(QStringLiteral("text_eng.txt"))));
    QCOMPARE(SourceColumn(shell.window()), (QStringList{"Yes", "No"}));
    QCOMPARE(shell.settings(), settings);

    // No leaves the window without a source.
    shell.restart();
    shell.window();
    shell.dialogs->yesNoAnswers << false;
    shell.window().FormShow();
    QTRY_COMPARE(shell.dialogs->questions.size(), 1);
    QVERIFY(!shell.window().document().source().isOpen());

    // Another file, or none, is not asked about.
    for (const QStringList& arguments : {QStringList{QStringLiteral("text_ger.txt")}, QStringList()}) {
        shell.restart();
        shell.setCommandLine(arguments);
        shell.window().FormShow();
        QCoreApplication::processEvents();
        QCOMPARE(shell.dialogs->questions, QStringList());
        QVERIFY(!shell.window().document().source().isOpen());
    }

    // A remembered source that is gone is not offered.
    QVERIFY(QFile::remove(shell.path(QStringLiteral("text_eng.txt"))));
    shell.restart();
    shell.setCommandLine({QStringLiteral("text_fra.txt")});
    shell.window().FormShow();
    QCoreApplication::processEvents();
    QCOMPARE(shell.dialogs->questions, QStringList());
}

void SourceStartupTest::previousSourceMarksChangesAndIsRemembered()
{
    ShellFixture shell;
    WriteFiles(shell);
    // The game's update rewords string 1 and adds string 2.
    shell.write(QStringLiteral("old_eng.txt"), "Yes\r\nNo!\r\n");
    shell.write(QStringLiteral("new_eng.txt"), "Yes\r\nNo\r\nQuit\r\n");
    shell.setCommandLine({QStringLiteral("--previous-source"), shell.path(QStringLiteral("old_eng.txt")),
                          QStringLiteral("--source=") + shell.path(QStringLiteral("new_eng.txt")),
                          QStringLiteral("text_fra.txt")});
    TStringsForm& window = shell.window();
    window.FormShow();
    QCOMPARE(shell.dialogs->errors, QStringList());
    const auto tip = [&](int row) { return GridCell(window, row).data(Qt::ToolTipRole).toString(); };
    QCOMPARE(tip(0), QString());
    QCOMPARE(tip(1), QStringLiteral("source-changed: was \"No!\", now \"No\""));
    QVERIFY(tip(2).startsWith(QStringLiteral("untranslated: ")));
    QVERIFY(SectionLines(shell.settings()).contains("PreviousSource=" + shell.path(QStringLiteral("old_eng.txt"))));

    // "Show only untranslated and changed" keeps the changed string, though translated.
    Trigger(window, "ActionShowUntranslated");
    QCOMPARE(Grid(window)->model()->rowCount(), 2);

    // Offered again with its source, the previous source comes back too.
    shell.restart();
    shell.setCommandLine({QStringLiteral("text_fra.txt")});
    shell.window();
    shell.dialogs->yesNoAnswers << true;
    shell.window().FormShow();
    QTRY_VERIFY(shell.window().document().previousSource());
    QCOMPARE(GridCell(shell.window(), 1).data(Qt::ToolTipRole).toString(),
             QStringLiteral("source-changed: was \"No!\", now \"No\""));

    // Compare with Previous Source from the menu takes another one.
    shell.dialogs->open.answers << shell.path(QStringLiteral("new_eng.txt"));
    Trigger(shell.window(), "ActionComparePrevious");
    QCOMPARE(GridCell(shell.window(), 1).data(Qt::ToolTipRole).toString(), QString());
    QVERIFY(SectionLines(shell.settings()).contains("PreviousSource=" + shell.path(QStringLiteral("new_eng.txt"))));
}

QTEST_MAIN(SourceStartupTest)
#include "tst_source_startup.moc"
