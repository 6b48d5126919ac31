/*
 * Builds a dialog label in one call, changing only the pixel size of its default font.
 */
#include "ui/dialogs/named_label.h"

namespace ghs {

QLabel* MakeNamedLabel(QWidget* parent, const char* objectName, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

}  // namespace ghs
