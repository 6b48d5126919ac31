// The main window's side of the translation checks: the Problems panel,
// Compare with Previous Source and Fill Identical Sources.

#include "ui/main_window/strings_form.h"

#include "ui/main_window/file_reports.h"

#include "ui/app/window_settings.h"
#include "ui/document/string_document.h"
#include "ui/grid/panel_status_bar.h"
#include "ui/grid/problems_panel.h"
#include "ui/grid/translation_status.h"
#include "ui/main_window/strings_form_ui.h"
#include "ui/document/path_names.h"

#include <QAction>
#include <QMenu>

namespace ghs {

void TStringsForm::createProblemsPanel()
{
    ProblemsPanel* panel = new ProblemsPanel(*ui_->Status, this);
    ui_->Problems = panel;
    addDockWidget(Qt::BottomDockWidgetArea, panel);
    QAction* toggle = panel->toggleViewAction();
    toggle->setObjectName(QStringLiteral("ActionShowProblems"));
    ui_->ViewMenu->addAction(toggle);
    // Hidden until start-up reads whether the user keeps it shown.
    panel->hide();
    connect(panel, &ProblemsPanel::rowActivated, this, [this](int tableRow) { JumpTo(tableRow - 1); });
    // Only the user's hiding or showing is remembered, not a window closing.
    connect(toggle, &QAction::triggered, this, [this](bool shown) {
        RunGuarded([shown] { ProgramSettings().writeBool(kProblemsPanelKey, shown); });
    });
}

// ---------------------------------------------------------------- previous source

bool TStringsForm::OpenPreviousSource(const QString& fileName)
{
    if (!document_.openPreviousSource(fileName)) {
        //: %1 is a file name.
        dialogs().ShowError(this, tr("%1 holds no strings to compare with.").arg(fileName));
        return false;
    }
    if (!document_.previousSourceWarnings().empty())
        dialogs().ShowWarning(this, ReadWarningsText(document_.previousSourceWarnings()));
    // Remembered beside the source, for the same translation.
    RunGuarded([this, &fileName] {
        ProgramSettings().writeString(kPreviousSourceKey, PathBytes(AbsolutePath(fileName)));
    });
    return true;
}

void TStringsForm::ActionComparePreviousExecute()
{
    const QString fileName = dialogs().OpenDialog(this, openDialogRequest());
    if (!fileName.isEmpty())
        OpenPreviousSource(fileName);
}

// ---------------------------------------------------------------- filling

void TStringsForm::ActionFillIdenticalExecute()
{
    const int row = currentRow();
    if (!ui_->Status->isTranslated(row)) {
        ui_->StatusBar1->showMessage(tr("This string has no translation to fill others with"),
                                     kStatusMessageMilliseconds);
        return;
    }
    const int filled =
        document_.fillIdenticalSources(row, [this](int other) { return !ui_->Status->isTranslated(other); });
    //: %1 is how many strings got the current string's translation.
    ui_->StatusBar1->showMessage(tr("Strings filled with this translation: %1").arg(filled),
                                 kStatusMessageMilliseconds);
}

}  // namespace ghs
