#pragma once

#include "formats/read_report.h"
#include "table/source_alignment.h"
#include "table/string_table.h"

#include <QString>

#include <string_view>
#include <vector>

namespace ghs {

// The strings a translation is made from, shown read-only beside the
// document's own ("Source"): the table read from the source file, its name,
// and which source string each of the document's strings faces. It belongs
// to the document, so the undo commands keep the alignment as they change
// the table, but it is no part of the document's history, file or clean
// state: opening or closing a source changes nothing the user saves.
class SourceTable {
public:
    bool isOpen() const { return open_; }
    const QString& fileName() const { return fileName_; }
    const StringTable& strings() const { return strings_; }
    const SourceAlignment& alignment() const { return alignment_; }
    // The warnings the source file's reader gave.
    const std::vector<FileWarning>& warnings() const { return warnings_; }

    // How many source strings lie beyond the translation's end: the grid
    // shows them as rows of their own.
    int rowsBeyond() const;
    // The source text translation row `tableRow` faces: past the
    // translation's last string, the rows beyond the end in order; empty
    // for none.
    std::string_view textFacing(int tableRow) const;

private:
    // Only the grid's model changes it, as it does the document's table, so
    // that the views hear of every change.
    friend class StringTableModel;

    bool open_ = false;
    QString fileName_;
    StringTable strings_;
    SourceAlignment alignment_;
    std::vector<FileWarning> warnings_;
};

}  // namespace ghs
