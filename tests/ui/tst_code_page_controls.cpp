// The code page controls of the toolbar: the number box and the family
// list show the document's code page and set it.

#include "window_fixture.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>

using ghs::TStringsForm;

class CodePageControlsTest : public QObject {
    Q_OBJECT

private slots:
    void codePageSpinEditSelectsFamily_data();
    void codePageSpinEditSelectsFamily();
    void codePageComboSetsValue_data();
    void codePageComboSetsValue();
    void codePageSpinEditRange();
};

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
    Control<QSpinBox>(*window.form, "CodePageSpinEdit")->setValue(1234);
    QSignalSpy comboChanges(Control<QComboBox>(*window.form, "CodePageComboBox"), &QComboBox::currentIndexChanged);
    Control<QSpinBox>(*window.form, "CodePageSpinEdit")->setValue(value);
    QCOMPARE(Control<QComboBox>(*window.form, "CodePageComboBox")->currentText(), family);
    QCOMPARE(window.doc().codePage(), value);
    // Setting the family from here runs none of the combo box's handlers.
    QCOMPARE(comboChanges.count(), 0);

    // Typed by the user, digit by digit.
    Control<QSpinBox>(*window.form, "CodePageSpinEdit")->setValue(850);
    Control<QSpinBox>(*window.form, "CodePageSpinEdit")->selectAll();
    QTest::keyClicks(Control<QSpinBox>(*window.form, "CodePageSpinEdit"), QString::number(value));
    QCOMPARE(window.doc().codePage(), value);
    QCOMPARE(Control<QComboBox>(*window.form, "CodePageComboBox")->currentText(), family);
}

void CodePageControlsTest::codePageComboSetsValue_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("after");

    QTest::newRow("Japanese") << 850 << 1 << 932;
    QTest::newRow("Russian") << 850 << 6 << -1;
    QTest::newRow("Korean from Other") << 1250 << 5 << 949;
    QTest::newRow("Other keeps 852") << 852 << 7 << 852;
    QTest::newRow("Other keeps 1250") << 1250 << 7 << 1250;
}

void CodePageControlsTest::codePageComboSetsValue()
{
    QFETCH(int, before);
    QFETCH(int, item);
    QFETCH(int, after);

    Window window;
    Control<QSpinBox>(*window.form, "CodePageSpinEdit")->setValue(before);
    QSignalSpy valueChanges(Control<QSpinBox>(*window.form, "CodePageSpinEdit"), &QSpinBox::valueChanged);
    Control<QComboBox>(*window.form, "CodePageComboBox")->setCurrentIndex(item);
    emit Control<QComboBox>(*window.form, "CodePageComboBox")->activated(item);
    QCOMPARE(window.doc().codePage(), after);
    QCOMPARE(Control<QComboBox>(*window.form, "CodePageComboBox")->currentIndex(), item);
    QCOMPARE(valueChanges.count(), before == after ? 0 : 1);
}

void CodePageControlsTest::codePageSpinEditRange()
{
    Window window;
    QCOMPARE(Control<QSpinBox>(*window.form, "CodePageSpinEdit")->minimum(), -1);
    QCOMPARE(Control<QSpinBox>(*window.form, "CodePageSpinEdit")->maximum(), 65535);
    Control<QSpinBox>(*window.form, "CodePageSpinEdit")->setValue(-7);
    QCOMPARE(window.doc().codePage(), -1);
    QCOMPARE(Control<QComboBox>(*window.form, "CodePageComboBox")->currentText(), QStringLiteral("Russian"));
    Control<QSpinBox>(*window.form, "CodePageSpinEdit")->setValue(70000);
    QCOMPARE(window.doc().codePage(), 65535);
    QCOMPARE(Control<QComboBox>(*window.form, "CodePageComboBox")->currentText(), QStringLiteral("Other"));
}

QTEST_MAIN(CodePageControlsTest)
#include "tst_code_page_controls.moc"
