#include "ui/strings_form.h"

#include "encoding/codepage.h"
#include "formats/file_commands.h"
#include "formats/file_io.h"
#include "encoding/ligatures.h"
#include "script/script_import.h"
#include "table/find_replace.h"
#include "table/row_texts.h"
#include "ui/busy_work.h"
#include "ui/icons.h"
#include "ui/panel_status_bar.h"
#include "ui/string_grid.h"
#include "ui/string_table_model.h"
#include "ui/table_history.h"
#include "ui/undo_steps.h"
#include "base/paths.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QMimeData>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>
#include <array>
#include <utility>

namespace ghs {

TStringsForm* StringsForm = nullptr;

namespace {

// The families of CodePageComboBox, in item order; the item after the last
// family is "Other", which stands for every other code page.
struct CodePageFamily {
    const char* caption;
    int codePage;
};

constexpr std::array<CodePageFamily, 7> kCodePageFamilies{{
    {QT_TRANSLATE_NOOP("TStringsForm", "Western European"), 850},
    {QT_TRANSLATE_NOOP("TStringsForm", "Japanese"), 932},
    {QT_TRANSLATE_NOOP("TStringsForm", "Chinese"), 936},
    {QT_TRANSLATE_NOOP("TStringsForm", "Swedish"), 865},
    {QT_TRANSLATE_NOOP("TStringsForm", "Central European"), 852},
    {QT_TRANSLATE_NOOP("TStringsForm", "Korean"), 949},
    {QT_TRANSLATE_NOOP("TStringsForm", "Russian"), -1},
}};
constexpr int kOtherItem = static_cast<int>(kCodePageFamilies.size());
constexpr const char* kOtherCaption = QT_TRANSLATE_NOOP("TStringsForm", "Other");

int FamilyItemOf(int codePage)
{
    for (size_t i = 0; i < kCodePageFamilies.size(); ++i)
        if (kCodePageFamilies[i].codePage == codePage)
            return static_cast<int>(i);
    return kOtherItem;
}

// New asks again for anything above this: a table that large is a typing
// slip, not a file of the game, and would take gigabytes.
constexpr long long kMaxNewStrings = 10'000'000;

constexpr int kToolBarIconSize = 48;
constexpr int kToolBarGap = 8;
constexpr int kStringNumberPanelWidth = 100;
constexpr int kInitialFileNamePanelWidth = 900;

QFont PixelFont(const char* family, int pixelSize)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    return font;
}

std::string ToPath(const QString& fileName)
{
    return fileName.toStdString();
}

// The text column's delegate: tells the window which cell an in-place edit
// is about to write, while the cell still holds its old text, so that the
// edit can be undone.
class EditRecordingDelegate : public QStyledItemDelegate {
public:
    EditRecordingDelegate(std::function<void(const QModelIndex&)> beforeWrite, QObject* parent)
        : QStyledItemDelegate(parent), beforeWrite_(std::move(beforeWrite))
    {
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        beforeWrite_(index);
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    std::function<void(const QModelIndex&)> beforeWrite_;
};

}  // namespace

TStringsForm::TStringsForm(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>())
{
    setObjectName(QStringLiteral("StringsForm"));
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    setGeometry(456, 232, 800, 640);

    // The designed table: 886 empty strings.
    table_.setRowCount(kDesignedStringCount + 1);

    createActions();
    createMenus();
    createToolBar();
    createGrid();
    createStatusBar();
    setGridFont(GridFont{QFont(QStringLiteral("Segoe UI"), 9), Qt::black});
    fontDialogFont = gridFont_;
    retranslateUi();
    updateUndoActions();
}

TStringsForm::~TStringsForm()
{
    if (StringsForm == this)
        StringsForm = nullptr;
    // The grid and its model work on table_, which is destroyed before the
    // base class closes the window: an editor still open would commit into
    // it on losing the focus. They go first, while the table still lives.
    delete StringGrid;
    StringGrid = nullptr;
    delete model_;
    model_ = nullptr;
}

void TStringsForm::setDialogs(std::unique_ptr<Dialogs> dialogs)
{
    if (dialogs)
        dialogs_ = std::move(dialogs);
}

// ---------------------------------------------------------------- building

void TStringsForm::connectCommand(QAction* action, void (TStringsForm::*handler)())
{
    connect(action, &QAction::triggered, this, [this, handler] {
        // A command works on the table as the user sees it: an edit in
        // progress is committed first.
        if (!IsBusy())
            StringGrid->finishEditing();
        RunGuarded([this, handler] { (this->*handler)(); });
    });
}

void TStringsForm::createActions()
{
    auto makeAction = [this](const char* name, const QIcon& icon, void (TStringsForm::*handler)()) {
        auto* action = new QAction(icon, QString(), this);
        action->setObjectName(QString::fromLatin1(name));
        connectCommand(action, handler);
        return action;
    };
    ActionOpen = makeAction("ActionOpen", ThemedIcon("document-open", QStyle::SP_DialogOpenButton),
                            &TStringsForm::ActionOpenExecute);
    ActionOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ActionNew = makeAction("ActionNew", ThemedIcon("document-new", QStyle::SP_FileIcon), &TStringsForm::ActionNewExecute);
    ActionNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    ActionSave = makeAction("ActionSave", ThemedIcon("document-save", QStyle::SP_DialogSaveButton),
                            &TStringsForm::ActionSaveExecute);
    ActionSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ActionInsert = makeAction("ActionInsert", ThemedIcon("list-add", QStyle::SP_ArrowDown),
                              &TStringsForm::ActionInsertExecute);
    ActionDelete = makeAction("ActionDelete", ThemedIcon("list-remove", QStyle::SP_TrashIcon),
                              &TStringsForm::ActionDeleteExecute);
    ActionFindReplace = makeAction("ActionFindReplace",
                                   ThemedIcon("edit-find-replace", QStyle::SP_FileDialogContentsView),
                                   &TStringsForm::ActionFindReplaceExecute);
    ActionFindReplace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    ActionFont = makeAction("ActionFont", ThemedIcon("preferences-desktop-font", QStyle::SP_FileDialogDetailedView),
                            &TStringsForm::ActionFontExecute);
    ActionImport = makeAction("ActionImport", ThemedIcon("insert-text", QStyle::SP_FileDialogStart),
                              &TStringsForm::ActionImportExecute);
    ActionImport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    ActionUndo = makeAction("ActionUndo", ThemedIcon("edit-undo", QStyle::SP_ArrowBack),
                            &TStringsForm::ActionUndoExecute);
    ActionUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    ActionRedo = makeAction("ActionRedo", ThemedIcon("edit-redo", QStyle::SP_ArrowForward),
                            &TStringsForm::ActionRedoExecute);
    ActionRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    GameDirectoryMenuItem = makeAction("GameDirectoryMenuItem", ThemedIcon("folder-open", QStyle::SP_DirOpenIcon),
                                       &TStringsForm::GameDirectoryMenuItemClick);
    SaveAsMenuItem = makeAction("SaveAsMenuItem", ThemedIcon("document-save-as", QStyle::SP_DialogSaveButton),
                                &TStringsForm::SaveAsMenuItemClick);
    GoToItem = makeAction("GoToItem", ThemedIcon("go-jump", QStyle::SP_ArrowRight), &TStringsForm::GoToItemClick);
    GoToItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    ReloadButton = makeAction("ReloadButton", ThemedIcon("view-refresh", QStyle::SP_BrowserReload),
                              &TStringsForm::ReloadButtonClick);
    AboutMenuItem = makeAction("AboutMenuItem", QIcon(), &TStringsForm::AboutMenuItemClick);

    const QIcon languageIcon = ThemedIcon("preferences-desktop-locale", QStyle::SP_ComputerIcon);
    EnglishMenuItem = makeAction("EnglishMenuItem", languageIcon, &TStringsForm::EnglishMenuItemClick);
    JapaneseMenuItem = makeAction("JapaneseMenuItem", languageIcon, &TStringsForm::JapaneseMenuItemClick);
    FrenchMenuItem = makeAction("FrenchMenuItem", languageIcon, &TStringsForm::FrenchMenuItemClick);
    // Radio items of one group, of which none need be checked: the language
    // switch checks the one it applied, or none.
    LanguageGroup = new QActionGroup(this);
    LanguageGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* item : {EnglishMenuItem, JapaneseMenuItem, FrenchMenuItem}) {
        item->setCheckable(true);
        LanguageGroup->addAction(item);
    }
}

