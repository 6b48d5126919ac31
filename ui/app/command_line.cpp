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

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine parsed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == kSourceOption) {
            parsed.source = i + 1 < arguments.size() ? arguments[i + 1] : QString();
            ++i;
            continue;
        }
        if (argument.startsWith(kJoinedSourceOption)) {
            parsed.source = argument.mid(kJoinedSourceOption.size());
            continue;
        }
        if (argument == kPreviousOption) {
            parsed.previousSource = i + 1 < arguments.size() ? arguments[i + 1] : QString();
            ++i;
            continue;
        }
        if (argument.startsWith(kJoinedPreviousOption)) {
            parsed.previousSource = argument.mid(kJoinedPreviousOption.size());
            continue;
        }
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
