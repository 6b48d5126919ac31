#include "ui/app/application.h"

#include "formats/save_signals.h"
#include "ui/app/icons.h"
#include "version.h"

#include <QApplication>
#include <QIcon>

namespace ghs {

void SetUpApplication()
{
    // A save cut short by a signal or by the file-size limit leaves the
    // file as it was and nothing beside it; past the limit, the editor
    // reports the failed save and keeps its edits.
    RemoveTemporaryFilesOnInterrupt();
    FailWritesPastTheFileSizeLimit();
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
