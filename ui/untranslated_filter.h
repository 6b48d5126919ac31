#pragma once

#include <QSortFilterProxyModel>

namespace ghs {

class StringDocument;
class TranslationStatus;

// What the grid shows of the document's model: every row, or with "Show
// only untranslated" the rows whose string does not count as translated,
// in table order and with their own string numbers. Edits, insertions and
// deletions pass through to the document as from the model itself, so they
// stay undoable steps; a row an edit translates leaves the view, and one an
// undo or an insertion makes untranslated comes into it. The text cells
// carry the marks of the strings the code page would not write faithfully
// (glyph_marks.h).
//
// Switching the filter, or a new source while it is on, rebuilds the rows
// in one pass (a layout change) rather than a signal per row that comes or
// goes, which on a million rows the view could not follow.
class UntranslatedFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    UntranslatedFilterModel(StringDocument& document, const TranslationStatus& status, QObject* parent = nullptr);

    bool showsOnlyUntranslated() const { return onlyUntranslated_; }
    void setShowOnlyUntranslated(bool only);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    void marksChanged();

    StringDocument& document_;
    const TranslationStatus& status_;
    bool onlyUntranslated_ = false;
};

}  // namespace ghs
