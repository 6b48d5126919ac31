/*
 * Filters and decorates the string rows for the grid. Row acceptance is computed from the
 * document's text and the facing source text, while glyph marks come from the translation status
 * and are added in data(). Signals from the status repaint the text column, and a changed source
 * rebuilds the rows.
 */
#include "ui/untranslated_filter.h"

#include "table/translation_progress.h"
#include "ui/glyph_marks.h"
#include "ui/source_table.h"
#include "ui/string_document.h"
#include "ui/string_table_model.h"
#include "ui/translation_status.h"

namespace ghs {

UntranslatedFilterModel::UntranslatedFilterModel(StringDocument& document, const TranslationStatus& status,
                                                 QObject* parent)
    : QSortFilterProxyModel(parent), document_(document), status_(status)
{
    setSourceModel(document_.model());
    connect(&status_, &TranslationStatus::marksChanged, this, &UntranslatedFilterModel::marksChanged);
    // With the filter off every row is accepted whatever the source holds, so no rebuild is
    // needed.
    connect(&document_, &StringDocument::sourceChanged, this, [this] {
        if (onlyUntranslated_)
            invalidate();
    });
}

void UntranslatedFilterModel::setShowOnlyUntranslated(bool only)
{
    if (only == onlyUntranslated_)
        return;
    onlyUntranslated_ = only;
    invalidate();
}

bool UntranslatedFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (!onlyUntranslated_)
        return true;
    // Asked while the model's signals are still being delivered, so it
    // looks at the strings themselves, not at the status that follows them.
    const int tableRow = sourceRow + 1;
    // Model row 0 is table row 1. A row beyond the table's end is judged as empty text instead of
    // being read.
    const StringTable& table = document_.table();
    const SourceTable& source = document_.source();
    const std::string_view text = tableRow < table.rowCount() ? table.text(tableRow) : std::string_view();
    return !IsTranslated(text, source.textFacing(tableRow), source.isOpen());
}

QVariant UntranslatedFilterModel::data(const QModelIndex& index, int role) const
{
    // The status is asked by table row, so the view row is mapped first: if view row 0 shows model
    // row 6, table row 7 is asked.
    if (index.isValid() && index.column() == StringTableModel::kTextColumn && IsGlyphMarkRole(role))
        return GlyphMark(status_, mapToSource(index).row() + 1, role);
    return QSortFilterProxyModel::data(index, role);
}

void UntranslatedFilterModel::marksChanged()
{
    // Rows here are the filtered ones, which may be none even when the document has strings.
    if (rowCount() > 0)
        emit dataChanged(index(0, StringTableModel::kTextColumn),
                         index(rowCount() - 1, StringTableModel::kTextColumn), GlyphMarkRoles());
}

}  // namespace ghs
