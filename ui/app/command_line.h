#pragma once

#include <QString>
#include <QStringList>

namespace ghs {

// The editor's command line, in the form of QCoreApplication::arguments()
// (the program first). The options "-l CODE", "-lang CODE", "--lang CODE"
// and "--lang=CODE" (letter case counts) name the interface language;
// "--source PATH" and "--source=PATH" the file to open as the source beside
// the translation; "--previous-source PATH" and "--previous-source=PATH" the
// source the translation was made against; every other argument may name a
// file.
struct CommandLine {
    // Whether any language option is given, and the code the first one
    // names (empty when it names none, as "--lang" at the end).
    bool hasLanguageOption = false;
    QString language;
    // The source file the last --source option names; empty for none.
    QString source;
    // The previous source the last --previous-source option names; empty for none.
    QString previousSource;
    // The arguments that may name files: all but the program itself, the
    // options and the value that follows one of them.
    QStringList files;
};

CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace ghs
