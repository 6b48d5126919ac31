// The main window's Find and Replace and Go to.

#include "ui/main_window/strings_form.h"

#include "formats/settings_file.h"
#include "table/find_replace.h"
#include "ui/app/window_settings.h"
#include "ui/document/source_table.h"
#include "ui/document/string_table_model.h"
#include "ui/dialogs/find_replace_dialog.h"
#include "ui/dialogs/goto_form.h"
#include "ui/document/string_document.h"
#include "ui/grid/translation_status.h"
#include "ui/main_window/strings_form_ui.h"

#include <QStatusBar>

#include <array>
#include <string>

namespace ghs {

// Runs searching and replacing from one dialog that is shown without blocking the window. A find
// reads the dialog's text and options afresh, looks through the strings, the source or both from
// the selected row, and goes round once from the other end if nothing turns up. The hit is kept in
// selectedRow_, where the next find starts. Row numbers here are table rows, one higher than the
// numbers JumpTo takes.
void TStringsForm::ActionFindReplaceExecute()
{
    FindReplaceDialog* dialog = ui_->replaceDialog();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

namespace {

// Indexed by the value of FindReplaceDialog::SearchIn, so the order has to follow that enum. The
// words are also what the settings hold: after renaming one, a choice stored earlier matches
// nothing.
constexpr std::array<const char*, 3> kSearchInNames = {"Text", "Source", "Both"};

}  // namespace

void TStringsForm::restoreSearchIn(FindReplaceDialog& dialog) const
{
    const std::string stored = ProgramSettings().readString(kFindInKey, kSearchInNames[0]);
    // A stored word that matches no name leaves the dialog's choice as it was.
    for (size_t i = 0; i < kSearchInNames.size(); ++i)
        if (stored == kSearchInNames[i])
            dialog.setSearchIn(static_cast<FindReplaceDialog::SearchIn>(i));
}

void TStringsForm::rememberSearchIn()
{
    const auto index = static_cast<size_t>(ui_->replaceDialog()->searchIn());
    SettingsFile settings = ProgramSettings();
    settings.writeString(kFindInKey, kSearchInNames[index]);
}

// Searches each chosen table separately and returns the hit met first in the search direction, or
// nothing. With only the source chosen and none open, the result is empty.
std::optional<int> TStringsForm::findFrom(int row) const
{
    const FindReplaceDialog* dialog = ui_->replaceDialog();
    const FindReplaceDialog::Options options = dialog->options();
    const std::string text = dialog->findText().toStdString();
    const bool down = options.testFlag(FindReplaceDialog::frDown);
    const bool matchCase = options.testFlag(FindReplaceDialog::frMatchCase);
    const FindReplaceDialog::SearchIn searchIn = dialog->searchIn();
    std::optional<int> found;
    if (searchIn != FindReplaceDialog::SearchIn::Source)
        found = FindNext(document_.table(), row, text, down, matchCase, ui_->Status->shown());
    // The source pairs with the strings by number, so its rows are the
    // grid's rows too.
    if (searchIn != FindReplaceDialog::SearchIn::Text && document_.source().isOpen()) {
        const std::optional<int> inSource = FindNext(document_.source().strings(), row, text, down, matchCase, ui_->Status->shown());
        // With hits in row 12 of the strings and row 9 of the source, a search down takes 9 and a
        // search up takes 12. On a tie the strings' hit stays.
        if (inSource && (!found || (down ? *inSource < *found : *inSource > *found)))
            found = inSource;
    }
    return found;
}

void TStringsForm::ReplaceDialogFind()
{
    FindReplaceDialog* dialog = ui_->replaceDialog();
    std::optional<int> found = findFrom(selectedRow_);
    if (!found) {
        // Round from the other end: what lies past the row it started from
        // was searched already.
        const bool down = dialog->options().testFlag(FindReplaceDialog::frDown);
        // Starts one row outside the strings, so the end row is still ahead: with 5 strings, 0
        // going down and 6 going up.
        found = findFrom(down ? 0 : document_.model()->rowCount() + 1);
        if (found)
            statusBar()->showMessage(down ? tr("Find went round to the first string.")
                                          : tr("Find went round to the last string."));
    }
    if (!found) {
        //: %1 is the text searched for.
        dialogs().ShowMessage(dialog, dialog->windowTitle(), tr("Cannot find \"%1\"").arg(dialog->findText()));
        return;
    }
    JumpTo(*found - 1);
    // Set after the jump, so the next find starts from this hit whatever row the jump selected.
    selectedRow_ = *found;
}

void TStringsForm::ReplaceDialogReplace()
{
    FindReplaceDialog* dialog = ui_->replaceDialog();
    const FindReplaceDialog::Options options = dialog->options();
    const std::string find = dialog->findText().toStdString();
    const std::string replacement = dialog->replaceText().toStdString();
    const bool matchCase = options.testFlag(FindReplaceDialog::frMatchCase);
    // A single replace wins if both flags are set; with neither, nothing happens.
    if (options.testFlag(FindReplaceDialog::frReplace)) {
        replaceInCurrentRow(find, replacement, matchCase);
    } else if (options.testFlag(FindReplaceDialog::frReplaceAll)) {
        const int changed = replaceInAllRows(find, replacement, matchCase);
        //: Said after Replace all.
        dialogs().ShowMessage(dialog, dialog->windowTitle(), tr("Replaced in %n strings.", nullptr, changed));
    }
}

void TStringsForm::GoToItemClick()
{
    // The jump happens inside the dialog, on OK.
    ui_->GoToForm->exec();
}

}  // namespace ghs
