#include "ui/app/application.h"

#include "ui/app/icons.h"
#include "version.h"

#include <QApplication>
#include <QIcon>

namespace ghs {

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral(GHS_APPLICATION_NAME));
    QGuiApplication::setDesktopFileName(QStringLiteral(GHS_APP_ID));
    QApplication::setWindowIcon(ApplicationIcon());
    // Desktops without a full icon theme still find the freedesktop names.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

QString ApplicationTitle()
{
    //: The program's name, as its desktop menu entry shows it.
    return QCoreApplication::translate("ghs::TStringsForm", "Grimhollow String Editor");
}

}  // namespace ghs
