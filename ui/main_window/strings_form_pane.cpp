// The translation pane below the grid: the current row's source and its
// translation as lines, committed through the document as one undo step.

#include "ui/main_window/strings_form.h"

#include "ui/app/window_settings.h"
#include "ui/document/busy_work.h"
#include "ui/document/source_table.h"
#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"
#include "ui/grid/string_grid.h"
#include "ui/grid/translation_pane.h"
#include "ui/grid/translation_status.h"
#include "ui/grid/untranslated_filter.h"
#include "ui/main_window/strings_form_ui.h"

#include <QAction>

namespace ghs {

namespace {

QString FromBytes(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

void TStringsForm::connectPane()
{
    TranslationPane* pane = ui_->Pane;
    connect(pane, &TranslationPane::commitAndAdvanceRequested, this,
            [this] { RunGuarded([this] { PaneCommitAndAdvance(); }); });
    // What the table shows of the pane's row after an undo, a replace or a
    // new table reaches the pane unless the user is editing it.
    const StringTableModel* model = document_.model();
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& top, const QModelIndex& bottom) {
        const int row = ui_->Pane->row();
        if (row >= top.row() + 1 && row <= bottom.row() + 1)
            showPaneRow();
    });
    connect(model, &QAbstractItemModel::modelReset, this, &TStringsForm::showPaneRow);
    connect(&document_, &StringDocument::sourceChanged, this, &TStringsForm::showPaneRow);
    // The row's check messages follow the marks.
    connect(ui_->Status, &TranslationStatus::marksChanged, this, &TStringsForm::showPaneMessages);
    connect(ui_->Status, &TranslationStatus::spellingChanged, this, &TStringsForm::showPaneMessages);
    connect(ui_->Status, &TranslationStatus::checked, this, &TStringsForm::showPaneMessages);
}

void TStringsForm::showPaneRow()
{
    TranslationPane* pane = ui_->Pane;
    const int row = currentRow();
    if (pane->isModified() && pane->row() == row)
        return;
    const StringTable& table = document_.table();
    const SourceTable& source = document_.source();
    const QString text = row >= 1 && row < table.rowCount() ? FromBytes(table.text(row)) : QString();
    const QString sourceText = row >= 1 && source.isOpen() ? FromBytes(source.textFacing(row)) : QString();
    pane->showRow(std::max(row, 0), sourceText, text, source.isOpen());
    showPaneMessages();
}

void TStringsForm::showPaneMessages()
{
    const QString problems = ui_->Status->problemText(currentRow());
    ui_->Pane->setRowMessages(problems.isEmpty() ? QStringList() : problems.split(QLatin1Char('\n')));
}

void TStringsForm::commitPane()
{
    TranslationPane* pane = ui_->Pane;
    if (!pane->isModified() || IsBusy())
        return;
    const int row = pane->row();
    const QString text = pane->takeEditedText();
    // The write and the ligature split that follows an edit are one step.
    document_.editString(row, text.toStdString());
    document_.finishEdit(row);
}

void TStringsForm::paneFollowsRow(int row)
{
    if (ui_->Pane->row() != row)
        RunGuarded([this] { commitPane(); });
    showPaneRow();
}

void TStringsForm::PaneCommitAndAdvance()
{
    const int row = ui_->Pane->row();
    if (row < 1)
        return;
    commitPane();
    // Under "Show only untranslated" the next row to translate; otherwise
    // simply the next row.
    std::optional<int> next;
    if (ui_->ActionShowUntranslated->isChecked())
        next = ui_->Status->findRow(row, 1, TranslationStatus::Looking::Untranslated,
                                    [this](int tableRow) { return isRowShown(tableRow); });
    else if (isRowShown(row + 1))
        next = row + 1;
    if (next)
        JumpTo(*next - 1);
    showPaneRow();
    ui_->Pane->focusEditor();
}

void TStringsForm::ActionShowPaneExecute()
{
    const bool shown = ui_->ActionShowPane->isChecked();
    if (!shown)
        commitPane();
    ui_->Pane->setVisible(shown);
    programSettings().writeBool(kTranslationPaneKey, shown);
}

void TStringsForm::showPaneFromSettings()
{
    const bool shown = programSettings().readBool(kTranslationPaneKey, true);
    ui_->ActionShowPane->setChecked(shown);
    ui_->Pane->setVisible(shown);
}

void TStringsForm::setRowMessages(const QStringList& messages)
{
    ui_->Pane->setRowMessages(messages);
}

}  // namespace ghs
