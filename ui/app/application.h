#pragma once

#include <QString>

namespace ghs {

// What the program sets up on its QApplication before any window: its
// name (which names the per-user configuration folder), the desktop file
// that matches its windows to the menu entry and icon, the window icon and
// the icon theme to fall back on.
//
// No application display name is set: Qt's desktop platforms append one,
// when set, to every window title that does not end with it ("Go to string
// — ..."), and would show the translated main window under two titles.
// Each window carries exactly its own title instead.
void SetUpApplication();

// The program's title in the interface language: the main window's title,
// the About box's title line and the title of the boxes that speak for the
// program as a whole (the error box, the questions before a save).
QString ApplicationTitle();

}  // namespace ghs
