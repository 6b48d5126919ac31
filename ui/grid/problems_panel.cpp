/*
 * Lists translation problems in a dock and lets the user narrow them to one kind. The model walks
 * the checked rows of the status and stores a small entry for each problem, then asks the status
 * for the message when a view wants it. A change in the status rebuilds the list if the panel is
 * visible, or else marks it stale for the next show. Choosing a kind rebuilds it at once, and
 * activating an entry sends out its table row.
 */
#include "ui/grid/problems_panel.h"

#include "spelling/misspellings.h"
#include "ui/grid/translation_status.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace ghs {

// ---------------------------------------------------------------- the list

ProblemsModel::ProblemsModel(const TranslationStatus& status, QObject* parent)
    : QAbstractTableModel(parent), status_(status)
{
}

void ProblemsModel::setKinds(int kinds)
{
    kinds_ = kinds;
    rebuild();
}

void ProblemsModel::rebuild()
{
    // The reset tells views to drop their old indexes, as entries may vanish or move. It has to
    // enclose the whole refill.
    beginResetModel();
    entries_.clear();
    const int rows = status_.checkedRows();
    for (int tableRow = 1; tableRow <= rows; ++tableRow) {
        // Both sides are bit sets, so a row with no problem of a chosen kind skips the inner loop.
        const CheckSet found = status_.markedProblems(tableRow) & kinds_;
        if (found)
            for (const TranslationCheck& check : TranslationChecks())
                if (found & BitOf(check.kind))
                    entries_.push_back({tableRow, check.kind});
        // Misspelt words add one entry per row, after its checks: a misspelt row that fails two
        // checks gives three entries under all kinds.
        if ((kinds_ & kSpellingKind) && status_.isMisspelt(tableRow))
            entries_.push_back({tableRow, std::nullopt});
    }
    endResetModel();
}

int ProblemsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int ProblemsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ProblemsModel::data(const QModelIndex& index, int role) const
{
    // The tooltip repeats the cell's text, so a message cut off by the column can still be read
    // whole.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Entry& entry = entries_[static_cast<size_t>(index.row())];
    switch (index.column()) {
    // Table row 1 is shown as 0.
    case kStringColumn:
        // String numbers as the grid's number column shows them.
        return entry.tableRow - 1;
    case kKindColumn:
        return QString::fromLatin1(entry.kind ? CheckOfKind(*entry.kind).name : kSpellingCheckName);
    default:
        return entry.kind ? status_.problemMessage(entry.tableRow, *entry.kind)
                          : status_.spellingMessage(entry.tableRow);
    }
}

QVariant ProblemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case kStringColumn:
        //: Column of the Problems panel: the string's number.
        return ProblemsPanel::tr("String");
    case kKindColumn:
        //: Column of the Problems panel: the check's name, as "placeholders".
        return ProblemsPanel::tr("Kind");
    default:
        return ProblemsPanel::tr("Message");
    }
}

// ---------------------------------------------------------------- the dock

ProblemsPanel::ProblemsPanel(const TranslationStatus& status, QWidget* parent)
    : QDockWidget(parent), model_(new ProblemsModel(status, this)), kinds_(new QComboBox), list_(new QTableView)
{
    setObjectName(QStringLiteral("ProblemsPanel"));
    kinds_->setObjectName(QStringLiteral("ProblemKinds"));
    list_->setObjectName(QStringLiteral("ProblemList"));
    // Each item carries its mask of kinds as data, which kindChosen() reads back. This one must
    // stay first, since retranslate() writes its text by index 0.
    kinds_->addItem(QString(), ProblemsModel::kAllKinds);
    for (const TranslationCheck& check : TranslationChecks())
        kinds_->addItem(QString::fromLatin1(check.name), static_cast<int>(BitOf(check.kind)));
    kinds_->addItem(QString::fromLatin1(kSpellingCheckName), ProblemsModel::kSpellingKind);
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(kinds_);
    layout->addWidget(list_);
    setWidget(content);
    retranslate();

    // Connected whether or not the panel is shown; marksChanged() decides if the list is rebuilt
    // now or later.
    connect(&status, &TranslationStatus::marksChanged, this, &ProblemsPanel::marksChanged);
    connect(&status, &TranslationStatus::spellingChanged, this, &ProblemsPanel::marksChanged);
    // Connected after the items are added, so that filling the box does not rebuild the list. The
    // model already starts with all kinds, which matches item 0.
    connect(kinds_, &QComboBox::currentIndexChanged, this, &ProblemsPanel::kindChosen);
    connect(list_, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { emit rowActivated(model_->tableRowAt(index.row())); });
}

void ProblemsPanel::retranslate()
{
    setWindowTitle(tr("Problems"));
    //: The first choice of the Problems panel's kind filter.
    kinds_->setItemText(0, tr("All kinds"));
}

void ProblemsPanel::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    // stale_ starts true, so the first show fills the list. The widget already counts as visible
    // here, so marksChanged() rebuilds and clears the flag.
    if (stale_)
        marksChanged();
}

void ProblemsPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Header texts are looked up on demand, so the view has to be told to fetch them again.
        model_->headerDataChanged(Qt::Horizontal, 0, ProblemsModel::kColumnCount - 1);
    }
    QDockWidget::changeEvent(event);
}

void ProblemsPanel::marksChanged()
{
    // A hidden panel catches up when it is shown.
    stale_ = !isVisible();
    if (!stale_)
        model_->rebuild();
}

void ProblemsPanel::kindChosen(int index)
{
    model_->setKinds(kinds_->itemData(index).toInt());
}

}  // namespace ghs
