// The main window's commands for translating beside a source: Open Source
// and Close Source, Copy Source to Text, the progress panel, next and
// previous untranslated string, next problem, and the untranslated filter.

#include "ui/main_window/strings_form.h"

#include "ui/main_window/file_reports.h"

#include "formats/read_report.h"
#include "ui/document/path_names.h"
#include "ui/app/command_line.h"
#include "ui/app/window_settings.h"
#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"
#include "ui/grid/panel_status_bar.h"
#include "ui/grid/string_grid.h"
#include "ui/grid/translation_status.h"
#include "ui/grid/untranslated_filter.h"
#include "ui/main_window/strings_form_ui.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>

#include <algorithm>
#include <utility>

namespace ghs {

// ---------------------------------------------------------------- following the source

void TStringsForm::connectSource()
{
    connect(&document_, &StringDocument::sourceChanged, this, &TStringsForm::showSourceColumn);
    connect(ui_->Status, &TranslationStatus::progressChanged, this, &TStringsForm::showProgress);
    showSourceColumn();
    showProgress();
}

void TStringsForm::showProgress()
{
    const TranslationProgress progress = ui_->Status->progress();
    //: The progress panel: %1 strings translated of %2, %3 percent.
    QString text = tr("translated %1 of %2 (%3%)").arg(progress.translated).arg(progress.total).arg(progress.percent());
    if (progress.notNeeded > 0)
        //: Added to the progress panel: %1 strings whose source is empty, left out of the count.
        text += tr(", %1 with an empty source").arg(progress.notNeeded);
    if (ui_->ActionShowUntranslated->isChecked()) {
        const int hidden = document_.model()->rowCount() - ui_->Filter->rowCount();
        //: Follows the progress while only untranslated strings are shown.
        text += QStringLiteral(", ") + tr("%n rows hidden", nullptr, hidden);
    }
    ui_->StatusBar1->setPanelText(kProgressPanel, text);
}

void TStringsForm::showSourceColumn()
{
    const bool open = document_.source().isOpen();
    StringGridView* grid = ui_->StringGrid;
    const bool wasHidden = grid->isColumnHidden(StringTableModel::kSourceColumn);
    grid->setColumnHidden(StringTableModel::kSourceColumn, !open);
    // Shown anew, the source takes half the room the numbers leave.
    if (open && wasHidden)
        grid->setColumnWidth(StringTableModel::kSourceColumn,
                             std::max(80, (grid->viewport()->width() - StringGridView::kNumberColumnWidth) / 2));
    ui_->ActionCloseSource->setEnabled(open);
    ui_->ActionCopySource->setEnabled(open);
}

bool TStringsForm::isRowShown(int tableRow) const
{
    return ui_->StringGrid->viewIndex(document_.model()->index(tableRow - 1, StringTableModel::kTextColumn)).isValid();
}

// ---------------------------------------------------------------- opening and closing

bool TStringsForm::OpenSource(const QString& fileName)
{
    if (!document_.openSource(fileName)) {
        //: %1 is a file name.
        dialogs().ShowError(this, tr("%1 holds no strings to translate from.").arg(fileName));
        return false;
    }
    const std::vector<FileWarning>& warnings = document_.source().warnings();
    if (!warnings.empty())
        dialogs().ShowWarning(this, ReadWarningsText(warnings));
    // Remembering it is no part of opening it: a settings file that cannot
    // be written is reported, and the source stays open.
    RunGuarded([this, &fileName] {
        SettingsFile& settings = programSettings();
        settings.writeString(kSourceFileKey, PathBytes(AbsolutePath(fileName)));
        settings.writeString(kSourceForKey, PathBytes(AbsolutePath(document_.fileName())));
        // The previous source stored belongs to this pairing only.
        const QString previous = document_.previousSource() ? document_.previousSourceFileName() : QString();
        if (!previous.isEmpty() || !settings.readString(kPreviousSourceKey, "").empty())
            settings.writeString(kPreviousSourceKey, previous.isEmpty() ? std::string() : PathBytes(AbsolutePath(previous)));
    });
    return true;
}

void TStringsForm::OpenStartupSource(const CommandLine& commandLine, bool loaded)
{
    startupPreviousGiven_ = !commandLine.previousSource.isEmpty();
    if (!commandLine.previousSource.isEmpty())
        RunGuarded([this, &commandLine] { OpenPreviousSource(commandLine.previousSource); });
    if (!commandLine.source.isEmpty()) {
        RunGuarded([this, &commandLine] { OpenSource(commandLine.source); });
        return;
    }
    if (!loaded)
        return;
    const SettingsFile& settings = programSettings();
    const QString source = PathText(settings.readString(kSourceFileKey, ""));
    const QString usedFor = PathText(settings.readString(kSourceForKey, ""));
    if (source.isEmpty() || usedFor != AbsolutePath(document_.fileName()) || !QFileInfo(source).isFile())
        return;
    // Asked once the window is on the screen, over it (see
    // showStartupReport).
    startupSourceOffer_ = source;
}

void TStringsForm::offerStartupSource()
{
    const QString source = std::exchange(startupSourceOffer_, QString());
    if (source.isEmpty())
        return;
    //: %1 is the source file, %2 the file just opened.
    const QString question = tr("Open %1 again as the source of %2?").arg(source, document_.fileName());
    if (!dialogs().AskYesNo(this, tr("Source"), question))
        return;
    // The previous source it was compared with comes back with it.
    const QString previous = PathText(programSettings().readString(kPreviousSourceKey, ""));
    RunGuarded([this, &source] { OpenSource(source); });
    if (!startupPreviousGiven_ && !previous.isEmpty() && QFileInfo(previous).isFile())
        RunGuarded([this, &previous] { OpenPreviousSource(previous); });
}

void TStringsForm::ActionOpenSourceExecute()
{
    //: Title of the dialog that opens the file to translate from.
    const QString fileName = dialogs().OpenDialog(this, openDialogRequest(tr("Open Source")));
    if (!fileName.isEmpty())
        OpenSource(fileName);
}

void TStringsForm::ActionCloseSourceExecute()
{
    document_.closeSource();
}

void TStringsForm::ActionCopySourceExecute()
{
    document_.copySourceToText(selectedRows());
}

// ---------------------------------------------------------------- finding the work left

void TStringsForm::jumpToNext(int step, bool problems)
{
    const TranslationStatus::Looking looking =
        problems ? TranslationStatus::Looking::Problem : TranslationStatus::Looking::Untranslated;
    const auto shown = [this](int row) { return isRowShown(row); };
    std::optional<int> found = ui_->Status->findRow(currentRow(), step, looking, shown);
    if (!found && problems) {
        // Past the last problem: say so, and go round to the first.
        found = ui_->Status->findRow(0, step, looking, shown);
        ui_->StatusBar1->showMessage(found ? tr("No problem further down; continued from the top")
                                           : tr("No string has a problem"),
                                     kStatusMessageMilliseconds);
    }
    if (!found) {
        QApplication::beep();
        return;
    }
    JumpTo(*found - 1);
}

void TStringsForm::ActionNextUntranslatedExecute()
{
    jumpToNext(1, false);
}

void TStringsForm::ActionPreviousUntranslatedExecute()
{
    jumpToNext(-1, false);
}

void TStringsForm::ActionNextProblemExecute()
{
    jumpToNext(1, true);
}

void TStringsForm::ActionShowUntranslatedExecute()
{
    const int row = currentRow();
    ui_->Filter->setShowOnlyUntranslated(ui_->ActionShowUntranslated->isChecked());
    showProgress();
    // The current string stays in sight when the filter keeps it.
    const QModelIndex current = ui_->StringGrid->currentIndex();
    if (current.isValid())
        ui_->StringGrid->scrollTo(current);
    else if (row >= 1 && isRowShown(row))
        JumpTo(row - 1);
}

}  // namespace ghs
