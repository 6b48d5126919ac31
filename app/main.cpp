#include "app/quit_when_ready.h"
#include "ui/app/application.h"
#include "ui/app/program_environment.h"
#include "ui/document/string_document.h"
#include "ui/main_window/strings_form.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Qt 6 always scales windows to the screen's pixel density; fractional
    // factors are passed through so 125 % and 150 % screens are not rounded.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    // QApplication has taken Qt's own options out of argv: the rest, as
    // the system gave it, is the editor's command line.
    ghs::KeepCommandLine(argc, argv);
    ghs::SetUpApplication();

    // The document first, then the window that shows it (with its About box
    // and Go-to dialog); the window goes first at the end.
    ghs::StringDocument document;
    // The source named on the command line is read while the window is made.
    ghs::ReadCommandLineSourceAhead(document);
    ghs::TStringsForm window(document);
    window.show();
    ghs::QuitWhenReadyIfAsked(window);
    return application.exec();
}
