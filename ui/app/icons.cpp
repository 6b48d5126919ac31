#include "ui/app/icons.h"

#include <QApplication>

namespace ghs {

QIcon ThemedIcon(const char* themeName, QStyle::StandardPixmap fallback)
{
    const QString name = QString::fromLatin1(themeName);
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return QApplication::style()->standardIcon(fallback);
}

QIcon ApplicationIcon()
{
    // Drawn from the program's SVG when it is built, at the sizes of the
    // desktop's icon theme, and kept in the program's resources.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace ghs
