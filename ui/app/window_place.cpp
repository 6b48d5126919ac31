#include "ui/app/window_place.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace ghs {

QRect PlaceWithin(const QRect& designed, const QRect& available, const QMargins& frame)
{
    const QRect room = available.marginsRemoved(frame);
    if (room.isEmpty())
        return designed;
    const QSize size = designed.size().boundedTo(room.size());
    const int x = std::clamp(designed.x(), room.left(), room.left() + room.width() - size.width());
    const int y = std::clamp(designed.y(), room.top(), room.top() + room.height() - size.height());
    return QRect(QPoint(x, y), size);
}

QRect PlaceOnScreen(const QRect& designed)
{
    const QScreen* screen = QGuiApplication::screenAt(designed.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return designed;
    // The frame is known only once the window is on the screen; the
    // style's title bar height and a few pixels of border stand for it.
    const int border = 4;
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return PlaceWithin(designed, screen->availableGeometry(), QMargins(border, titleBar + border, border, border));
}

}  // namespace ghs
