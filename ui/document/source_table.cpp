/*
 * Pairs source and translation by string number alone; while no source is open there are no extra
 * rows and every text is empty.
 */
#include "ui/document/source_table.h"

#include <algorithm>

namespace ghs {

int SourceTable::rowsBeyond(int tableStrings) const
{
    if (!open_)
        return 0;
    return std::max(0, strings_->stringCount() - tableStrings);
}

std::string_view SourceTable::textFacing(int tableRow) const
{
    // Row 0 holds no string, and the last string's row equals stringCount(), so that bound is
    // included.
    if (!open_ || tableRow < 1 || tableRow > strings_->stringCount())
        return {};
    return strings_->text(tableRow);
}

}  // namespace ghs