void TStringsForm::createMenus()
{
    FileMenuItem = menuBar()->addMenu(QString());
    FileMenuItem->setObjectName(QStringLiteral("FileMenuItem"));
    FileMenuItem->addAction(GameDirectoryMenuItem);
    FileMenuItem->addSeparator()->setObjectName(QStringLiteral("Separator1"));
    FileMenuItem->addAction(ActionNew);
    FileMenuItem->addAction(ActionImport);
    FileMenuItem->addSeparator()->setObjectName(QStringLiteral("Separator2"));
    FileMenuItem->addAction(ActionOpen);
    FileMenuItem->addAction(ActionSave);
    FileMenuItem->addAction(SaveAsMenuItem);

    EditMenuItem = menuBar()->addMenu(QString());
    EditMenuItem->setObjectName(QStringLiteral("EditMenuItem"));
    EditMenuItem->addAction(GoToItem);
    EditMenuItem->addAction(ActionInsert);
    EditMenuItem->addAction(ActionDelete);
    EditMenuItem->addAction(ActionFont);
    EditMenuItem->addAction(ActionFindReplace);
    EditMenuItem->addSeparator()->setObjectName(QStringLiteral("Separator3"));
    EditMenuItem->addAction(ActionUndo);
    EditMenuItem->addAction(ActionRedo);

    LanguageMenu = menuBar()->addMenu(QString());
    LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    LanguageMenu->addAction(EnglishMenuItem);
    LanguageMenu->addAction(JapaneseMenuItem);
    LanguageMenu->addAction(FrenchMenuItem);

    // "About" acts itself, straight from the menu bar.
    menuBar()->addAction(AboutMenuItem);
}

