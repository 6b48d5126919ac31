/*
 * Supplies the window's icons: themed ones with a fallback from the widget style, and the
 * application's own, painted in code at several sizes.
 */
#include "ui/icons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ghs {

// The fallback comes from the application's style, so a `QApplication` must exist by then.
QIcon ThemedIcon(const char* themeName, QStyle::StandardPixmap fallback)
{
    const QString name = QString::fromLatin1(themeName);
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return QApplication::style()->standardIcon(fallback);
}

namespace {

QPixmap DrawApplicationIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // All shapes below are given on a 64 by 64 grid; at size 16 the scale is 0.25, so the 60-unit
    // tile comes out 15 pixels wide.
    painter.scale(size / 64.0, size / 64.0);

    // Dark rounded tile.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3a, 0x2f, 0x4b));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

    // Parchment page.
    painter.setBrush(QColor(0xf1, 0xe4, 0xc3));
    painter.drawRoundedRect(QRectF(13, 9, 38, 46), 3, 3);

    // Lines of text.
    painter.setPen(QPen(QColor(0x5a, 0x46, 0x32), 3, Qt::SolidLine, Qt::RoundCap));
    const qreal lineEnds[] = {44, 40, 44, 34};
    // The lines lie 8 units apart, at heights 18, 26, 34 and 42.
    for (int i = 0; i < 4; ++i)
        painter.drawLine(QPointF(19, 18 + 8 * i), QPointF(lineEnds[i], 18 + 8 * i));

    // Wax seal.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xa8, 0x1e, 0x2a));
    // Painted last, as it overlaps the page's right edge: it spans 36 to 54, and the page ends at
    // 51.
    painter.drawEllipse(QPointF(45, 47), 9, 9);
    painter.setBrush(QColor(0xd0, 0x4a, 0x52));
    painter.drawEllipse(QPointF(45, 47), 4, 4);
    return pixmap;
}

}  // namespace

QIcon ApplicationIcon()
{
    QIcon icon;
    // Each size is painted afresh rather than scaled from one picture, so its edges are smoothed
    // for its own pixels.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(DrawApplicationIcon(size));
    return icon;
}

}  // namespace ghs
