// The code page controls of the toolbar: the number box and the family
// list show the document's code page and set it.

#include "window_fixture.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>

using ghs::TStringsForm;

namespace {

// The name passed here is the widget's object name, and the template argument has to match its
// class, so both change together with the form. The box belongs to the form, so the pointer must
// not outlive the window.
QSpinBox* SpinEdit(const Window& window)
{
    return Control<QSpinBox>(*window.form, "CodePageSpinEdit");
}

QComboBox* ComboBox(const Window& window)
{
    return Control<QComboBox>(*window.form, "CodePageComboBox");
}

}  // namespace

// Each test builds its own window, so no code page carries over from one row to the next. They
// check both directions: number box to family list, and list to number, with the document's code
// page compared as the result that counts.
class CodePageControlsTest : public QObject {
    Q_OBJECT

private slots:
    void codePageSpinEditSelectsFamily_data();
    void codePageSpinEditSelectsFamily();
    void codePageComboSetsValue_data();
    void codePageComboSetsValue();
    void codePageSpinEditRange();
    void typedCodePageIsHeldToBounds_data();
    void typedCodePageIsHeldToBounds();
    void documentCodePageShowsInControls();
};

// A family goes with one exact number, and -1 is the negative one that has a family. 1250, 0 and
// 65001 stand for numbers without a family, which must show Other.
void CodePageControlsTest::codePageSpinEditSelectsFamily_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("family");

    QTest::newRow("850") << 850 << "Western European";
    QTest::newRow("932") << 932 << "Japanese";
    QTest::newRow("936") << 936 << "Chinese";
    QTest::newRow("865") << 865 << "Swedish";
    QTest::newRow("852") << 852 << "Central European";
    QTest::newRow("949") << 949 << "Korean";
    QTest::newRow("-1") << -1 << "Russian";
    QTest::newRow("1250") << 1250 << "Other";
    QTest::newRow("0") << 0 << "Other";
    QTest::newRow("65001") << 65001 << "Other";
}

void CodePageControlsTest::codePageSpinEditSelectsFamily()
{
    QFETCH(int, value);
    QFETCH(QString, family);

    Window window;
    // A number that no row uses, so the next setValue is a real change. QSpinBox sends no
    // valueChanged when the value stays the same, and a row equal to the starting value would then
    // test nothing.
    SpinEdit(window)->setValue(1234);
    // The spy starts after the first setValue, so it sees just the change under test.
    QSignalSpy comboChanges(ComboBox(window), &QComboBox::currentIndexChanged);
    SpinEdit(window)->setValue(value);
    QCOMPARE(ComboBox(window)->currentText(), family);
    QCOMPARE(window.doc().codePage(), value);
    // Setting the family from here runs none of the combo box's handlers.
    QCOMPARE(comboChanges.count(), 0);

    // Typed by the user, digit by digit.
    SpinEdit(window)->setValue(850);
    SpinEdit(window)->selectAll();
    // No Return follows, so the document has to take the number while it is being typed. For 932
    // the box passes through 9 and 93 first, and the family must be right again once the last
    // digit is in.
    QTest::keyClicks(SpinEdit(window), QString::number(value));
    QCOMPARE(window.doc().codePage(), value);
    QCOMPARE(ComboBox(window)->currentText(), family);
}

void CodePageControlsTest::codePageComboSetsValue_data()
{
    QTest::addColumn<int>("before");
    // An index into the family list, counted from 0: 1 is Japanese, 5 Korean, 6 Russian and 7
    // Other.
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("after");

    QTest::newRow("Japanese") << 850 << 1 << 932;
    QTest::newRow("Russian") << 850 << 6 << -1;
    QTest::newRow("Korean from Other") << 1250 << 5 << 949;
    // Other has no number of its own, so choosing it leaves the code page as it was, even when
    // that number belongs to a named family.
    QTest::newRow("Other keeps 852") << 852 << 7 << 852;
    QTest::newRow("Other keeps 1250") << 1250 << 7 << 1250;
}

