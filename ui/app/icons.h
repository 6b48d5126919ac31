#pragma once

#include <QIcon>
#include <QStyle>

namespace ghs {

// An icon from the desktop's icon theme, or the style's standard icon when
// the theme has none, so no button or menu item is ever blank.
QIcon ThemedIcon(const char* themeName, QStyle::StandardPixmap fallback);

// The program's icon: a page of text lines under a wax seal, at the usual
// icon sizes.
QIcon ApplicationIcon();

}  // namespace ghs
