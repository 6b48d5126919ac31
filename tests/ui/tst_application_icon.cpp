// The window's icon comes from the program's resources, drawn from the same
// SVG as the icons installed for the desktop.

#include "ui/app/icons.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {

// Points of the 64-unit design and the colour each lies in.
struct DesignPoint {
    double x, y;
    QRgb colour;
};

constexpr DesignPoint kDesign[] = {
    {32, 4, qRgb(0x3a, 0x2f, 0x4b)},   // the tile
    {16, 12, qRgb(0xf1, 0xe4, 0xc3)},  // the page
    {30, 18, qRgb(0x5a, 0x46, 0x32)},  // the first line of text
    {45, 47, qRgb(0xd0, 0x4a, 0x52)},  // the seal's centre
    {45, 54, qRgb(0xa8, 0x1e, 0x2a)},  // the seal's rim
};

bool Near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 && qAbs(qBlue(a) - qBlue(b)) <= 8;
}

}  // namespace

class ApplicationIconTest : public QObject {
    Q_OBJECT

private slots:
    void everyThemeSizeIsTheDesign_data();
    void everyThemeSizeIsTheDesign();
};

void ApplicationIconTest::everyThemeSizeIsTheDesign_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d px", size) << size;
}

void ApplicationIconTest::everyThemeSizeIsTheDesign()
{
    QFETCH(int, size);
    const QIcon icon = ghs::ApplicationIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);  // the tile's corners are round
    // Small sizes blur the thin parts; the points are checked where a
    // design unit spans a pixel or more.
    if (size < 64)
        return;
    for (const DesignPoint& point : kDesign) {
        const QRgb pixel = image.pixel(int(point.x * size / 64), int(point.y * size / 64));
        QVERIFY2(Near(pixel, point.colour), qPrintable(QStringLiteral("(%1, %2) is #%3")
                                                           .arg(point.x)
                                                           .arg(point.y)
                                                           .arg(pixel & 0xffffff, 6, 16, QLatin1Char('0'))));
    }
}

QTEST_MAIN(ApplicationIconTest)
#include "tst_application_icon.moc"
