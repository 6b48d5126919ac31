// The largest table the window takes draws at every font: the grid's pixel
// positions are ints, so the window holds at most kMaxGridStrings strings and
// no row is taller than kMaxRowHeight. A larger file is refused with the
// limit named; the table in work stays.

#include "shell_fixture.h"

#include "ui/document/grid_limits.h"

#include <QHeaderView>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

using ghs::GridFont;
using ghs::kMaxGridStrings;
using ghs::StringTableModel;
using ghs::TStringsForm;

namespace {

void SetStringCount(ghs::StringDocument& document, int strings)
{
    ghs::StringTable table;
    table.setRowCount(strings + 1);
    document.reset(std::move(table));
}

// Pixels of the viewport that are not its background: zero for a grid that
// draws nothing.
int DrawnPixels(const TStringsForm& form)
{
    const QImage shown = Grid(form)->viewport()->grab().toImage();
    const QRgb background = Grid(form)->viewport()->palette().color(QPalette::Base).rgb();
    int drawn = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            drawn += shown.pixel(x, y) != background;
    return drawn;
}

}  // namespace

class GridLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void largestTableDrawsAtAnyFont();
    void largerFileIsRefused();
    void insertStopsAtTheLimit();
};

void GridLimitsTest::largestTableDrawsAtAnyFont()
{
    // In a folder of its own: the font chooser's OK writes the settings.
    ShellFixture shell;
    TStringsForm& window = shell.window();
    SetStringCount(window.document(), kMaxGridStrings);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A 300-pixel font: rows that tall would take the grid past INT_MAX.
    shell.dialogs->fontScript = [](GridFont& font, const std::function<void()>&) {
        font.font.setPixelSize(300);
        return true;
    };
    QTest::mouseClick(Control<QToolButton>(window, "FontButton"), Qt::LeftButton);
    QCOMPARE(Grid(window)->font().pixelSize(), 300);

    Grid(window)->setFocus();
    QTest::keyClick(Grid(window), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(window.currentRow(), kMaxGridStrings);
    const QHeaderView* rows = Grid(window)->verticalHeader();
    QVERIFY(rows->length() > 0);
    QCOMPARE(rows->length(), kMaxGridStrings * rows->defaultSectionSize());
    const QRect last =
        Grid(window)->visualRect(GridCell(window, kMaxGridStrings - 1, kNumberColumn));
    QVERIFY2(Grid(window)->viewport()->rect().intersects(last),
             qPrintable(QStringLiteral("%1,%2").arg(last.top()).arg(last.height())));
    QVERIFY(DrawnPixels(window) > 0);
}

void GridLimitsTest::largerFileIsRefused()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text_eng.dat"));
    QByteArray strings;
    strings.reserve(2 * (kMaxGridStrings + 1));
    for (int i = 0; i <= kMaxGridStrings; ++i)
        strings.append("a\0", 2);
    WriteFile(path, strings);
    strings.clear();

    Window window;
    FillStrings(window.doc(), 3);
    window.dialogs->open.answers << path;
    Trigger(*window.form, "ActionOpen");
    QCOMPARE(window.dialogs->errors,
             QStringList{path + QStringLiteral(" holds 10,000,001 strings; the editor shows at most 10,000,000. "
                                               "The converter ghstrings-cli reads files of any size.")});
    QCOMPARE(Texts(window.doc()), Strings({0, 1, 2}));
    QCOMPARE(window.doc().fileName(), QString());

    // As a source its rows would pass the limit as much.
    window.dialogs->open.answers << path;
    Trigger(*window.form, "ActionOpenSource");
    QCOMPARE(window.dialogs->errors.size(), 2);
    QCOMPARE(window.dialogs->errors[1], window.dialogs->errors[0]);
    QVERIFY(!window.doc().source().isOpen());
    QCOMPARE(window.model()->rowCount(), 3);
}

void GridLimitsTest::insertStopsAtTheLimit()
{
    Window window;
    SetStringCount(window.doc(), kMaxGridStrings);
    Trigger(*window.form, "ActionInsert");
    QCOMPARE(window.dialogs->errors,
             QStringList{QStringLiteral("The table cannot grow beyond 10,000,000 strings, the most the editor shows.")});
    QCOMPARE(window.model()->rowCount(), kMaxGridStrings);
    SetCurrentRow(*window.form, 1);
    Trigger(*window.form, "ActionDelete");
    Trigger(*window.form, "ActionInsert");
    QCOMPARE(window.model()->rowCount(), kMaxGridStrings);
    QCOMPARE(window.dialogs->errors.size(), 1);
}

QTEST_MAIN(GridLimitsTest)
#include "tst_grid_limits.moc"
