#pragma once

#include <QMargins>
#include <QRect>

namespace ghs {

// Where a window designed at `designed` (its client area, in the screen's
// logical pixels) goes on a screen whose free area is `available`, with
// `frame` around it for the title bar and borders: the designed place and
// size where the framed window fits; else the designed size where that
// fits, moved inside; else shrunk to the free area.
QRect PlaceWithin(const QRect& designed, const QRect& available, const QMargins& frame);

// The same on the screen that holds the designed place (or the primary
// one), with room for a typical title bar and border.
QRect PlaceOnScreen(const QRect& designed);

}  // namespace ghs
