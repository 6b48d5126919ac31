/*
 * Builds the style option for one title from the model's header data, the window's active state
 * and the section's place among the visible ones, setting each field itself without calling
 * QHeaderView's version.
 */
#include "ui/grid/title_header.h"

#include <QStyleOptionHeader>

namespace ghs {

TitleHeaderView::TitleHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void TitleHeaderView::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    if (!option || !model())
        return;
    option->section = logicalIndex;
    const QVariant alignment = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
    // A model that gives no alignment returns an invalid variant, whose toInt() would be 0, no
    // alignment at all.
    option->textAlignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : defaultAlignment();
    option->iconAlignment = Qt::AlignVCenter;
    option->text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    option->icon = model()->headerData(logicalIndex, orientation(), Qt::DecorationRole).value<QIcon>();
    option->orientation = orientation();
    option->sortIndicator = QStyleOptionHeader::None;
    option->selectedPosition = QStyleOptionHeader::NotAdjacent;
    if (window()->isActiveWindow())
        option->state |= QStyle::State_Active;

    // Where the section stands among the shown ones, for the style's edges.
    int first = -1;
    int last = -1;
    // Goes by visual position, since sections can be moved, and skips hidden ones. With four
    // sections and visual 0 hidden, first is 1 and last is 3, so visual 1 gets Beginning and 2
    // gets Middle.
    for (int visual = 0; visual < count(); ++visual) {
        if (isSectionHidden(this->logicalIndex(visual)))
            continue;
        if (first < 0)
            first = visual;
        last = visual;
    }
    const int visual = visualIndex(logicalIndex);
    if (first == last)
        option->position = QStyleOptionHeader::OnlyOneSection;
    else if (visual == first)
        option->position = QStyleOptionHeader::Beginning;
    else if (visual == last)
        option->position = QStyleOptionHeader::End;
    else
        option->position = QStyleOptionHeader::Middle;
}

}  // namespace ghs
