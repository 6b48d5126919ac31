#include "ui/about_form.h"
#include "ui/goto_form.h"
#include "ui/icons.h"
#include "ui/strings_form.h"
#include "version.h"

#include <QApplication>
#include <QIcon>

#include <memory>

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

    // The main window first, then the two dialogs it owns; all three live
    // until the program ends.
    auto mainWindow = std::make_unique<ghs::TStringsForm>();
    ghs::StringsForm = mainWindow.get();
    ghs::AboutForm = new ghs::TAboutForm(ghs::StringsForm);
    ghs::GoToForm = new ghs::TGoToForm(ghs::StringsForm);
    ghs::GoToForm->setGrid({
        [] { return ghs::StringsForm->table().rowCount(); },
        [] { return ghs::StringsForm->currentRow(); },
        [](int stringNumber) { ghs::StringsForm->JumpTo(stringNumber); },
    });

    ghs::StringsForm->show();
    const int exitCode = application.exec();
    ghs::AboutForm = nullptr;
    ghs::GoToForm = nullptr;
    return exitCode;
}
