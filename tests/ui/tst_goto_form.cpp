/*
 * Drives the go-to form against a fake grid, from the numbers it shows on opening to the jump it
 * asks for on closing. The form reads row counts and the current row through callbacks and reports
 * an accepted number through a third one, which the fake records. Rows count the title row while
 * strings are numbered from 0, so the shown value is the current row less 1 and the last number is
 * the row count less 2. Typed text is brought within those bounds on OK or Enter, while Cancel and
 * Esc must leave the record empty.
 */
#include "ui/app/translator.h"
#include "ui/dialogs/goto_form.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <optional>

using namespace ghs;

// A grid of `rowCount` rows (title row included) whose current row is
// `currentRow`; records the jumps asked of it.
struct FakeGrid {
    // 887 rows are the title row and 886 strings, numbered 0 to 885.
    int rowCount = 887;
    int currentRow = 1;
    std::vector<int> jumps;

    // The callbacks capture `this`, so the fake must outlive the form and stay where it is. They
    // read the fields at call time, which lets a test change the table after setGrid().
    TGoToForm::Grid accessors()
    {
        return TGoToForm::Grid{[this] { return rowCount; }, [this] { return currentRow; },
                               [this](int number) { jumps.push_back(number); }};
    }
};

class GoToFormTest : public QObject {
    Q_OBJECT
private slots:
    void layout()
    {
        TGoToForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Go to string"));
        QCOMPARE(form.size(), QSize(250, 100));
        // Equal minimum and maximum sizes mean the user cannot resize the form.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.StringLabel->text(), QStringLiteral("String:"));
        QCOMPARE(form.OfLabel->text(), QStringLiteral("/"));
        QCOMPARE(form.OKButton->text(), QStringLiteral("OK"));
        QCOMPARE(form.CancelButton->text(), QStringLiteral("Cancel"));
        QVERIFY(form.OKButton->isDefault());
        QCOMPARE(form.StringNumberSpinEdit->minimum(), 0);
        for (QLabel* label : {form.StringLabel, form.OfLabel, form.StringNumberLabel})
            QCOMPARE(label->font().pixelSize(), 16);
        QVERIFY(form.isModal());
    }