void TStringsForm::createToolBar()
{
    ToolBar = addToolBar(QString());
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    auto* gap = new QWidget(ToolBar);
    gap->setObjectName(QStringLiteral("ToolButton4"));
    gap->setFixedWidth(kToolBarGap);
    ToolBar->addWidget(gap);

    auto addButton = [this](QAction* action, const char* name) {
        ToolBar->addAction(action);
        ToolBar->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
    };
    addButton(ActionNew, "NewButton");
    addButton(ActionOpen, "OpenButton");
    addButton(ActionSave, "SaveButton");
    addButton(ReloadButton, "ReloadButton");
    ToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton5"));
    addButton(ActionInsert, "InsertButton");
    addButton(ActionDelete, "DeleteButton");
    ToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton3"));
    addButton(ActionFindReplace, "FindButton");
    addButton(ActionFont, "FontButton");
    ToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton2"));

    CodePageSpinEdit = new QSpinBox(ToolBar);
    CodePageSpinEdit->setObjectName(QStringLiteral("CodePageSpinEdit"));
    CodePageSpinEdit->setRange(kMinCodePage, kMaxCodePage);
    CodePageSpinEdit->setValue(kDefaultCodePage);
    CodePageSpinEdit->setFont(PixelFont("Segoe UI", 29));
    ToolBar->addWidget(CodePageSpinEdit);
    // QSpinBox reports only real changes, as the handler expects.
    connect(CodePageSpinEdit, &QSpinBox::valueChanged, this, [this] { CodePageSpinEditChange(); });

    CodePageComboBox = new QComboBox(ToolBar);
    CodePageComboBox->setObjectName(QStringLiteral("CodePageComboBox"));
    CodePageComboBox->setFont(PixelFont("Segoe UI", 16));
    for (int i = 0; i <= kOtherItem; ++i)
        CodePageComboBox->addItem(QString());
    CodePageComboBox->setCurrentIndex(0);
    ToolBar->addWidget(CodePageComboBox);
    // `activated` comes only from the user's choice, never from the program.
    connect(CodePageComboBox, &QComboBox::activated, this, [this] { RunGuarded([this] { CodePageComboBoxSelect(); }); });
}

