#include "ui/document/source_table.h"

#include <algorithm>

namespace ghs {

int SourceTable::rowsBeyond() const
{
    if (!open_)
        return 0;
    return std::max(0, strings_.stringCount() - alignment_.tail() + 1);
}

std::string_view SourceTable::textFacing(int tableRow) const
{
    if (!open_)
        return {};
    const int tableStrings = alignment_.strings();
    const int sourceRow = tableRow <= tableStrings ? alignment_.sourceOf(tableRow)
                                                   : alignment_.tail() + (tableRow - tableStrings - 1);
    if (sourceRow < 1 || sourceRow > strings_.stringCount())
        return {};
    return strings_.text(sourceRow);
}

}  // namespace ghs
