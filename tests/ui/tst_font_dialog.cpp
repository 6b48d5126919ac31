/*
 * Checks the font chooser and the conversions behind it. One test clicks Apply in a live dialog
 * and reads the chosen font and colour from the signal it emits. The others turn stored settings
 * into a GridFont and back, where colours are plain integers and sizes are points, and pin down
 * what unusable stored values become.
 */
#include "ui/dialogs/font_dialog.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace ghs;

class FontDialogTest : public QObject {
    Q_OBJECT
private slots:
    void applyHandsOverTheChoiceAndStaysOpen()
    {
        ApplyFontDialog dialog;
        // A native dialog is not built from Qt widgets, so it would offer no buttons for the next
        // checks and the click below.
        QVERIFY(dialog.testOption(QFontDialog::DontUseNativeDialog));
        QVERIFY(dialog.ApplyButton);
        QVERIFY(dialog.ColourButton);
        QFont font(QStringLiteral("DejaVu Sans"), 14);
        font.setStrikeOut(true);
        font.setUnderline(true);
        dialog.setCurrentGridFont(GridFont{font, QColor(0, 128, 255)});
        dialog.show();
        // The spy must be connected before the click, as it records only signals emitted after its
        // creation.
        QSignalSpy applied(&dialog, &ApplyFontDialog::applyClicked);
        QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
        QCOMPARE(applied.count(), 1);
        const auto chosen = applied.at(0).at(0).value<GridFont>();
        QCOMPARE(chosen.font.pointSize(), 14);
        QVERIFY(chosen.font.strikeOut());
        QVERIFY(chosen.font.underline());
        QCOMPARE(chosen.colour, QColor(0, 128, 255));
        QVERIFY(dialog.isVisible());
        // Still the initial result: accepting would have set it to 1 and hidden the dialog.
        QCOMPARE(dialog.result(), 0);
    }

    void storedColours_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("storedAgain");
        QTest::newRow("black") << 0 << QColor(0, 0, 0) << 0;
        QTest::newRow("red") << 255 << QColor(255, 0, 0) << 255;
        QTest::newRow("green") << 65280 << QColor(0, 255, 0) << 65280;
        QTest::newRow("blue") << 16711680 << QColor(0, 0, 255) << 16711680;
        QTest::newRow("white") << 16777215 << QColor(255, 255, 255) << 16777215;
        // Red sits in the lowest byte: 0x123456 gives red 0x56, green 0x34 and blue 0x12.
        QTest::newRow("mixed") << 0x123456 << QColor(0x56, 0x34, 0x12) << 0x123456;
        // Values outside 0 to 0xFFFFFF read as black, so storing them again gives 0 and the
        // original number is lost.
        QTest::newRow("system colour") << int(0x80000008u) << QColor(0, 0, 0) << 0;
        QTest::newRow("negative") << -1 << QColor(0, 0, 0) << 0;
    }
    void storedColours()
    {
        QFETCH(int, stored);
        QFETCH(QColor, colour);
        QFETCH(int, storedAgain);
        QCOMPARE(ColourFromStored(stored), colour);
        QCOMPARE(StoredFromColour(ColourFromStored(stored)), storedAgain);
    }

    void settingsRoundTrip()
    {
        GridFontSettings stored;
        stored.name = "DejaVu Serif";
        stored.size = 12;
        stored.colour = 255;
        stored.italic = true;
        stored.strikeThrough = true;
        stored.underline = false;
        stored.bold = true;
        const GridFont font = GridFontFromSettings(stored);
        QCOMPARE(font.font.family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(font.font.pointSize(), 12);
        QVERIFY(font.font.italic() && font.font.strikeOut() && !font.font.underline() && font.font.bold());
        QCOMPARE(font.colour, QColor(Qt::red));
        QCOMPARE(SettingsFromGridFont(font), stored);
    }

    void defaultsAndBadSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("points");
        QTest::newRow("default") << 9 << 9;
        // Sizes of zero or less fall back to 9 points, the same as the default.
        QTest::newRow("zero") << 0 << 9;
        QTest::newRow("negative") << -4 << 9;
    }
    void defaultsAndBadSizes()
    {
        QFETCH(int, size);
        QFETCH(int, points);
        GridFontSettings stored;
        stored.size = size;
        const GridFont font = GridFontFromSettings(stored);
        QCOMPARE(font.font.family(), QStringLiteral("Segoe UI"));
        QCOMPARE(font.font.pointSize(), points);
        QCOMPARE(font.colour, QColor(Qt::black));
        QVERIFY(!font.font.italic() && !font.font.strikeOut() && !font.font.underline() && !font.font.bold());
    }

    void pixelSizedFontIsStoredInPoints()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        // After setPixelSize(), QFont::pointSize() returns -1, so a size copied straight from it
        // would fail here. The exact point value depends on the screen's resolution, hence only
        // its sign is checked.
        font.setPixelSize(20);
        const GridFontSettings stored = SettingsFromGridFont(GridFont{font, Qt::black});
        QVERIFY(stored.size > 0);
    }
};

QTEST_MAIN(FontDialogTest)
#include "tst_font_dialog.moc"
