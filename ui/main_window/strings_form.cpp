#include "ui/main_window/strings_form.h"

#include "base/errors.h"
#include "base/paths.h"
#include "formats/file_commands.h"
#include "ui/app/icons.h"
#include "ui/document/busy_work.h"
#include "ui/document/grid_limits.h"
#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"
#include "ui/document/table_history.h"
#include "ui/grid/panel_status_bar.h"
#include "ui/grid/string_grid.h"
#include "ui/main_window/strings_form_ui.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLocale>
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
            paths << url.toLocalFile();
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
    setGeometry(456, 232, 800, 640);
    ui_ = std::make_unique<StringsFormUi>(*this, *document_.model());
    setGridFont(GridFont{QFont(QStringLiteral("Segoe UI"), 9), Qt::black});
    fontDialogFont_ = gridFont_;
    ui_->retranslate();
    showLanguageCheck();
    connectDocument();
    connectSource();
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
        return QString::fromUtf8(error.what());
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
    if (!IsBusy())
        ui_->StringGrid->finishEditing();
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

void TStringsForm::ActionInsertExecute()
{
    const int row = currentRow();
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
    dialogs().ShowMessage(this, QString(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TStringsForm::StringGridSelection(int, int row)
{
    SelectedRow = row;
    document_.setCurrentRow(row);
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
    if (event->type() == QEvent::LanguageChange)
        ui_->retranslate();
    QMainWindow::changeEvent(event);
}

void TStringsForm::dragEnterEvent(QDragEnterEvent* event)
{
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
    RunGuarded([this, &paths] { FormDropFiles(paths); });
}

}  // namespace ghs
