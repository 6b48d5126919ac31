// The grid's title row keeps its own 19-pixel font whatever font the grid's
// cells get: from the font chooser's Apply or OK, or from the settings file
// at start-up. Driven through the shown window; the title row is compared
// as the user sees it.

#include "shell_fixture.h"

#include <QHeaderView>
#include <QImage>
#include <QToolButton>

#include <functional>

using ghs::GridFont;
using ghs::TStringsForm;

namespace {

// Every style at once, so none of them can leak into the titles unseen.
GridFont StyledFont()
{
    QFont font(QStringLiteral("Segoe UI"), 20);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    font.setStrikeOut(true);
    return GridFont{font, Qt::red};
}

QImage TitleRow(const TStringsForm& form)
{
    return Grid(form)->horizontalHeader()->grab().toImage();
}

}  // namespace

class TitleRowFontTest : public QObject {
    Q_OBJECT

private slots:
    void titleRowKeepsItsFont_data();
    void titleRowKeepsItsFont();
};

void TitleRowFontTest::titleRowKeepsItsFont_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Apply, then Cancel") << "apply";
    QTest::newRow("OK") << "ok";
    QTest::newRow("settings file") << "settings";
    // A family that is installed, unlike "Segoe UI" on most systems.
    QTest::newRow("settings file, another family") << "settings, DejaVu Serif";
}

void TitleRowFontTest::titleRowKeepsItsFont()
{
    QFETCH(QString, how);
    ShellFixture shell;
    const QImage designed = [&] {
        TStringsForm& plain = shell.window();
        plain.show();
        if (!QTest::qWaitForWindowExposed(&plain))
            return QImage();
        return TitleRow(plain);
    }();
    QVERIFY(!designed.isNull());
    shell.restart();

    if (how == QLatin1String("settings"))
        shell.writeSettings("[GHStrings]\nFont=Segoe UI\nFontSize=20\nFontColour=255\nItalic=1\nStrikeThrough=1\n"
                            "Underline=1\nBold=1\n");
    if (how == QLatin1String("settings, DejaVu Serif"))
        shell.writeSettings("[GHStrings]\r\nFont=DejaVu Serif\r\nFontSize=16\r\nFontColour=8388608\r\nBold=1\r\n"
                            "Italic=1\r\nUnderline=1\r\nStrikeThrough=1\r\n");
    TStringsForm& window = shell.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!how.startsWith(QLatin1String("settings"))) {
        shell.dialogs->fontScript = [&](GridFont& font, const std::function<void()>& apply) {
            font = StyledFont();
            if (how == QLatin1String("apply")) {
                apply();
                return false;
            }
            return true;
        };
        QTest::mouseClick(Control<QToolButton>(window, "FontButton"), Qt::LeftButton);
    }

    // The cells took the font...
    QVERIFY(Grid(window)->font().bold());
    QVERIFY(Grid(window)->font().strikeOut());
    // ...and the titles did not.
    const QFont titles = Grid(window)->horizontalHeader()->font();
    QCOMPARE(titles.pixelSize(), 19);
    QVERIFY(!titles.bold());
    QVERIFY(!titles.italic());
    QVERIFY(!titles.underline());
    QVERIFY(!titles.strikeOut());
    QCOMPARE(TitleRow(window), designed);
}

QTEST_MAIN(TitleRowFontTest)
#include "tst_title_row_font.moc"
