#include "ui/app/application.h"
#include "ui/document/string_document.h"
#include "ui/main_window/strings_form.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Qt 6 always scales windows to the screen's pixel density; fractional
    // factors are passed through so 125 % and 150 % screens are not rounded.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    ghs::SetUpApplication();

    // The document first, then the window that shows it (with its About box
    // and Go-to dialog); the window goes first at the end.
    ghs::StringDocument document;
    ghs::TStringsForm window(document);
    window.show();
    return application.exec();
}
