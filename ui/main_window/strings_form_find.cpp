// The main window's Find and Replace and Go to.

#include "ui/main_window/strings_form.h"

#include "table/find_replace.h"
#include "ui/dialogs/find_replace_dialog.h"
#include "ui/dialogs/goto_form.h"
#include "ui/document/string_document.h"
#include "ui/grid/translation_status.h"
#include "ui/main_window/strings_form_ui.h"

#include <string>

namespace ghs {

void TStringsForm::ActionFindReplaceExecute()
{
    FindReplaceDialog* dialog = ui_->replaceDialog();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void TStringsForm::ReplaceDialogFind()
{
    FindReplaceDialog* dialog = ui_->replaceDialog();
    const FindReplaceDialog::Options options = dialog->options();
    const std::optional<int> found =
        FindNext(document_.table(), SelectedRow, dialog->findText().toStdString(),
                 options.testFlag(FindReplaceDialog::frDown), options.testFlag(FindReplaceDialog::frMatchCase),
                 ui_->Status->shown());
    if (!found) {
        //: %1 is the text searched for.
        dialogs().ShowMessage(dialog, dialog->windowTitle(), tr("Cannot find \"%1\"").arg(dialog->findText()));
        return;
    }
    JumpTo(*found - 1);
    SelectedRow = *found;
}

void TStringsForm::ReplaceDialogReplace()
{
    const FindReplaceDialog* dialog = ui_->replaceDialog();
    const FindReplaceDialog::Options options = dialog->options();
    const std::string find = dialog->findText().toStdString();
    const std::string replacement = dialog->replaceText().toStdString();
    const bool matchCase = options.testFlag(FindReplaceDialog::frMatchCase);
    if (options.testFlag(FindReplaceDialog::frReplace))
        replaceInCurrentRow(find, replacement, matchCase);
    else if (options.testFlag(FindReplaceDialog::frReplaceAll))
        replaceInAllRows(find, replacement, matchCase);
}

void TStringsForm::GoToItemClick()
{
    // The jump happens inside the dialog, on OK.
    ui_->GoToForm->exec();
}

}  // namespace ghs
