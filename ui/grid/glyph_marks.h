#pragma once

#include <QList>
#include <QVariant>

namespace ghs {

class TranslationStatus;

// How the grid marks a string that the current code page would not write
// faithfully: a translucent orange-red under the text, which reads on a
// light and on a dark background alike, a warning sign before it for those
// who do not tell the colour, and a tooltip that names each character and
// what a save and a read make of it. The value of `role` for the text cell
// of table row `tableRow`; nothing for a faithful string or another role.
QVariant GlyphMark(const TranslationStatus& status, int tableRow, int role);

// The roles GlyphMark answers, for a view to repaint when the marks change.
QList<int> GlyphMarkRoles();
bool IsGlyphMarkRole(int role);

}  // namespace ghs
