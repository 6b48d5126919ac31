#pragma once

#include "formats/read_report.h"
#include "table/string_table.h"

#include <QString>

#include <memory>
#include <string_view>
#include <vector>

namespace ghs {

// The strings a translation is made from, shown read-only beside the
// document's own ("Source"): the table read from the source file and its
// name. The game reads strings by number, so translation string r always
// faces source string r, whatever was inserted, deleted or moved before it.
// It belongs to the document but is no part of the document's history, file
// or clean state: opening or closing a source changes nothing the user
// saves. Its strings never change while it is open (a new source replaces
// them whole), so work on a worker thread shares them instead of copying.
class SourceTable {
public:
    bool isOpen() const { return open_; }
    const QString& fileName() const { return fileName_; }
    const StringTable& strings() const { return *strings_; }
    // The same strings, kept alive for as long as the caller holds them.
    std::shared_ptr<const StringTable> sharedStrings() const { return strings_; }
    // The warnings the source file's reader gave.
    const std::vector<FileWarning>& warnings() const { return warnings_; }

    // How many source strings lie beyond the end of a translation of
    // `tableStrings` strings: the grid shows them as rows of their own.
    int rowsBeyond(int tableStrings) const;
    // The source string with number `tableRow`; empty for none.
    std::string_view textFacing(int tableRow) const;

private:
    // Only the grid's model changes it, as it does the document's table, so
    // that the views hear of every change.
    friend class StringTableModel;

    bool open_ = false;
    QString fileName_;
    std::shared_ptr<const StringTable> strings_ = std::make_shared<const StringTable>();
    std::vector<FileWarning> warnings_;
};

}  // namespace ghs