void CodePageControlsTest::codePageComboSetsValue()
{
    QFETCH(int, before);
    QFETCH(int, item);
    QFETCH(int, after);

    Window window;
    SpinEdit(window)->setValue(before);
    QSignalSpy valueChanges(SpinEdit(window), &QSpinBox::valueChanged);
    ComboBox(window)->setCurrentIndex(item);
    // QComboBox sends activated for a choice made by the user and not for setCurrentIndex, so the
    // test sends it by hand after moving the index.
    emit ComboBox(window)->activated(item);
    QCOMPARE(window.doc().codePage(), after);
    // With 852 and Other the list must stay on item 7; setting it again from the number would jump
    // back to Central European.
    QCOMPARE(ComboBox(window)->currentIndex(), item);
    // A change goes through the number box once: 850 to 932 gives one signal, while 852 kept under
    // Other gives none.
    QCOMPARE(valueChanges.count(), before == after ? 0 : 1);
}

void CodePageControlsTest::codePageSpinEditRange()
{
    Window window;
    QCOMPARE(SpinEdit(window)->minimum(), -1);
    QCOMPARE(SpinEdit(window)->maximum(), 65535);
    // QSpinBox holds values set from code to its range, so -7 arrives in the document as -1 and
    // 70000 as 65535, and the family follows the held number.
    SpinEdit(window)->setValue(-7);
    QCOMPARE(window.doc().codePage(), -1);
    QCOMPARE(ComboBox(window)->currentText(), QStringLiteral("Russian"));
    SpinEdit(window)->setValue(70000);
    QCOMPARE(window.doc().codePage(), 65535);
    QCOMPARE(ComboBox(window)->currentText(), QStringLiteral("Other"));
}

void CodePageControlsTest::typedCodePageIsHeldToBounds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("family");

    // Not 9999, a code page of its own: the number typed, held to the bound.
    QTest::newRow("above the last") << "99999" << 65535 << "Other";
    // This number does not fit an int, so it must still end at the upper bound rather than be
    // refused or wrap.
    QTest::newRow("beyond any integer") << "123456789012345678901234" << 65535 << "Other";
    QTest::newRow("below the first") << "-5" << -1 << "Russian";
    QTest::newRow("far below the first") << "-99999999999" << -1 << "Russian";
    QTest::newRow("within") << "1252" << 1252 << "Other";
    QTest::newRow("leading zeros") << "00852" << 852 << "Central European";
}

void CodePageControlsTest::typedCodePageIsHeldToBounds()
{
    QFETCH(QString, typed);
    QFETCH(int, codePage);
    QFETCH(QString, family);

    Window window;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    // A widget in a hidden window cannot take the focus, which is why the window is shown and
    // waited for first.
    SpinEdit(window)->setFocus();
    SpinEdit(window)->selectAll();
    QTest::keyClicks(SpinEdit(window), typed);
    // Return ends the edit. The text is compared afterwards as well as the value, since the box
    // must show the number in its plain form: 00852 becomes 852.
    QTest::keyClick(SpinEdit(window), Qt::Key_Return);
    QCOMPARE(window.doc().codePage(), codePage);
    QCOMPARE(SpinEdit(window)->text(), QString::number(codePage));
    QCOMPARE(ComboBox(window)->currentText(), family);
}

void CodePageControlsTest::documentCodePageShowsInControls()
{
    // A load or the converter's rules set the document's code page; the
    // controls follow without running the family list's handler.
    Window window;
    QSignalSpy comboChanges(ComboBox(window), &QComboBox::currentIndexChanged);
    // The change is made on the document and not through a control, so the window has to hear of
    // it from there.
    window.doc().setCodePage(949);
    QCOMPARE(SpinEdit(window)->value(), 949);
    QCOMPARE(ComboBox(window)->currentText(), QStringLiteral("Korean"));
    QCOMPARE(comboChanges.count(), 0);
    // A second window on the same document shows it from the start.
    TStringsForm second(window.doc(), std::make_unique<FakeDialogs>());
    // The second form was built after the change, so it must read the code page when it is set up
    // and cannot wait for a signal. It is declared after the window and so is destroyed before it.
    QCOMPARE(Control<QSpinBox>(second, "CodePageSpinEdit")->value(), 949);
    QCOMPARE(Control<QComboBox>(second, "CodePageComboBox")->currentText(), QStringLiteral("Korean"));
}

QTEST_MAIN(CodePageControlsTest)
#include "tst_code_page_controls.moc"
