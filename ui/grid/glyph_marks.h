#pragma once

#include <QList>
#include <QVariant>

namespace ghs {

class TranslationStatus;

// How the grid marks a string by the worst of its problems (the translation
// checks): an error and a warning each with its own translucent colour under
// the text, which reads on a light and on a dark background alike, and its
// own sign before it, and a tooltip that lists every problem. The value of `role` for the text cell
// of table row `tableRow`; nothing for a faithful string or another role.
QVariant GlyphMark(const TranslationStatus& status, int tableRow, int role);

// The roles GlyphMark answers, for a view to repaint when the marks change.
QList<int> GlyphMarkRoles();
bool IsGlyphMarkRole(int role);

}  // namespace ghs
