// The window's Go-to dialog and About box, shown by their commands and
// answered from inside their own event loops.

#include "shell_fixture.h"

#include "ui/dialogs/about_form.h"
#include "ui/dialogs/goto_form.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>

using ghs::TStringsForm;

namespace {

// Answers the modal dialog that the next call opens, from inside its own
// event loop. A dialog of another kind is closed so the test cannot hang.
template <typename Dialog>
void AnswerModal(std::function<void(Dialog&)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
            QFAIL("the expected dialog was not shown modally");
        }
        answer(*dialog);
    });
}

}  // namespace

class WindowDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void goToOpensOnCurrentString();
    void goToCancelKeepsRow();
    void goToEmptyTableJumpsNowhere();
    void goToUsesTheProgramsDialog();
    void aboutShowsVersionLine();
    void aboutVersionLineFollowsLanguage();
};

void WindowDialogsTest::goToOpensOnCurrentString()
{
    ShellFixture shell;
    TStringsForm& window = shell.window();
    window.FormShow();
    SetCurrentRow(window, 13);  // string 12
    int shownValue = -1;
    QString shownLast;
    AnswerModal<ghs::TGoToForm>([&](ghs::TGoToForm& dialog) {
        shownValue = dialog.StringNumberSpinEdit->value();
        shownLast = dialog.StringNumberLabel->text();
        dialog.StringNumberSpinEdit->setValue(885);
        dialog.OKButton->click();
    });
    Trigger(window, "GoToItem");
    QCOMPARE(shownValue, 12);
    QCOMPARE(shownLast, QStringLiteral("885"));
    QCOMPARE(window.currentRow(), 886);
    QCOMPARE(window.SelectedRow(), 886);

    // After a deletion the dialog shows the new last number.
    Trigger(window, "ActionDelete");
    AnswerModal<ghs::TGoToForm>([&](ghs::TGoToForm& dialog) {
        shownLast = dialog.StringNumberLabel->text();
        dialog.StringNumberSpinEdit->setValue(100000);  // held to the bounds
        dialog.OKButton->click();
    });
    Trigger(window, "GoToItem");
    QCOMPARE(shownLast, QStringLiteral("884"));
    QCOMPARE(window.currentRow(), 885);
}

void WindowDialogsTest::goToCancelKeepsRow()
{
    ShellFixture shell;
    TStringsForm& window = shell.window();
    window.FormShow();
    SetCurrentRow(window, 40);
    AnswerModal<ghs::TGoToForm>([](ghs::TGoToForm& dialog) {
        dialog.StringNumberSpinEdit->setValue(3);
        dialog.CancelButton->click();
    });
    Trigger(window, "GoToItem");
    QCOMPARE(window.currentRow(), 40);
}

void WindowDialogsTest::goToEmptyTableJumpsNowhere()
{
    ShellFixture shell;
    TStringsForm& window = shell.window();
    window.document().reset(ghs::StringTable());
    bool shown = false;
    AnswerModal<ghs::TGoToForm>([&](ghs::TGoToForm& dialog) {
        shown = true;
        dialog.OKButton->click();
    });
    Trigger(window, "GoToItem");
    QVERIFY(shown);
    QCOMPARE(window.currentRow(), 0);
    QVERIFY(shell.dialogs->errors.isEmpty());
}

void WindowDialogsTest::goToUsesTheProgramsDialog()
{
    // The window makes one Go-to dialog with itself; the command shows that
    // one, each time, and it jumps in this window.
    ShellFixture shell;
    TStringsForm& window = shell.window();
    window.FormShow();
    const QList<ghs::TGoToForm*> made = window.findChildren<ghs::TGoToForm*>();
    QCOMPARE(made.size(), 1);
    QList<ghs::TGoToForm*> shown;
    for (int number : {7, 300}) {
        AnswerModal<ghs::TGoToForm>([&shown, number](ghs::TGoToForm& dialog) {
            shown << &dialog;
            dialog.StringNumberSpinEdit->setValue(number);
            dialog.OKButton->click();
        });
        Trigger(window, "GoToItem");
        QCOMPARE(window.currentRow(), number + 1);
    }
    QCOMPARE(shown, (QList<ghs::TGoToForm*>{made[0], made[0]}));
    QCOMPARE(window.findChildren<ghs::TGoToForm*>().size(), 1);
}

void WindowDialogsTest::aboutShowsVersionLine()
{
    ShellFixture shell;
    TStringsForm& window = shell.window();
    QString version;
    bool modal = false;
    ghs::TAboutForm* shown = nullptr;
    AnswerModal<ghs::TAboutForm>([&](ghs::TAboutForm& about) {
        shown = &about;
        version = about.VersionLabel->text();
        modal = about.isModal();
        about.BitBtn1->click();
    });
    Trigger(window, "AboutMenuItem");
    // A no-break space keeps the number with its word.
    QCOMPARE(version, QStringLiteral("Version\u00A01.3.0.0"));
    QVERIFY(modal);
    // The window's own About box, the only one.
    QCOMPARE(window.findChildren<ghs::TAboutForm*>(), QList<ghs::TAboutForm*>{shown});
}

void WindowDialogsTest::aboutVersionLineFollowsLanguage()
{
    ShellFixture shell;
    shell.installCatalogue(QStringLiteral("fr"));
    TStringsForm& window = shell.window();
    Trigger(window, "FrenchMenuItem");
    QString version;
    AnswerModal<ghs::TAboutForm>([&](ghs::TAboutForm& about) {
        version = about.VersionLabel->text();
        about.reject();
    });
    Trigger(window, "AboutMenuItem");
    ghs::PoTranslator catalogue;
    QVERIFY(catalogue.loadCatalogue(ShippedCatalogue(QStringLiteral("fr"))));
    QCOMPARE(version, catalogue.translate("ghs::TAboutForm", "Version") + QStringLiteral("\u00A01.3.0.0"));
}

QTEST_MAIN(WindowDialogsTest)
#include "tst_window_dialogs.moc"
