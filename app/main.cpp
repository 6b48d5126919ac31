#include "ui/icons.h"
#include "ui/string_document.h"
#include "ui/strings_form.h"
#include "version.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    // Qt 6 always scales windows to the screen's pixel density; fractional
    // factors are passed through so 125 % and 150 % screens are not rounded.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    // The application name names the per-user configuration folder; the
    // display name is what the user reads. The desktop file name lets the
    // desktop match the window to its menu entry and icon.
    QApplication::setApplicationName(QStringLiteral(GHS_APPLICATION_NAME));
    QApplication::setApplicationDisplayName(QStringLiteral("Grimhollow String Editor"));
    QGuiApplication::setDesktopFileName(QStringLiteral(GHS_APP_ID));
    QApplication::setWindowIcon(ghs::ApplicationIcon());
    // Desktops without a full icon theme still find the freedesktop names.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));

    // The document first, then the window that shows it (with its About box
    // and Go-to dialog); the window goes first at the end.
    ghs::StringDocument document;
    ghs::TStringsForm window(document);
    window.show();
    return application.exec();
}
