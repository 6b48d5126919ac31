#pragma once

#include <QLabel>

namespace ghs {

// A label with an object name (so tests and catalogues find it) and a font
// of a fixed pixel size, as the dialogs lay their texts out.
QLabel* MakeNamedLabel(QWidget* parent, const char* objectName, int pixelSize);

}  // namespace ghs
