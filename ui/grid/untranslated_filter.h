#pragma once

#include <QAbstractProxyModel>
#include <QList>
#include <QPersistentModelIndex>

#include <utility>
#include <vector>

namespace ghs {

class StringDocument;
class TranslationStatus;

// What the grid shows of the document's model: every row, or with "Show
// only untranslated and changed" the rows whose string does not count as
// translated or whose source string differs from the previous source's of
// the same number, in table order and with their own string numbers. Edits pass through to
// the model, so they stay the document's undoable steps; a row an edit
// translates leaves the view, and one an undo or an insertion leaves
// untranslated comes into it. The text cells carry the marks of the
// translation checks (glyph_marks.h).
//
// Written for a million rows, where QSortFilterProxyModel rebuilds its
// mapping of every row after each reset and walks every row of each
// change: while every row shows, each index and signal passes through
// as it is; while filtering, the rows shown are one ascending list, an
// insertion or removal shifts it, a change of a few strings inserts or
// removes their rows, and only a move, a reset, a change of many strings
// or switching the filter rebuilds it, as one layout change rather than a
// signal per row that comes or goes.
class UntranslatedFilterModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    UntranslatedFilterModel(StringDocument& document, const TranslationStatus& status, QObject* parent = nullptr);

    void setShowOnlyUntranslated(bool only);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    bool accepts(int sourceRow) const;
    // From the rows' strings, or when `fromVerdicts` and the status is
    // current from its verdicts, which say the same at a fraction of the
    // cost.
    void rebuild(bool fromVerdicts = false);
    // The shown rows [first, second) that source rows [first, last] cover.
    std::pair<int, int> shownRange(int first, int last) const;
    void connectSource();

    // A change the rows shown follow as a whole: the persistent indexes are
    // carried over through the source's own.
    void beginLayoutChange();
    void endLayoutChange();

    void sourceRowsInserted(int first, int last);
    void sourceRowsAboutToBeRemoved(int first, int last);
    void sourceRowsRemoved(int first, int last);
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    // Inserts or removes the rows among [first, last] whose string now
    // counts otherwise; false when too many did for a signal each.
    bool followAcceptance(int first, int last);
    void marksChanged();

    StringDocument& document_;
    const TranslationStatus& status_;
    bool filtering_ = false;
    // While filtering: the source rows shown, ascending.
    std::vector<int> rows_;
    QModelIndexList layoutFrom_;
    QList<QPersistentModelIndex> layoutSource_;
};

}  // namespace ghs
