/*
 * Wraps a picture in an icon engine that adds a check mark when the icon is drawn in its "on"
 * state. Every pixmap request ends in the engine's paint(), which draws the picture first and the
 * mark over it. Size questions go straight to the wrapped picture, since the mark lies inside the
 * picture's area and needs no extra room.
 */
#include "ui/dialogs/check_marked_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>

namespace ghs {

namespace {

// The mark covers this share of the picture's width and height.
constexpr qreal kMarkShare = 0.75;

void PaintCheckMark(QPainter& painter, const QRectF& picture)
{
    // In a 16 by 16 picture at the origin the mark is 12 wide and its square starts at (4, 4),
    // touching the lower right corner.
    const qreal size = std::min(picture.width(), picture.height()) * kMarkShare;
    const QRectF disc(picture.right() - size, picture.bottom() - size, size, size);
    const QPalette palette = QGuiApplication::palette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The menu's text colour with a ring of its background stands out from
    // any picture, on light and dark themes alike.
    painter.setPen(QPen(palette.color(QPalette::Base), std::max<qreal>(1.0, size / 10)));
    painter.setBrush(palette.color(QPalette::Text));
    // The pen is centred on the outline, so the half-pixel inset keeps most of the ring inside the
    // picture.
    painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    QPainterPath tick;
    tick.moveTo(disc.left() + size * 0.25, disc.top() + size * 0.52);
    tick.lineTo(disc.left() + size * 0.43, disc.top() + size * 0.70);
    tick.lineTo(disc.left() + size * 0.76, disc.top() + size * 0.32);
    painter.setPen(QPen(palette.color(QPalette::Base), std::max<qreal>(1.5, size / 6), Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    painter.restore();
}

class CheckMarkedIconEngine final : public QIconEngine {
public:
    explicit CheckMarkedIconEngine(QIcon picture) : picture_(std::move(picture)) {}

    QIconEngine* clone() const override { return new CheckMarkedIconEngine(picture_); }
    QString key() const override { return QStringLiteral("ghs.CheckMarkedIcon"); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The picture is asked for its "off" form even when this icon is on: the mark alone shows
        // the state.
        picture_.paint(painter, rect, Qt::AlignCenter, mode, QIcon::Off);
        if (state == QIcon::On)
            PaintCheckMark(*painter, rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // A size of 16 at scale 2 gives 32 by 32 pixels. The ratio is set only after painting, so
        // paint() works in whole device pixels.
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is changed and returned.
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(), pixmap.size()), mode, state);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        return picture_.actualSize(size, mode, QIcon::Off);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State) override
    {
        return picture_.availableSizes(mode, QIcon::Off);
    }

private:
    QIcon picture_;
};

}  // namespace

QIcon CheckMarkedIcon(const QIcon& picture)
{
    // QIcon takes ownership of the engine.
    return QIcon(new CheckMarkedIconEngine(picture));
}

}  // namespace ghs
