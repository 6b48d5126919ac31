#include "ui/main_window/file_reports.h"

#include "base/file_system.h"
#include "formats/file_commands.h"
#include "ui/document/core_messages.h"
#include "ui/document/path_names.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace ghs {

namespace {

QString Translated(const char* text)
{
    return QCoreApplication::translate("ghs::TStringsForm", text);
}

}  // namespace

QString ReadWarningsText(const std::vector<FileWarning>& warnings)
{
    //: Heads the list of a load's warnings; %1 is how many there are.
    QStringList lines{Translated(QT_TRANSLATE_NOOP("ghs::TStringsForm", "The file was read, with warnings (%1):"))
                          .arg(warnings.size())};
    const size_t shown = std::min(warnings.size(), static_cast<size_t>(kWarningsShown));
    for (size_t i = 0; i < shown; ++i)
        lines << TranslatedWarning(warnings[i]);
    if (warnings.size() > shown)
        //: Ends the list of a load's warnings; %1 is how many are left out.
        lines << Translated(QT_TRANSLATE_NOOP("ghs::TStringsForm", "... and %1 more.")).arg(warnings.size() - shown);
    return lines.join(QLatin1Char('\n'));
}

std::optional<QString> NotAFileProblem(const QString& path)
{
    const QString shown = ShownPath(path);
    const PathLook look = LookAtPath(PathBytes(path));
    if (look.kind == PathKind::Unknown)
        return QStringLiteral("%1: %2").arg(shown, QString::fromLocal8Bit(std::strerror(look.error)));
    if (look.kind == PathKind::Missing)
        //: %1 is a path given on the command line.
        return Translated(QT_TRANSLATE_NOOP("ghs::TStringsForm", "%1 does not exist.")).arg(shown);
    if (look.kind == PathKind::Folder)
        //: %1 is a path given on the command line.
        return Translated(QT_TRANSLATE_NOOP("ghs::TStringsForm", "%1 is a folder, not a file.")).arg(shown);
    return std::nullopt;
}

QString NothingReadProblem(const QString& path)
{
    const FileFormat* format = FindFileFormat(path.toStdString());
    if (format && format->open)
        //: %1 is a path given on the command line.
        return Translated(QT_TRANSLATE_NOOP("ghs::TStringsForm", "%1 holds no strings.")).arg(path);
    QStringList extensions;
    for (const std::string& extension : LoadableExtensions())
        extensions << QString::fromStdString(extension);
    //: %1 is a path given on the command line, %2 the extensions Open reads (".dat, .txt, .po, .pot").
    return Translated(QT_TRANSLATE_NOOP("ghs::TStringsForm", "%1 cannot be opened: the editor opens %2 files."))
        .arg(path, extensions.join(QStringLiteral(", ")));
}

}  // namespace ghs
