/*
 * Runs the main window: command handlers ask the dialogs for what they need and hand the work to
 * the string document, whose signals then update the status bar, code page controls, undo actions
 * and current row. Commands sent through runCommand, and dropped files, first commit the open cell
 * editor and then run inside RunGuarded, which shows thrown errors in a dialog. Rows are table
 * rows counted from 1, except in JumpTo, which takes the model's zero-based row.
 * StringGridSelection passes a new current row to SelectedRow, the document and the status bar.
 */
#include "ui/strings_form.h"

#include "base/errors.h"
#include "base/paths.h"
#include "formats/file_commands.h"
#include "ui/busy_work.h"
#include "ui/icons.h"
#include "ui/panel_status_bar.h"
#include "ui/string_document.h"
#include "ui/string_grid.h"
#include "ui/string_table_model.h"
#include "ui/strings_form_ui.h"
#include "ui/table_history.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QSpinBox>

#include <algorithm>
#include <new>
#include <string>

namespace ghs {

namespace {

// New asks again for anything above this: a table that large is a typing
// slip, not a file of the game, and would take gigabytes.
constexpr long long kMaxNewStrings = 10'000'000;

// Web links and other non-local URLs are skipped, so an empty list means that the drag holds
// nothing to open.
QStringList LocalFilesOf(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

}  // namespace

// A null `dialogs` selects the real Qt dialogs; passing another implementation lets a caller
// answer the questions itself.
TStringsForm::TStringsForm(StringDocument& document, std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QMainWindow(parent),
      document_(document),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>())
{
    setObjectName(QStringLiteral("StringsForm"));
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    setGeometry(456, 232, 800, 640);
    // The controls must exist before the calls below, which reach them through ui_.
    ui_ = std::make_unique<StringsFormUi>(*this, *document_.model());
    setGridFont(GridFont{QFont(QStringLiteral("Segoe UI"), 9), Qt::black});
    fontDialogFont_ = gridFont_;
    ui_->retranslate();
    connectDocument();
    connectSource();
}

TStringsForm::~TStringsForm()
{
    // The document outlives this window: what an open editor holds goes
    // into it now, and nothing the document or the grid reports from here
    // on reaches a window that is going.
    commitOpenEdit();
    document_.disconnect(this);
    ui_->StringGrid->selectionModel()->disconnect(this);
    ui_->StringGrid->disconnect(this);
}

void TStringsForm::connectDocument()
{
    connect(&document_, &StringDocument::fileNameChanged, this,
            [this](const QString& fileName) { ui_->StatusBar1->setPanelText(kFileNamePanel, fileName); });
    connect(&document_, &StringDocument::codePageChanged, this, &TStringsForm::showCodePage);
    connect(&document_, &StringDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(&document_, &StringDocument::historyChanged, this, &TStringsForm::updateUndoActions);
    connect(&document_, &StringDocument::currentRowRequested, this, &TStringsForm::showRow);
    // The signals report only changes to come, so what the document already holds is shown once by
    // hand.
    ui_->StatusBar1->setPanelText(kFileNamePanel, document_.fileName());
    showCodePage(document_.codePage());
    setWindowModified(document_.isModified());
    updateUndoActions();
}

// ---------------------------------------------------------------- following the document

void TStringsForm::showRow(int row)
{
    const int strings = document_.table().stringCount();
    // Leaving here also keeps std::clamp valid below: its upper bound must not be less than its
    // lower bound of 1.
    if (strings == 0) {
        ui_->StringGrid->selectionModel()->clear();
        return;
    }
    // A row out of range goes to the nearest string. With 12 strings, row 20 becomes 12, which is
    // model row 11.
    JumpTo(std::clamp(row, 1, strings) - 1);
    // The selection model reports no change when the cell was current already, so the handler is
    // called directly to bring the document and the number panel up to date.
    StringGridSelection(currentColumn(), currentRow());
}

void TStringsForm::showCodePage(int codePage)
{
    ui_->CodePageSpinEdit->setValue(codePage);
    // Showing the family is no choice of the user's: the combo box's
    // handler must not run.
    const QSignalBlocker blocker(ui_->CodePageComboBox);
    ui_->CodePageComboBox->setCurrentIndex(FamilyItemOf(codePage));
}

void TStringsForm::updateUndoActions()
{
    ui_->ActionUndo->setEnabled(document_.history().canUndo());
    ui_->ActionRedo->setEnabled(document_.history().canRedo());
}

// ---------------------------------------------------------------- state

int TStringsForm::currentRow() const
{
    // The insert, double-click and reload handlers take a value below 1 to mean that no string is
    // current.
    return ui_->StringGrid->currentModelRow() + 1;
}

int TStringsForm::currentColumn() const
{
    const QModelIndex current = ui_->StringGrid->currentIndex();
    return current.isValid() ? current.column() : StringTableModel::kTextColumn;
}

// `stringNumber` is a model row counted from 0, so a caller holding a table row must subtract 1.
void TStringsForm::JumpTo(int stringNumber)
{
    // The grid has indexes of its own, so the model's index is translated first. If the grid has
    // no cell for it, the current row and selection stay as they were.
    const QModelIndex cell =
        ui_->StringGrid->viewIndex(document_.model()->index(stringNumber, StringTableModel::kTextColumn));
    if (!cell.isValid())
        return;
    // Replaces the old selection with the whole row, not just the text cell.
    ui_->StringGrid->selectionModel()->setCurrentIndex(cell,
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ui_->StringGrid->scrollTo(cell);
}

void TStringsForm::setGridFont(const GridFont& font)
{
    gridFont_ = font;
    ui_->StringGrid->setFont(font.font);
    document_.model()->setTextColour(font.colour);
    // Rows follow the font's height; the title row keeps its own font.
    ui_->StringGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font.font).height() + 6);
}

FileDialogRequest TStringsForm::openDialogRequest() const
{
    return {openDialogDirectory_,
            //: A file filter: translate the captions, keep every pattern after a | as it is.
            ToQtFilter(tr("GUI strings files|gtext_*.dat|Text strings files|text_*.dat|Map strings files|map*.*.dat|"
                          "Original strings files|text.dat|The Undervaults strings files|uv1text.dat|All dat files|"
                          "*.dat|Text files|*.txt|Portable Object files|*.po;*.pot")),
            QStringLiteral("dat")};
}

FileDialogRequest TStringsForm::saveDialogRequest() const
{
    return {QString(),
            //: A file filter: translate the captions, keep every pattern after a | as it is.
            ToQtFilter(tr("GH strings file|*.dat|Text file|*.txt|POT Translation Template|*.pot|CSV file|*.csv")),
            QStringLiteral("dat")};
}

FileDialogRequest TStringsForm::importDialogRequest() const
{
    //: A file filter: translate the captions, keep every pattern after a | as it is.
    return {importDialogDirectory_, ToQtFilter(tr("Level Script|map*.txt")), QString()};
}

FileDialogRequest TStringsForm::selectDirectoryDialogRequest() const
{
    //: A file filter: translate the captions, keep every pattern after a | as it is.
    return {openDialogDirectory_, ToQtFilter(tr("Hollowforge executable|hollowforge.exe")), QString()};
}

// ---------------------------------------------------------------- running commands

void TStringsForm::RunGuarded(const std::function<void()>& command)
{
    // A command that arrives while another is at work is dropped, not queued.
    if (IsBusy())
        return;
    // The order of the handlers matters: std::bad_alloc derives from std::exception, so after the
    // general handler a lack of memory would be reported as an internal error. Catching here also
    // keeps these exceptions out of Qt's event loop, which does not support them.
    try {
        command();
    } catch (const Error& error) {
        dialogs().ShowError(this, QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        dialogs().ShowError(this, tr("There is not enough memory for this command."));
    } catch (const std::exception& error) {
        // Anything else is a fault of the program, not of the user's file.
        //: %1 is the program's own description of the fault, in English.
        dialogs().ShowError(this, tr("Internal error: %1\nThis is a fault in the editor, not in your file. "
                                     "Please report it.")
                                      .arg(QString::fromUtf8(error.what())));
    }
}

void TStringsForm::commitOpenEdit()
{
    // While a command is at work the open editor is left alone, so its text does not reach the
    // table halfway through.
    if (!IsBusy())
        ui_->StringGrid->finishEditing();
}

// The commit comes first so that the handler works on what the user sees: Save, for one, would
// otherwise miss the text still being typed in a cell.
void TStringsForm::runCommand(void (TStringsForm::*handler)())
{
    commitOpenEdit();
    RunGuarded([this, handler] { (this->*handler)(); });
}

// ---------------------------------------------------------------- the table

std::vector<int> TStringsForm::selectedRows() const
{
    // Rows come out in the order of the selection's ranges, which need not be ascending.
    std::vector<int> rows;
    for (const QItemSelectionRange& range : ui_->StringGrid->selectionModel()->selection()) {
        // Only ranges that cover the text column count, so a row selected across several columns
        // is not added once per column.
        if (range.left() > StringTableModel::kTextColumn || range.right() < StringTableModel::kTextColumn)
            continue;
        // The range speaks of the grid's rows; tableIndex turns each into the table's, which can
        // differ from what the grid shows.
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(ui_->StringGrid->tableIndex(range.model()->index(row, StringTableModel::kTextColumn)).row() +
                           1);
    }
    return rows;
}

void TStringsForm::ActionNewExecute()
{
    // Declared outside the loop so that a refused answer stands in the field when the question
    // comes again.
    QString text;
    long long count = 0;
    while (count <= 0) {
        const std::optional<QString> answer =
            dialogs().InputQuery(this, tr("New file"), tr("Number of strings:"), text);
        // Cancelling leaves the present table as it is.
        if (!answer)
            return;
        text = *answer;
        bool isNumber = false;
        count = text.toLongLong(&isNumber);
        // Text that is no number, or one too large for a long long, clears isNumber. Zero and
        // negative counts need no test here, since the loop condition asks again for them: "-5"
        // and "20000000" both bring the question back.
        if (!isNumber || count > kMaxNewStrings)
            count = 0;
    }
    // The loop lets through only 1 to 10,000,000, so the cast to int loses nothing.
    document_.newTable(static_cast<int>(count));
}

void TStringsForm::ActionInsertExecute()
{
    const int row = currentRow();
    // The new string goes below the current one: with row 4 current it becomes row 5. With no
    // current row it becomes the first.
    document_.insertStrings(row >= 1 ? row + 1 : 1);
}

void TStringsForm::ActionDeleteExecute()
{
    document_.deleteStrings(selectedRows());
}

void TStringsForm::moveRowByDrag(int from, int to)
{
    document_.moveString(from, to);
}

void TStringsForm::ActionUndoExecute()
{
    document_.undo();
}

void TStringsForm::ActionRedoExecute()
{
    document_.redo();
}

void TStringsForm::RefreshIndices()
{
    document_.RefreshIndices();
}

void TStringsForm::StringGridDblClick()
{
    const int row = currentRow();
    if (row < 1)
        return;
    // A source cell shows the source string; neither copies anything.
    const std::string_view text = currentColumn() == StringTableModel::kSourceColumn ? document_.source().textFacing(row)
                                  : row < document_.table().rowCount()               ? document_.table().text(row)
                                                                                     : std::string_view();
    // A string_view need not end in a null byte, so the length is passed along.
    dialogs().ShowMessage(this, QString(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TStringsForm::StringGridSelection(int, int row)
{
    SelectedRow = row;
    document_.setCurrentRow(row);
    // The panel counts strings from 0: table row 1 is shown as 0.
    ui_->StatusBar1->setPanelText(kStringNumberPanel, QString::number(row - 1));
}

void TStringsForm::StringGridEditingDone(int row)
{
    document_.finishEdit(row);
}

void TStringsForm::replaceInCurrentRow(std::string_view find, std::string_view replacement, bool matchCase)
{
    document_.replaceInString(currentRow(), find, replacement, matchCase);
}

void TStringsForm::replaceInAllRows(std::string_view find, std::string_view replacement, bool matchCase)
{
    document_.replaceAll(find, replacement, matchCase);
}

// ---------------------------------------------------------------- code pages

void TStringsForm::CodePageSpinEditChange()
{
    document_.setCodePage(ui_->CodePageSpinEdit->value());
}

void TStringsForm::CodePageComboBoxSelect()
{
    // The choice goes through the document, whose codePageChanged signal then brings the spin box
    // into line by way of showCodePage.
    if (const std::optional<int> codePage = FamilyCodePage(ui_->CodePageComboBox->currentIndex()))
        document_.setCodePage(*codePage);
}

// ---------------------------------------------------------------- files

bool TStringsForm::LoadFile(const QString& fileName)
{
    return document_.load(fileName);
}

void TStringsForm::SaveFile(const QString& fileName)
{
    document_.save(fileName);
}

void TStringsForm::ImportFromScript(const QString& fileName)
{
    document_.importScript(fileName);
    // Remembered only after the import succeeded; if importScript throws, the dialog keeps its
    // former folder.
    importDialogDirectory_ = QString::fromStdString(DirectoryOf(fileName.toStdString()));
}

void TStringsForm::ActionOpenExecute()
{
    const QString fileName = dialogs().OpenDialog(this, openDialogRequest());
    // An empty name means that the dialog was cancelled.
    if (!fileName.isEmpty())
        LoadFile(fileName);
}

void TStringsForm::SaveAsMenuItemClick()
{
    const QString fileName = dialogs().SaveDialog(this, saveDialogRequest());
    if (!fileName.isEmpty())
        SaveFile(fileName);
}

// Falls back to Save As when the table has no file yet or when SavesBackInPlace rejects the file's
// name. The user may cancel there, so a return from here does not prove that anything was saved.
void TStringsForm::ActionSaveExecute()
{
    const QString fileName = document_.fileName();
    if (!fileName.isEmpty() && SavesBackInPlace(fileName.toStdString()))
        SaveFile(fileName);
    else
        SaveAsMenuItemClick();
}

void TStringsForm::ReloadButtonClick()
{
    document_.reload();
    // Run by hand so that the document and the number panel hold the current row after the reload,
    // even if the grid reported no change of row.
    if (currentRow() >= 1)
        StringGridSelection(currentColumn(), currentRow());
}

void TStringsForm::ActionImportExecute()
{
    const QString fileName = dialogs().ImportOpenDialog(this, importDialogRequest());
    if (!fileName.isEmpty())
        ImportFromScript(fileName);
}

// ---------------------------------------------------------------- events

void TStringsForm::FormResize()
{
    // The file name takes what the two fixed panels leave.
    ui_->StatusBar1->setPanelWidth(kFileNamePanel, std::max(0, width() - StringsFormUi::kStringNumberPanelWidth -
                                                                   StringsFormUi::kProgressPanelWidth));
}

void TStringsForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_)
        return;
    // Qt sends a show event again each time a hidden window reappears. The flag is set before
    // FormShow runs, so the start-up work is not repeated even if it fails or causes another show
    // event.
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

void TStringsForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // At a width of 800 the file name panel gets 800 - 100 - 240 = 460; below 340 it gets 0, never
    // a negative width.
    FormResize();
}

void TStringsForm::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed, so captions change without a
    // restart.
    if (event->type() == QEvent::LanguageChange)
        ui_->retranslate();
    QMainWindow::changeEvent(event);
}

void TStringsForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Without this acceptance Qt sends no drop event, so drags without a local file are turned
    // away here.
    if (!LocalFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TStringsForm::dropEvent(QDropEvent* event)
{
    const QStringList paths = LocalFilesOf(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    commitOpenEdit();
    // Capturing `paths` by reference works because RunGuarded calls the command before it returns.
    RunGuarded([this, &paths] { FormDropFiles(paths); });
}

}  // namespace ghs
