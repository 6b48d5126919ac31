/*
 * Tests the find and replace dialog by itself, without a main window. The dialog does no
 * searching: a button press sends a signal, and the receiver asks the dialog for its options and
 * texts. The tests therefore check that these are already right while the signal runs, and that
 * the dialog stays open afterwards. They also cover setting the options from code, the Return key,
 * and texts kept over a close.
 */
#include "ui/dialogs/find_replace_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace ghs;
using Options = FindReplaceDialog::Options;

class FindReplaceDialogTest : public QObject {
    Q_OBJECT
private slots:
    void startsAsTheWindowSetsItUp()
    {
        FindReplaceDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Find/Replace"));
        QVERIFY(!dialog.isModal());
        // Compared as a whole set, so a flag that is on by mistake fails here as well.
        QCOMPARE(dialog.options(), Options(FindReplaceDialog::frDown));
        QVERIFY(dialog.findText().isEmpty());
        QVERIFY(dialog.replaceText().isEmpty());
        QVERIFY(dialog.FindButton->isDefault());
    }

    void requests_data()
    {
        // The three numbers are the signals expected from one press, so a button that also sends
        // another button's signal fails.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("finds");
        QTest::addColumn<int>("replaces");
        QTest::addColumn<int>("replaceAlls");
        QTest::addColumn<Options>("options");
        // Find carries neither replace flag. Direction has one flag, so the upward row expects
        // frDown to be missing rather than another flag in its place.
        QTest::newRow("find next down") << "FindButton" << false << false << 1 << 0 << 0
                                        << Options(FindReplaceDialog::frDown);
        QTest::newRow("find next up, match case")
            << "FindButton" << true << true << 1 << 0 << 0 << Options(FindReplaceDialog::frMatchCase);
        QTest::newRow("replace") << "ReplaceButton" << false << false << 0 << 1 << 0
                                 << (FindReplaceDialog::frDown | FindReplaceDialog::frReplace);
        QTest::newRow("replace all, match case")
            << "ReplaceAllButton" << false << true << 0 << 0 << 1
            << (FindReplaceDialog::frDown | FindReplaceDialog::frMatchCase | FindReplaceDialog::frReplaceAll);
    }
    // Texts and options are set through the widgets, as a user would, and read back through the
    // dialog's functions.
    void requests()
    {
        QFETCH(QString, button);
        QFETCH(bool, up);
        QFETCH(bool, matchCase);
        QFETCH(int, finds);
        QFETCH(int, replaces);
        QFETCH(int, replaceAlls);
        QFETCH(Options, options);
        FindReplaceDialog dialog;
        dialog.show();
        dialog.FindEdit->setText(QStringLiteral("été"));
        QTest::keyClicks(dialog.ReplaceEdit, QStringLiteral("hiver"));
        if (up)
            dialog.UpRadioButton->click();
        if (matchCase)
            dialog.MatchCaseCheckBox->click();
        // The spies are made after the set-up, so they count what the button press sends.
        QSignalSpy finding(&dialog, &FindReplaceDialog::find);
        QSignalSpy replacing(&dialog, &FindReplaceDialog::replace);
        QSignalSpy replacingAll(&dialog, &FindReplaceDialog::replaceAll);
        // What a handler sees while the signal runs.
        Options seen;
        QString seenFind;
        QString seenReplacement;
        // Copies the dialog's state from inside the signal. Reading it after the click would miss
        // a dialog that sets its flags after sending, when a handler would still see those of the
        // button before.
        auto record = [&] {
            seen = dialog.options();
            seenFind = dialog.findText();
            seenReplacement = dialog.replaceText();
        };
        connect(&dialog, &FindReplaceDialog::find, this, record);
        connect(&dialog, &FindReplaceDialog::replace, this, record);
        connect(&dialog, &FindReplaceDialog::replaceAll, this, record);
        auto* pressed = dialog.findChild<QPushButton*>(button);
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(finding.count(), finds);
        QCOMPARE(replacing.count(), replaces);
        QCOMPARE(replacingAll.count(), replaceAlls);
        // With no signal sent, the recorded options would be empty and differ from each row's, so
        // this also proves that the handler ran.
        QCOMPARE(seen, options);
        QCOMPARE(seenFind, QStringLiteral("été"));
        QCOMPARE(seenReplacement, QStringLiteral("hiver"));
        QVERIFY(dialog.isVisible());  // stays open
    }

    // The flags name the last button pressed and must replace each other: after Replace All and
    // then Replace, frReplaceAll has to be off, or a handler could not tell the two apart. Find
    // turns frReplace off again.
    void replaceFlagsFollowTheLastButton()
    {
        FindReplaceDialog dialog;
        dialog.ReplaceAllButton->click();
        QVERIFY(dialog.options().testFlag(FindReplaceDialog::frReplaceAll));
        dialog.ReplaceButton->click();
        QVERIFY(dialog.options().testFlag(FindReplaceDialog::frReplace));
        QVERIFY(!dialog.options().testFlag(FindReplaceDialog::frReplaceAll));
        dialog.FindButton->click();
        QVERIFY(!dialog.options().testFlag(FindReplaceDialog::frReplace));
    }

    void enterFindsNext()
    {
        FindReplaceDialog dialog;
        dialog.show();
        QSignalSpy finding(&dialog, &FindReplaceDialog::find);
        QTest::keyClicks(dialog.FindEdit, QStringLiteral("key"));
        // Return in the text box presses the default button, which is Find. One signal is
        // expected, and the dialog must not close as dialogs often do on Return.
        QTest::keyClick(dialog.FindEdit, Qt::Key_Return);
        QCOMPARE(finding.count(), 1);
        QVERIFY(dialog.isVisible());
    }

    void optionsCanBeSet()
    {
        FindReplaceDialog dialog;
        // The options given replace the whole set. Leaving out frDown selects Up, and the second
        // call, without frMatchCase, must clear the check box again.
        dialog.setOptions(FindReplaceDialog::frMatchCase);
        QVERIFY(dialog.UpRadioButton->isChecked());
        QVERIFY(dialog.MatchCaseCheckBox->isChecked());
        dialog.setOptions(FindReplaceDialog::frDown);
        QCOMPARE(dialog.options(), Options(FindReplaceDialog::frDown));
        dialog.setFindText(QStringLiteral("a"));
        dialog.setReplaceText(QStringLiteral("b"));
        QCOMPARE(dialog.FindEdit->text(), QStringLiteral("a"));
        QCOMPARE(dialog.ReplaceEdit->text(), QStringLiteral("b"));
    }

    void closeKeepsTextsForTheNextShowing()
    {
        FindReplaceDialog dialog;
        dialog.show();
        QTest::keyClicks(dialog.FindEdit, QStringLiteral("key"));
        dialog.CloseButton->click();
        // Closing hides the dialog and must not delete it: it is a local object here, and it is
        // shown again below with its text still in place.
        QVERIFY(!dialog.isVisible());
        dialog.show();
        QCOMPARE(dialog.findText(), QStringLiteral("key"));
    }
};

QTEST_MAIN(FindReplaceDialogTest)
#include "tst_find_replace_dialog.moc"
