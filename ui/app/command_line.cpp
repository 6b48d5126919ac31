#include "ui/app/command_line.h"

namespace ghs {

namespace {

const QLatin1String kJoinedOption("--lang=");
const QLatin1String kSourceOption("--source");
const QLatin1String kJoinedSourceOption("--source=");
const QLatin1String kPreviousOption("--previous-source");
const QLatin1String kJoinedPreviousOption("--previous-source=");

bool TakesNextArgument(const QString& argument)
{
    return argument == QLatin1String("-l") || argument == QLatin1String("-lang") ||
           argument == QLatin1String("--lang");
}

// Takes a file option given as "OPTION FILE" or "OPTION=FILE" at
// arguments[i] into `file` (empty when FILE is missing), stepping `i` over
// a FILE taken from the next argument; false when arguments[i] is not it.
bool TakeFileOption(const QStringList& arguments, qsizetype& i, QLatin1String option, QLatin1String joined,
                    QString& file)
{
    const QString& argument = arguments[i];
    if (argument == option) {
        file = i + 1 < arguments.size() ? arguments[i + 1] : QString();
        ++i;
        return true;
    }
    if (argument.startsWith(joined)) {
        file = argument.mid(joined.size());
        return true;
    }
    return false;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine parsed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (TakeFileOption(arguments, i, kSourceOption, kJoinedSourceOption, parsed.source) ||
            TakeFileOption(arguments, i, kPreviousOption, kJoinedPreviousOption, parsed.previousSource))
            continue;
        const QString& argument = arguments[i];
        QString code;
        if (TakesNextArgument(argument)) {
            code = i + 1 < arguments.size() ? arguments[i + 1] : QString();
            ++i;
        } else if (argument.startsWith(kJoinedOption)) {
            code = argument.mid(kJoinedOption.size());
        } else {
            parsed.files << argument;
            continue;
        }
        if (!parsed.hasLanguageOption)
            parsed.language = code;
        parsed.hasLanguageOption = true;
    }
    return parsed;
}

}  // namespace ghs