void TStringsForm::createGrid()
{
    StringGrid = new StringGridView(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    model_ = new StringTableModel(table_, this);
    StringGrid->setModel(model_);
    history_ = new TableHistory(*model_, this);
    connect(history_, &TableHistory::changed, this, &TStringsForm::updateUndoActions);
    StringGrid->setItemDelegateForColumn(
        StringTableModel::kTextColumn, new EditRecordingDelegate(
                                           [this](const QModelIndex& cell) {
                                               const int row = cell.row() + 1;
                                               pendingEdit_ = PendingEdit{row, std::string(table_.text(row))};
                                           },
                                           StringGrid));
    StringGrid->setColumnWidth(StringTableModel::kNumberColumn, StringGridView::kNumberColumnWidth);
    StringGrid->horizontalHeader()->setFont(PixelFont("Segoe UI", 19));
    setCentralWidget(StringGrid);

    connect(StringGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    StringGridSelection(current.column(), current.row() + 1);
            });
    connect(StringGrid, &QAbstractItemView::doubleClicked, this,
            [this] { RunGuarded([this] { StringGridDblClick(); }); });
    connect(StringGrid, &StringGridView::editingDone, this, [this](const QModelIndex& edited) {
        RunGuarded([this, row = edited.row() + 1] { StringGridEditingDone(row); });
    });
    connect(StringGrid, &StringGridView::rowMoveRequested, this,
            [this](int from, int to) { RunGuarded([this, from, to] { moveRowByDrag(from + 1, to + 1); }); });
}

void TStringsForm::createStatusBar()
{
    StatusBar1 = new PanelStatusBar(2, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setPanelWidth(kFileNamePanel, kInitialFileNamePanelWidth);
    StatusBar1->setPanelWidth(kStringNumberPanel, kStringNumberPanelWidth);
    setStatusBar(StatusBar1);
}

void TStringsForm::retranslateUi()
{
    setWindowTitle(tr("Grimhollow String Editor"));

    FileMenuItem->setTitle(tr("File"));
    EditMenuItem->setTitle(tr("Edit"));
    LanguageMenu->setTitle(tr("Language"));

    // Hints show as tooltips only: a status tip would hide the two status
    // panels (the current file name and string number) while it shows.
    auto describe = [](QAction* action, const QString& caption, const QString& hint) {
        action->setText(caption);
        action->setToolTip(hint.isEmpty() ? caption : hint);
    };
    describe(ActionOpen, tr("Open"), tr("Open"));
    describe(ActionNew, tr("New"), tr("New file"));
    describe(ActionSave, tr("Save"), tr("Save"));
    describe(ActionInsert, tr("Insert"), tr("Insert"));
    describe(ActionDelete, tr("Delete"), tr("Delete"));
    describe(ActionFindReplace, tr("Find and replace"), tr("Find and replace"));
    describe(ActionFont, tr("Font"), tr("Font"));
    describe(ActionImport, tr("Import from Script"), QString());
    describe(GameDirectoryMenuItem, tr("Set game directory"), QString());
    describe(SaveAsMenuItem, tr("Save As ..."), QString());
    describe(GoToItem, tr("Go to..."), QString());
    describe(ReloadButton, tr("Reload"), tr("Reload"));
    describe(EnglishMenuItem, tr("English"), QString());
    describe(JapaneseMenuItem, tr("Japanese"), QString());
    describe(FrenchMenuItem, tr("French"), QString());
    describe(AboutMenuItem, tr("About"), QString());
    describe(ActionUndo, tr("Undo"), QString());
    describe(ActionRedo, tr("Redo"), QString());

    CodePageSpinEdit->setToolTip(tr("Code page number"));
    CodePageComboBox->setToolTip(tr("Code page"));
    for (size_t i = 0; i < kCodePageFamilies.size(); ++i)
        CodePageComboBox->setItemText(static_cast<int>(i), tr(kCodePageFamilies[i].caption));
    CodePageComboBox->setItemText(kOtherItem, tr(kOtherCaption));

    model_->setTextColumnTitle(tr("Text"));
}

// ---------------------------------------------------------------- state

int TStringsForm::currentCodePage() const
{
    return CodePageSpinEdit->value();
}

void TStringsForm::setCurrentCodePage(int codePage)
{
    CodePageSpinEdit->setValue(codePage);
}

QString TStringsForm::currentFileName() const
{
    return StatusBar1->panelText(kFileNamePanel);
}

void TStringsForm::setCurrentFileName(const QString& fileName)
{
    StatusBar1->setPanelText(kFileNamePanel, fileName);
}

int TStringsForm::currentRow() const
{
    return StringGrid->currentModelRow() + 1;
}

int TStringsForm::currentColumn() const
{
    const QModelIndex current = StringGrid->currentIndex();
    return current.isValid() ? current.column() : StringTableModel::kTextColumn;
}

void TStringsForm::setGridFont(const GridFont& font)
{
    gridFont_ = font;
    StringGrid->setFont(font.font);
    model_->setTextColour(font.colour);
    // Rows follow the font's height; the title row keeps its own font.
    StringGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font.font).height() + 6);
}

