#include "ui/main_window/strings_form_save_checks.h"

#include "formats/file_commands.h"
#include "ui/document/busy_work.h"
#include "ui/document/core_messages.h"
#include "ui/document/string_document.h"
#include "ui/grid/translation_status.h"
#include "ui/main_window/strings_form.h"

namespace ghs {

UnfaithfulStrings UnfaithfulStringsOfSave(const StringDocument& document, const QString& fileName)
{
    UnfaithfulStrings found;
    if (!WritesGameStrings(fileName.toStdString()))
        return found;
    const StringTable& table = document.table();
    const int codePage = document.codePage();
    RunBusy([&] { found = FindUnfaithfulStrings(table, codePage); });
    return found;
}

namespace {

// The converter's line (UnfaithfulStringsMessage), in the interface language.
QString UnfaithfulStringsLine(const QString& fileName, const UnfaithfulStrings& found)
{
    const QString codePage = CodePageCaption(found.codePage);
    QString line;
    if (found.first.empty())
        //: %1 is the file, %2 the code page, %3 how many strings.
        line = TStringsForm::tr("%1: code page %2 cannot write %3 strings faithfully")
                   .arg(fileName, codePage)
                   .arg(found.count);
    else if (found.count == 1)
        //: %1 is the file, %2 the code page, %3 the string's number.
        line = TStringsForm::tr("%1: code page %2 cannot write 1 string faithfully: string %3")
                   .arg(fileName, codePage)
                   .arg(found.first.front().stringNumber);
    else
        //: %1 is the file, %2 the code page, %3 how many strings, %4 the first one's number.
        line = TStringsForm::tr("%1: code page %2 cannot write %3 strings faithfully; the first is string %4")
                   .arg(fileName, codePage)
                   .arg(found.count)
                   .arg(found.first.front().stringNumber);
    if (!found.first.empty() && !found.first.front().characters.empty())
        line += QStringLiteral(": ") + TranslatedMessage(ShownCharacters(found.first.front().characters));
    return line;
}

}  // namespace

QString UnfaithfulSaveWarning(const QString& fileName, const UnfaithfulStrings& found)
{
    return UnfaithfulStringsLine(fileName, found) + QStringLiteral("\n\n") +
           //: Follows the line that names the strings a save would not write faithfully.
           TStringsForm::tr("These characters would not come back when the file is read again.");
}

bool TStringsForm::confirmFaithfulSave(const QString& fileName)
{
    const UnfaithfulStrings found = UnfaithfulStringsOfSave(document_, fileName);
    return found.empty() || dialogs().ConfirmUnfaithfulSave(this, UnfaithfulSaveWarning(fileName, found));
}

}  // namespace ghs
