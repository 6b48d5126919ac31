#include "ui/main_window/strings_form.h"

#include "base/errors.h"
#include "base/paths.h"
#include "formats/file_commands.h"
#include "table/find_replace.h"
#include "ui/app/icons.h"
#include "ui/app/window_place.h"
#include "ui/document/busy_work.h"
#include "ui/document/core_messages.h"
#include "ui/document/source_table.h"
#include "ui/document/grid_limits.h"
#include "ui/document/path_names.h"
#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"
#include "ui/document/table_history.h"
#include "ui/grid/panel_status_bar.h"
#include "ui/grid/string_grid.h"
#include "ui/grid/translation_pane.h"
#include "ui/main_window/strings_form_ui.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QSpinBox>

#include <algorithm>
#include <limits>
#include <new>
#include <string>

namespace ghs {

namespace {

// New's answer as a number of strings; nothing for what is no number. A
// string of digits too long for any integer counts as the largest.
std::optional<long long> StringCountIn(const QString& answer)
{
    bool isNumber = false;
    const long long count = answer.toLongLong(&isNumber);
    if (isNumber)
        return count;
    static const QRegularExpression kDigits(QStringLiteral("^\\s*\\+?\\d+\\s*$"));
    if (kDigits.match(answer).hasMatch())
        return std::numeric_limits<long long>::max();
    return std::nullopt;
}

QStringList LocalFilesOf(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            // The name's bytes as the URL carries them, UTF-8 or not.
            paths << PathText(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    return paths;
}

}  // namespace

TStringsForm::TStringsForm(StringDocument& document, std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QMainWindow(parent),
      document_(document),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>())
{
    setObjectName(QStringLiteral("StringsForm"));
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    // The designed place and size where they fit the screen (a scale of 2
    // halves the screen's logical size), else within its free area.
    setGeometry(PlaceOnScreen(QRect(456, 232, 800, 640)));
    ui_ = std::make_unique<StringsFormUi>(*this, *document_.model());
    // No colour of its own: the grid's text takes the palette's, readable
    // on light and dark themes alike.
    setGridFont(GridFont{QFont(QStringLiteral("Segoe UI"), 9), QColor()});
    fontDialogFont_ = gridFont_;
    ui_->retranslate();
    showLanguageCheck();
    connectDocument();
    connectSource();
    connectDiskWatch();
    setUpSpelling();
    connectPane();
    createProblemsPanel();
}

TStringsForm::~TStringsForm()
{
    // The document outlives this window: what an open editor holds goes
    // into it now, and nothing the document or the grid reports from here
    // on reaches a window that is going.
    commitOpenEdit();
    document_.disconnect(this);
    document_.model()->disconnect(this);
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
    const StringTableModel* model = document_.model();
    connect(model, &QAbstractItemModel::rowsMoved, this, &TStringsForm::followCurrentRow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TStringsForm::followCurrentRow);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TStringsForm::followCurrentRow);
    connect(model, &QAbstractItemModel::layoutChanged, this, &TStringsForm::followCurrentRow);
    ui_->StatusBar1->setPanelText(kFileNamePanel, document_.fileName());
    showCodePage(document_.codePage());
    setWindowModified(document_.isModified());
    updateUndoActions();
}

// ---------------------------------------------------------------- following the document

void TStringsForm::showRow(int row)
{
    const int strings = document_.table().stringCount();
    if (strings == 0) {
        ui_->StringGrid->selectionModel()->clear();
        return;
    }
    JumpTo(std::clamp(row, 1, strings) - 1);
    StringGridSelection(currentColumn(), currentRow());
}

void TStringsForm::followCurrentRow()
{
    if (currentRow() >= 1)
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
    return ui_->StringGrid->currentModelRow() + 1;
}

int TStringsForm::currentColumn() const
{
    const QModelIndex current = ui_->StringGrid->currentIndex();
    return current.isValid() ? current.column() : StringTableModel::kTextColumn;
}

void TStringsForm::JumpTo(int stringNumber)
{
    const QModelIndex cell =
        ui_->StringGrid->viewIndex(document_.model()->index(stringNumber, StringTableModel::kTextColumn));
    if (!cell.isValid())
        return;
    // Through the view, which selects the row alone and starts any later
    // Shift selection from it.
    ui_->StringGrid->setCurrentIndex(cell);
    ui_->StringGrid->scrollTo(cell);
}

void TStringsForm::setGridFont(const GridFont& font)
{
    gridFont_ = font;
    ui_->StringGrid->setFont(font.font);
    document_.model()->setTextColour(font.colour);
    // Rows follow the font's height, up to the height at which every table
    // the window accepts still draws; the title row keeps its own font.
    ui_->StringGrid->verticalHeader()->setDefaultSectionSize(
        std::min(QFontMetrics(font.font).height() + 6, kMaxRowHeight));
}

// ---------------------------------------------------------------- running commands

void TStringsForm::RunGuarded(const std::function<void()>& command)
{
    if (IsBusy())
        return;
    if (const std::optional<QString> error = errorOf(command))
        dialogs().ShowError(this, *error);
}

std::optional<QString> TStringsForm::errorOf(const std::function<void()>& command)
{
    try {
        command();
    } catch (const Error& error) {
        return TranslatedError(error);
    } catch (const std::bad_alloc&) {
        return tr("There is not enough memory for this command.");
    } catch (const std::exception& error) {
        // Anything else is a fault of the program, not of the user's file.
        //: %1 is the program's own description of the fault, in English.
        return tr("Internal error: %1\nThis is a fault in the editor, not in your file. Please report it.")
            .arg(QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

void TStringsForm::commitOpenEdit()
{
    if (IsBusy())
        return;
    ui_->StringGrid->finishEditing();
    RunGuarded([this] { commitPane(); });
}

void TStringsForm::runCommand(void (TStringsForm::*handler)())
{
    commitOpenEdit();
    RunGuarded([this, handler] { (this->*handler)(); });
}

// ---------------------------------------------------------------- the table

std::vector<int> TStringsForm::selectedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : ui_->StringGrid->selectionModel()->selection()) {
        if (range.left() > StringTableModel::kTextColumn || range.right() < StringTableModel::kTextColumn)
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(ui_->StringGrid->tableIndex(range.model()->index(row, StringTableModel::kTextColumn)).row() +
                           1);
    }
    return rows;
}

void TStringsForm::ActionNewExecute()
{
    if (!maybeSave())
        return;
    QString text;
    long long count = 0;
    while (count <= 0) {
        const std::optional<QString> answer =
            dialogs().InputQuery(this, tr("New file"), tr("Number of strings:"), text);
        if (!answer)
            return;
        text = *answer;
        count = StringCountIn(text).value_or(0);
        if (count > kMaxGridStrings) {
            //: %1 is the most strings the editor takes.
            const QString why = tr("A table holds at most %1 strings.").arg(QLocale().toString(kMaxGridStrings));
            dialogs().ShowMessage(this, tr("New file"), why);
            count = 0;
        }
    }
    document_.newTable(static_cast<int>(count));
}

bool TStringsForm::confirmRenumbering()
{
    if (!document_.source().isOpen() || renumberingAgreedFor_.contains(document_.fileName()))
        return true;
    bool dontAskAgain = false;
    const QString question = tr("Every later string changes its number against the source, and the game reads "
                                "strings by number. Go on?");
    if (!dialogs().ConfirmWithDontAskAgain(this, tr("Renumber strings"), question, dontAskAgain))
        return false;
    if (dontAskAgain)
        renumberingAgreedFor_.insert(document_.fileName());
    return true;
}

void TStringsForm::ActionInsertExecute()
{
    const int row = currentRow();
    if (!confirmRenumbering())
        return;
    document_.insertStrings(row >= 1 ? row + 1 : 1);
}

void TStringsForm::ActionDeleteExecute()
{
    std::vector<int> rows = selectedRows();
    const int strings = document_.table().stringCount();
    // Rows beyond the table's end are no strings: nothing to delete there.
    if (std::none_of(rows.begin(), rows.end(), [&](int row) { return row >= 1 && row <= strings; }))
        return;
    if (!confirmRenumbering())
        return;
    document_.deleteStrings(std::move(rows));
}

void TStringsForm::moveRowByDrag(int from, int to)
{
    if (!confirmRenumbering())
        return;
    commitPane();
    document_.moveString(from, to);
}

void TStringsForm::moveCurrentRow(int step)
{
    const int from = currentRow();
    const int to = from + step;
    const int strings = document_.table().stringCount();
    if (from < 1 || from > strings || to < 1 || to > strings || !confirmRenumbering())
        return;
    document_.moveString(from, to);
    // The row stays current at its new place.
    JumpTo(to - 1);
}

void TStringsForm::ActionMoveUpExecute()
{
    moveCurrentRow(-1);
}

void TStringsForm::ActionMoveDownExecute()
{
    moveCurrentRow(1);
}

void TStringsForm::ActionMenuBarExecute()
{
    QMenuBar* bar = menuBar();
    if (!bar->actions().isEmpty()) {
        bar->setFocus(Qt::MenuBarFocusReason);
        bar->setActiveAction(bar->actions().first());
    }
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
    // A string of any length is read and edited in the pane, never in a
    // box: the pane shows and takes the keyboard.
    if (currentRow() < 1)
        return;
    if (!ui_->ActionShowPane->isChecked())
        ui_->ActionShowPane->trigger();
    ui_->Pane->focusEditor();
}

void TStringsForm::StringGridSelection(int, int row)
{
    selectedRow_ = row;
    document_.setCurrentRow(row);
    ui_->StatusBar1->setPanelText(kStringNumberPanel, QString::number(row - 1));
    paneFollowsRow(row);
}

void TStringsForm::StringGridEditingDone(int row)
{
    document_.finishEdit(row);
}

void TStringsForm::replaceInCurrentRow(std::string_view find, std::string_view replacement, bool matchCase)
{
    document_.replaceInString(currentRow(), find, replacement, matchCase);
}

int TStringsForm::replaceInAllRows(std::string_view find, std::string_view replacement, bool matchCase)
{
    // The strings the replacement changes, counted before it runs.
    const StringTable& table = document_.table();
    int changed = 0;
    if (find.empty())
        return 0;
    for (int row = 1; row < table.rowCount(); ++row)
        changed += ReplaceInString(table.text(row), find, replacement, matchCase) != table.text(row);
    document_.replaceAll(find, replacement, matchCase);
    return changed;
}

// ---------------------------------------------------------------- code pages

void TStringsForm::CodePageSpinEditChange()
{
    document_.setCodePage(ui_->CodePageSpinEdit->value());
}

void TStringsForm::CodePageComboBoxSelect()
{
    if (const std::optional<int> codePage = FamilyCodePage(ui_->CodePageComboBox->currentIndex()))
        document_.setCodePage(*codePage);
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
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

void TStringsForm::closeEvent(QCloseEvent* event)
{
    // Not while a load or save runs; RunGuarded refuses then.
    bool mayClose = false;
    commitOpenEdit();
    RunGuarded([&] { mayClose = maybeSave(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

void TStringsForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TStringsForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui_->retranslate();
        showDiskState();
        // The current row's problems are said again in the new language.
        showPaneMessages();
    }
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        checkDiskOnActivation();
}

// While a load or save runs no file can be taken: the drag is refused, so
// the cursor shows that it cannot drop.
void TStringsForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (!document_.isBusy() && !LocalFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TStringsForm::dragMoveEvent(QDragMoveEvent* event)
{
    if (document_.isBusy())
        event->ignore();
    else
        QMainWindow::dragMoveEvent(event);
}

void TStringsForm::dropEvent(QDropEvent* event)
{
    const QStringList paths = LocalFilesOf(event->mimeData());
    if (paths.isEmpty() || document_.isBusy()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    commitOpenEdit();
    RunGuarded([this, &paths] { FormDropFiles(paths); });
}

}  // namespace ghs