FileDialogRequest TStringsForm::openDialogRequest() const
{
    return {openDialogDirectory,
            ToQtFilter(tr("GUI strings files|gtext_*.dat|Text strings files|text_*.dat|Map strings files|map*.*.dat|"
                          "Original strings files|text.dat|The Undervaults strings files|uv1text.dat|All dat files|"
                          "*.dat|Text files|*.txt|Portable Object files|*.po;*.pot")),
            QStringLiteral("dat")};
}

FileDialogRequest TStringsForm::saveDialogRequest() const
{
    return {QString(),
            ToQtFilter(tr("GH strings file|*.dat|Text file|*.txt|POT Translation Template|*.pot|CSV file|*.csv")),
            QStringLiteral("dat")};
}

FileDialogRequest TStringsForm::importDialogRequest() const
{
    return {importDialogDirectory, ToQtFilter(tr("Level Script|map*.txt")), QString()};
}

FileDialogRequest TStringsForm::selectDirectoryDialogRequest() const
{
    return {openDialogDirectory, ToQtFilter(tr("Hollowforge executable|hollowforge.exe")), QString()};
}

void TStringsForm::RunGuarded(const std::function<void()>& command)
{
    if (IsBusy())
        return;
    try {
        command();
    } catch (const std::exception& error) {
        dialogs().ShowError(this, QString::fromUtf8(error.what()));
    }
}

// ---------------------------------------------------------------- the table

