/*
 * Finds, before a save, the strings that the chosen file could not hold faithfully, and puts the
 * decision to the user when there are some.
 */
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
    // The work writes into a local by reference, so it has to be finished by the time RunBusy
    // returns and the result is read.
    RunBusy([&] { found = FindUnfaithfulStrings(table, codePage); });
    return found;
}

QString UnfaithfulSaveWarning(const QString& fileName, const UnfaithfulStrings& found)
{
    return TranslatedMessage(UnfaithfulStringsMessage(fileName.toStdString(), found)) + QStringLiteral("\n\n") +
           //: Follows the line that names the strings a save would not write faithfully.
           TStringsForm::tr("These characters would not come back when the file is read again.");
}

bool TStringsForm::confirmFaithfulSave(const QString& fileName)
{
    const UnfaithfulStrings found = UnfaithfulStringsOfSave(document_, fileName);
    // An empty result short-circuits to true, so a faithful save goes on without a question;
    // otherwise the user's answer decides.
    return found.empty() || dialogs().ConfirmUnfaithfulSave(this, UnfaithfulSaveWarning(fileName, found));
}

}  // namespace ghs
