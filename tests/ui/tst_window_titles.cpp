// Every window shows exactly its own title, as the platform shows it, with
// the program set up as the program itself sets it up: the main window is
// the program's name (in the interface language, once), and no dialog
// carries the program's name after its own.

#include "shell_fixture.h"

#include "ui/app/application.h"
#include "ui/dialogs/find_replace_dialog.h"

#include <QApplication>
#include <QTimer>

#include <functional>

using ghs::StringTableModel;
using ghs::TStringsForm;

namespace {

// Reads the title of the modal window that the next call opens, from inside
// its own event loop, and closes it.
void ReadModalTitle(QString& title)
{
    QTimer::singleShot(0, [&title] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            title = QStringLiteral("<no modal window>");
            return;
        }
        title = ShownTitle(*modal);
        modal->close();
    });
}

// The main window with the real dialogs on a document of its own.
struct RealDialogsWindow {
    IsolatedProgram isolated;
    ghs::StringDocument document;
    TStringsForm form{document, nullptr};
};

}  // namespace

class WindowTitlesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ghs::SetUpApplication(); }
    void mainWindowShowsTheProgramsName();
    void japaneseMainWindowShowsOneTitle();
    void dialogsShowTheirOwnTitles_data();
    void dialogsShowTheirOwnTitles();
};

void WindowTitlesTest::mainWindowShowsTheProgramsName()
{
    ShellFixture shell;
    TStringsForm& window = shell.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(ShownTitle(window), QStringLiteral("Grimhollow String Editor"));
    Trigger(window, "ActionInsert");
    QCOMPARE(ShownTitle(window), QStringLiteral("Grimhollow String Editor*"));
}

void WindowTitlesTest::japaneseMainWindowShowsOneTitle()
{
    ShellFixture shell;
    shell.installCatalogue(QStringLiteral("ja"));
    TStringsForm& window = shell.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Trigger(window, "JapaneseMenuItem");
    ghs::PoTranslator catalogue;
    QVERIFY(catalogue.loadCatalogue(ShippedCatalogue(QStringLiteral("ja"))));
    const QString name = catalogue.translate("ghs::TStringsForm", "Grimhollow String Editor");
    QVERIFY(!name.isEmpty());
    QCOMPARE(ShownTitle(window), name);
}

void WindowTitlesTest::dialogsShowTheirOwnTitles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");

    QTest::newRow("Go to") << "GoToItem" << "Go to string";
    QTest::newRow("About") << "AboutMenuItem" << "About";
    QTest::newRow("New's input box") << "ActionNew" << "New file";
    QTest::newRow("Find/Replace") << "ActionFindReplace" << "Find/Replace";
}

void WindowTitlesTest::dialogsShowTheirOwnTitles()
{
    QFETCH(QString, window);
    QFETCH(QString, title);

    RealDialogsWindow real;
    FillStrings(real.document, 3);
    real.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&real.form));
    QString shown;
    if (window == QLatin1String("ActionFindReplace")) {
        Trigger(real.form, "ActionFindReplace");
        auto* dialog = real.form.findChild<ghs::FindReplaceDialog*>(QStringLiteral("ReplaceDialog"));
        QVERIFY(dialog);
        shown = ShownTitle(*dialog);
        dialog->close();
    } else {
        ReadModalTitle(shown);
        Trigger(real.form, window.toLatin1().constData());
    }
    QCOMPARE(shown, title);
}

QTEST_MAIN(WindowTitlesTest)
#include "tst_window_titles.moc"
