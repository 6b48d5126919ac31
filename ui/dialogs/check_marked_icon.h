#pragma once

#include <QIcon>

namespace ghs {

// `picture` as the icon of a checkable menu item that shows its check mark.
// Qt's styles draw a menu item's picture where the check mark would go, so a
// checked item with a picture shows no mark at all; this icon's "on" state
// is the picture with a round check mark over its lower right corner, which
// the styles draw for a checked item.
QIcon CheckMarkedIcon(const QIcon& picture);

}  // namespace ghs