std::vector<int> TStringsForm::selectedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : StringGrid->selectionModel()->selection()) {
        if (range.left() > StringTableModel::kTextColumn || range.right() < StringTableModel::kTextColumn)
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row + 1);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TStringsForm::setCurrentRowSelected(int row)
{
    QItemSelectionModel* selection = StringGrid->selectionModel();
    if (table_.stringCount() == 0) {
        selection->clear();
        return;
    }
    const int tableRow = std::clamp(row, 1, table_.rowCount() - 1);
    const QModelIndex cell = model_->index(tableRow - 1, std::max(currentColumn(), 1));
    selection->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TStringsForm::replaceTable(StringTable& fresh, int currentRowAfter)
{
    model_->replaceTable(fresh);
    setCurrentRowSelected(currentRowAfter);
}

void TStringsForm::recordTableReplaced(StringTable& previous, const QString& previousFileName, int previousRow)
{
    pendingEdit_.reset();
    history_->record(WholeTableStep(*this, std::move(previous), previousFileName, previousRow));
}

// ---------------------------------------------------------------- undo

void TStringsForm::updateUndoActions()
{
    ActionUndo->setEnabled(history_->canUndo());
    ActionRedo->setEnabled(history_->canRedo());
}

void TStringsForm::ActionUndoExecute()
{
    history_->undo();
}

void TStringsForm::ActionRedoExecute()
{
    history_->redo();
}

void TStringsForm::RefreshIndices()
{
    model_->refreshIndices();
}

void TStringsForm::ActionNewExecute()
{
    QString text;
    long long count = 0;
    while (count <= 0) {
        const std::optional<QString> answer =
            dialogs().InputQuery(this, tr("New file"), tr("Number of strings:"), text);
        if (!answer)
            return;
        text = *answer;
        bool isNumber = false;
        count = text.toLongLong(&isNumber);
        if (!isNumber || count > kMaxNewStrings)
            count = 0;
    }
    const TableHistory::OwnChange own(*history_);
    const int keepRow = currentRow();
    const QString previousFileName = currentFileName();
    StringTable fresh;
    fresh.setRowCount(static_cast<int>(count) + 1);
    replaceTable(fresh, keepRow);
    setCurrentFileName(QString());
    RefreshIndices();
    recordTableReplaced(fresh, previousFileName, keepRow);
}

void TStringsForm::ActionInsertExecute()
{
    const TableHistory::OwnChange own(*history_);
    const int row = currentRow();
    const int at = row >= 1 ? row + 1 : 1;
    StringTable::NumberColumn numbersBefore = table_.numberColumn();
    model_->insertRows(at - 1, 1);
    StringGridColRowInserted(false, at, at);
    RefreshIndices();
    pendingEdit_.reset();
    history_->record(InsertStep(*this, at, std::move(numbersBefore)));
}

void TStringsForm::ActionDeleteExecute()
{
    const TableHistory::OwnChange own(*history_);
    const int keepRow = currentRow();
    const std::vector<int> rows = selectedRows();
    RowTexts removed;
    for (int row : rows)
        removed.add(row, table_.text(row));
    removed.shrinkToFit();
    StringTable::NumberColumn numbersBefore = table_.numberColumn();
    model_->removeTableRows(rows);
    setCurrentRowSelected(keepRow);
    RefreshIndices();
    // An empty table has nothing to delete.
    if (removed.empty())
        return;
    pendingEdit_.reset();
    history_->record(DeleteStep(*this, std::move(removed), std::move(numbersBefore)));
}

void TStringsForm::moveRowByDrag(int from, int to)
{
    const TableHistory::OwnChange own(*history_);
    StringTable::NumberColumn numbersBefore = table_.numberColumn();
    model_->moveTableRow(from, to);
    StringGridColRowMoved(false, from, to);
    if (from == to)
        return;
    pendingEdit_.reset();
    history_->record(MoveStep(*this, from, to, std::move(numbersBefore)));
}

void TStringsForm::StringGridColRowMoved(bool, int, int)
{
    RefreshIndices();
}

void TStringsForm::StringGridColRowInserted(bool, int, int)
{
    RefreshIndices();
}

void TStringsForm::StringGridDblClick()
{
    const int row = currentRow();
    if (row < 1)
        return;
    const std::string_view text = table_.text(row);
    dialogs().ShowMessage(this, QString(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TStringsForm::StringGridSelection(int, int row)
{
    SelectedRow = row;
    StatusBar1->setPanelText(kStringNumberPanel, QString::number(row - 1));
}

void TStringsForm::StringGridEditingDone(int row)
{
    std::optional<PendingEdit> pending = std::exchange(pendingEdit_, std::nullopt);
    if (row < 1 || row >= table_.rowCount())
        return;
    // Without a write (the text was left as it was) the edit starts from the
    // cell as it is now; the ligature splitting alone may still change it.
    std::string before = pending && pending->row == row ? std::move(pending->before) : std::string(table_.text(row));
    std::string text(table_.text(row));
    SplitLigatures(text);
    model_->setString(row, text);
    if (text != before)
        history_->record(TextStep(*this, row, std::move(before), std::move(text)));
}

void TStringsForm::replaceInCurrentRow(std::string_view find, std::string_view replacement, bool matchCase)
{
    const int row = currentRow();
    if (row < 1 || row >= table_.rowCount())
        return;
    std::string before(table_.text(row));
    std::string after = ReplaceInString(before, find, replacement, matchCase);
    model_->setString(row, after);
    if (after == before)
        return;
    pendingEdit_.reset();
    history_->record(TextStep(*this, row, std::move(before), std::move(after)));
}

void TStringsForm::replaceInAllRows(std::string_view find, std::string_view replacement, bool matchCase)
{
    // Only the strings that change are rewritten, and only their old texts
    // are kept for undo: no copy of the table, however large.
    RowTexts before;
    try {
        const RecordTextChanges recording(table_, before);
        ReplaceAll(table_, find, replacement, matchCase);
    } catch (...) {
        // Out of memory half way: the strings already replaced go back, so
        // the failed command changes nothing.
        before.swapWithTable(table_);
        throw;
    }
    if (before.empty())
        return;
    before.shrinkToFit();
    // The rows come in ascending order; the view is told once for them all.
    emit model_->dataChanged(model_->index(before.rows().front() - 1, StringTableModel::kTextColumn),
                             model_->index(before.rows().back() - 1, StringTableModel::kTextColumn),
                             {Qt::DisplayRole, Qt::EditRole});
    pendingEdit_.reset();
    history_->record(RowTextsStep(*this, std::move(before)));
}

void TStringsForm::JumpTo(int stringNumber)
{
    const QModelIndex cell = model_->index(stringNumber, StringTableModel::kTextColumn);
    if (!cell.isValid())
        return;
    StringGrid->selectionModel()->setCurrentIndex(cell,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    StringGrid->scrollTo(cell);
}

// ---------------------------------------------------------------- code pages

void TStringsForm::CodePageSpinEditChange()
{
    // Showing the family is no choice of the user's: the combo box's
    // handler must not run.
    const QSignalBlocker blocker(CodePageComboBox);
    CodePageComboBox->setCurrentIndex(FamilyItemOf(CodePageSpinEdit->value()));
}

void TStringsForm::CodePageComboBoxSelect()
{
    const int item = CodePageComboBox->currentIndex();
    if (item < 0 || item >= kOtherItem)
        return;
    setCurrentCodePage(kCodePageFamilies[static_cast<size_t>(item)].codePage);
}

void TStringsForm::GetCodePage(const QString& fileName)
{
    int codePage = currentCodePage();
    ghs::GetCodePage(ToPath(fileName), codePage);
    setCurrentCodePage(codePage);
}

// ---------------------------------------------------------------- files

bool TStringsForm::LoadFile(const QString& fileName)
{
    const TableHistory::OwnChange own(*history_);
    const std::string path = ToPath(fileName);
    int codePage = currentCodePage();
    // The file name's language code stays the current code page even when
    // the read then fails.
    const auto applyCodePage = qScopeGuard([&] { setCurrentCodePage(codePage); });
    StringTable fresh;
    bool loaded = false;
    ReadReport report;
    RunBusy([&] { loaded = ghs::LoadFile(fresh, codePage, path, report); });
    if (!loaded)
        return false;
    const int previousRow = currentRow();
    const QString previousFileName = currentFileName();
    replaceTable(fresh, 1);
    setCurrentFileName(fileName);
    if (currentRow() >= 1)
        StringGridSelection(currentColumn(), currentRow());
    recordTableReplaced(fresh, previousFileName, previousRow);
    return true;
}

void TStringsForm::SaveFile(const QString& fileName)
{
    const int codePage = currentCodePage();
    std::string next;
    RunBusy([&] { next = ghs::SaveFile(table_, codePage, ToPath(fileName)); });
    setCurrentFileName(next.empty() ? QString() : fileName);
}

void TStringsForm::ImportFromScript(const QString& fileName)
{
    const TableHistory::OwnChange own(*history_);
    const std::string path = ToPath(fileName);
    const int codePage = currentCodePage();
    StringTable fresh;
    RunBusy([&] { ghs::ImportFromScript(fresh, path, codePage); });
    const int previousRow = currentRow();
    const QString previousFileName = currentFileName();
    setCurrentFileName(QString());
    replaceTable(fresh, 1);
    RefreshIndices();
    importDialogDirectory = QString::fromStdString(DirectoryOf(path));
    recordTableReplaced(fresh, previousFileName, previousRow);
}

void TStringsForm::ActionOpenExecute()
{
    const QString fileName = dialogs().OpenDialog(this, openDialogRequest());
    if (!fileName.isEmpty())
        LoadFile(fileName);
}

void TStringsForm::SaveAsMenuItemClick()
{
    const QString fileName = dialogs().SaveDialog(this, saveDialogRequest());
    if (!fileName.isEmpty())
        SaveFile(fileName);
}

void TStringsForm::ActionSaveExecute()
{
    const QString fileName = currentFileName();
    if (!fileName.isEmpty() && SavesBackInPlace(ToPath(fileName)))
        SaveFile(fileName);
    else
        SaveAsMenuItemClick();
}

void TStringsForm::ReloadButtonClick()
{
    const TableHistory::OwnChange own(*history_);
    const QString fileName = currentFileName();
    if (!fileName.isEmpty()) {
        const int codePage = currentCodePage();
        StringTable fresh;
        bool reloaded = false;
        ReadReport report;
        RunBusy([&] { reloaded = ghs::ReloadFile(fresh, codePage, ToPath(fileName), report); });
        if (reloaded) {
            const int previousRow = currentRow();
            replaceTable(fresh, previousRow);
            recordTableReplaced(fresh, fileName, previousRow);
        }
    }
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
    StatusBar1->setPanelWidth(kFileNamePanel, width() - kStringNumberPanelWidth);
}

void TStringsForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

void TStringsForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TStringsForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QMainWindow::changeEvent(event);
}

namespace {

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
    StringGrid->finishEditing();
    RunGuarded([this, &paths] { FormDropFiles(paths); });
}

}  // namespace ghs
