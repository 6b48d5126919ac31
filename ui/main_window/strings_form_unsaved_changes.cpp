// The main window's guard of unsaved changes: before a command drops the
// table (close, New, Open, Reload, Import, a drop), the user is asked to
// save it. The rest of TStringsForm is in strings_form.cpp.

#include "ui/main_window/strings_form_unsaved_changes.h"

#include "ui/document/string_document.h"
#include "ui/main_window/strings_form.h"

#include <QFileInfo>

namespace ghs {

QString SaveChangesQuestion(const QString& fileName)
{
    const QString name = fileName.isEmpty()
                             //: How the question before losing changes names a table that has no file.
                             ? TStringsForm::tr("Untitled")
                             : QFileInfo(fileName).fileName();
    //: %1 is the file's name, without its folder, or "Untitled".
    return TStringsForm::tr("Save changes to %1?").arg(name);
}

bool TStringsForm::maybeSave()
{
    if (!document_.isModified())
        return true;
    switch (dialogs().AskSaveChanges(this, SaveChangesQuestion(document_.fileName()))) {
    case Dialogs::SaveChanges::Save:
        // Save As cancelled, a template export (which leaves no file that
        // holds the table) or a save refused: the changes are still unsaved
        // and the command does not go on. A failing save throws, which ends
        // the command with its error.
        ActionSaveExecute();
        return !document_.isModified();
    case Dialogs::SaveChanges::Discard:
        return true;
    case Dialogs::SaveChanges::Cancel:
        break;
    }
    return false;
}

}  // namespace ghs
