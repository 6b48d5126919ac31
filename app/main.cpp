#include "ui/icons.h"
#include "ui/strings_form.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char* argv[])
{
    // Qt 6 always scales windows to the screen's pixel density; fractional
    // factors are passed through so 125 % and 150 % screens are not rounded.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Grimhollow String Editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Grimhollow String Editor"));
    QApplication::setWindowIcon(ghs::ApplicationIcon());
    // Desktops without a full icon theme still find the freedesktop names.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));

    auto mainWindow = std::make_unique<ghs::TStringsForm>();
    ghs::StringsForm = mainWindow.get();
    // The About box and the Go-to dialog are created here, after the main
    // window, once they exist.

    ghs::StringsForm->show();
    return application.exec();
}