    void jumps_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<QString>("typed");  // empty: OK with the value shown
        QTest::addColumn<int>("shownValue");
        QTest::addColumn<QString>("lastNumber");
        QTest::addColumn<std::optional<int>>("jump");
        QTest::newRow("opens on the current string") << 887 << 13 << "" << 12 << "885" << std::optional<int>(12);
        QTest::newRow("last string") << 887 << 13 << "885" << 12 << "885" << std::optional<int>(885);
        // What is typed is taken whole and held to the bounds on OK.
        QTest::newRow("typed past the last") << 887 << 13 << "1000" << 12 << "885" << std::optional<int>(885);
        // This number does not fit an int, so it must still end at the last string and not be
        // dropped or wrapped round.
        QTest::newRow("typed far past the last") << 887 << 13 << "99999999999" << 12 << "885"
                                                 << std::optional<int>(885);
        QTest::newRow("typed below the first") << 887 << 13 << "-5" << 12 << "885" << std::optional<int>(0);
        // The marker "<empty>" makes the test clear the field, whereas an empty string leaves it
        // untouched. A cleared field goes back to the value shown on opening, 12.
        QTest::newRow("nothing typed keeps the value") << 887 << 13 << "<empty>" << 12 << "885"
                                                       << std::optional<int>(12);
        QTest::newRow("first string") << 887 << 500 << "0" << 499 << "885" << std::optional<int>(0);
        // Row 40 would be string 39, but 11 rows end at string 9, so the form opens on 9.
        QTest::newRow("current row beyond the table") << 11 << 40 << "" << 9 << "9" << std::optional<int>(9);
        QTest::newRow("one string") << 2 << 1 << "" << 0 << "0" << std::optional<int>(0);
        QTest::newRow("one string, more typed") << 2 << 1 << "7" << 0 << "0" << std::optional<int>(0);
        // With the title row alone there is no last number to show: the label is empty and the
        // value 0. OK still closes the form as accepted, without a jump.
        QTest::newRow("no string: no jump") << 1 << 0 << "" << 0 << "" << std::optional<int>();
    }
    void jumps()
    {
        QFETCH(int, rowCount);
        QFETCH(int, currentRow);
        QFETCH(QString, typed);
        QFETCH(int, shownValue);
        QFETCH(QString, lastNumber);
        QFETCH(std::optional<int>, jump);
        // Declared before the form, so it is destroyed after it and the captured pointer stays
        // valid.
        FakeGrid grid{rowCount, currentRow, {}};
        TGoToForm form;
        form.setGrid(grid.accessors());
        form.show();
        QCOMPARE(form.StringNumberSpinEdit->value(), shownValue);
        QCOMPARE(form.StringNumberLabel->text(), lastNumber);
        if (typed == QLatin1String("<empty>")) {
            form.StringNumberSpinEdit->selectAll();
            QTest::keyClick(form.StringNumberSpinEdit, Qt::Key_Delete);
        } else if (!typed.isEmpty()) {
            // Selecting everything first makes the typed text replace the shown number instead of
            // being inserted into it.
            form.StringNumberSpinEdit->selectAll();
            QTest::keyClicks(form.StringNumberSpinEdit, typed);
        }
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(!form.isVisible());
        // Comparing the whole list also catches a second jump from the same click.
        if (jump)
            QCOMPARE(grid.jumps, std::vector<int>{*jump});
        else
            QVERIFY(grid.jumps.empty());
    }

    void valuesAreHeldToTheBounds()
    {
        FakeGrid grid{887, 13, {}};
        TGoToForm form;
        form.setGrid(grid.accessors());
        form.show();
        form.StringNumberSpinEdit->setValue(9999);
        QCOMPARE(form.StringNumberSpinEdit->value(), 885);
        form.StringNumberSpinEdit->setValue(-3);
        QCOMPARE(form.StringNumberSpinEdit->value(), 0);
        // A step down from the minimum stays at 0 and does not wrap round to 885.
        QTest::keyClick(form.StringNumberSpinEdit, Qt::Key_Down);
        QCOMPARE(form.StringNumberSpinEdit->value(), 0);
        form.OKButton->click();
        QCOMPARE(grid.jumps, std::vector<int>{0});
    }

    void enterHoldsTypedNumberToTheBounds()
    {
        // 1000 in a table of 886 strings: Enter goes to the last string,
        // not to string 100.
        FakeGrid grid{887, 13, {}};
        TGoToForm form;
        form.setGrid(grid.accessors());
        form.show();
        // Typed without selectAll(): even with the shown 12 left in the field, the digits would
        // make a number above 885.
        QTest::keyClicks(form.StringNumberSpinEdit, QStringLiteral("1000"));
        QTest::keyClick(form.StringNumberSpinEdit, Qt::Key_Return);
        QCOMPARE(grid.jumps, std::vector<int>{885});
    }

    void enterIsOk()
    {
        FakeGrid grid{887, 13, {}};
        TGoToForm form;
        form.setGrid(grid.accessors());
        form.show();
        form.StringNumberSpinEdit->selectAll();
        QTest::keyClicks(form.StringNumberSpinEdit, QStringLiteral("300"));
        // A number within the bounds must arrive unchanged, and Enter in the spin box must reach
        // the default button.
        QTest::keyClick(form.StringNumberSpinEdit, Qt::Key_Return);
        QCOMPARE(grid.jumps, std::vector<int>{300});
    }

    void cancelAndEscapeDoNotJump_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelAndEscapeDoNotJump()
    {
        QFETCH(bool, escape);
        FakeGrid grid{887, 13, {}};
        TGoToForm form;
        form.setGrid(grid.accessors());
        form.show();
        // A changed number makes sure that closing discards the input, not just an untouched form.
        QTest::keyClicks(form.StringNumberSpinEdit, QStringLiteral("5"));
        if (escape)
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            QTest::mouseClick(form.CancelButton, Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(grid.jumps.empty());
    }

    void reopeningShowsTheNewTable()
    {
        FakeGrid grid{887, 13, {}};
        TGoToForm form;
        form.setGrid(grid.accessors());
        form.show();
        // Closing and showing again counts as a new opening. setGrid() is not called a second
        // time, so the new numbers can only come from the callbacks: 901 - 2 = 899 and 900 - 1 =
        // 899.
        form.reject();
        grid.rowCount = 901;
        grid.currentRow = 900;
        form.show();
        QCOMPARE(form.StringNumberLabel->text(), QStringLiteral("899"));
        // The maximum has to grow from 885 as well, or the value would be cut back to the old last
        // string.
        QCOMPARE(form.StringNumberSpinEdit->maximum(), 899);
        QCOMPARE(form.StringNumberSpinEdit->value(), 899);
    }

    void retranslates()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("fr.po")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The title's entry names its context without the namespace, and the Cancel entry has no
        // context at all; both must be found. OK has no entry, so it stays as written in the
        // source. The accented letters are given as UTF-8 bytes.
        file.write("msgctxt \"TGoToForm\"\nmsgid \"Go to string\"\nmsgstr \"Aller \xC3\xA0 la cha\xC3\xAEne\"\n\n"
                   "msgid \"Cancel\"\nmsgstr \"Annuler\"\n");
        // Closing flushes the buffered text to disk before the translator reads the file by name.
        file.close();
        PoTranslator translator;
        QVERIFY(translator.loadCatalogue(file.fileName()));
        TGoToForm form;
        QCoreApplication::installTranslator(&translator);
        // Qt posts the language change to top-level widgets, so without this call the form would
        // keep its old texts until an event loop ran.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(form.windowTitle(), QStringLiteral("Aller à la chaîne"));
        QCOMPARE(form.CancelButton->text(), QStringLiteral("Annuler"));
        QCOMPARE(form.OKButton->text(), QStringLiteral("OK"));
        QCoreApplication::removeTranslator(&translator);
        // Removing the translator posts the same event again, and the form must fetch its texts
        // anew to return to English.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(form.windowTitle(), QStringLiteral("Go to string"));
    }
};

// The macro creates the application object that widgets need. The .moc file is included because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(GoToFormTest)
#include "tst_goto_form.moc"
