#pragma once

#include "formats/read_report.h"
#include "table/row_texts.h"
#include "table/string_table.h"

#include <QAbstractTableModel>
#include <QColor>

#include <span>
#include <string_view>
#include <vector>

namespace ghs {

class SourceTable;
class StringDocument;

// The grid's view of a document's string table: an adapter that answers
// from the core table itself, without a copy and without an item per cell.
//
// Model row i is table row i + 1 (table row 0 is the title row, shown as the
// horizontal header). Column 0 shows each row's number as stored text,
// column 1 the string, column 2 the source string it faces (the window
// shows that column, between the two, only while a source is open): the
// source string with the row's current number, as the game pairs them. While
// source strings lie beyond the table's end, rows past the last string show
// them, numbered on, with an empty text that an edit fills: the table then
// grows to that row in the same step. Cells are decoded from UTF-8 only to
// be shown or edited; a cell is written back only when an edit changed its
// text, so raw bytes in cells nobody edited reach the next save unchanged.
//
// Qt's editing entry points (setData, insertRows, removeRows, moveRows) turn
// the gesture into a command of the document, one undo step each, and
// refuse while a load or save is in flight. The table itself changes only
// in the private methods below, which emit the model's signals and which
// only the document and its commands call: no other code writes the table.
class StringTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kNumberColumn = 0;
    static constexpr int kTextColumn = 1;
    static constexpr int kSourceColumn = 2;
    static constexpr int kColumnCount = 3;

    StringTableModel(StringDocument& document, StringTable& table, SourceTable& source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;

    // The caption the text column shows while the table's own title is the
    // default one; the window sets it to the translated "Text".
    void setTextColumnTitle(const QString& title);
    void setSourceColumnTitle(const QString& title);
    // Colour of the strings' text; an invalid colour leaves the view's own.
    void setTextColour(const QColor& colour);

signals:
    // Scattered rows went, or came back, in one reset (see removeStrings):
    // the table rows, ascending, sent inside the reset, after the table
    // changed, for whatever follows the rows one by one.
    void scatteredRowsRemoved(const std::vector<int>& ascendingRows);
    void scatteredRowsPutBack(const std::vector<int>& ascendingRows);

private:
    friend class StringDocument;
    friend class TableCommand;

    // Table rows throughout (row 1 is the first string).
    void setString(int tableRow, std::string_view bytes);
    // Writes the texts `texts` keeps into their rows and keeps the old
    // ones instead (Replace all and its undo).
    void swapTexts(RowTexts& texts);
    // Replaces in every string and keeps the old text of each string that
    // changed in `before`; on a failure the table is left as it was.
    void replaceAll(std::string_view find, std::string_view replacement, bool matchCase, RowTexts& before);
    // Inserts `count` empty strings from `tableRow` on; the table renumbers
    // itself, as on every growth.
    void insertStrings(int tableRow, int count);
    // Removes the given rows (ascending, distinct) in one pass: one removal
    // signal for a single block, one reset for scattered rows.
    void removeStrings(std::span<const int> ascendingRows);
    // Puts removed rows back with their texts and the number column as it
    // was before the removal: the inverse of removeStrings.
    void putBackStrings(const RowTexts& removed, const StringTable::NumberColumn& numbers);
    // Moves the string at `from` so that it ends up at `to`.
    void moveString(int from, int to);
    void refreshIndices();
    void restoreNumbers(const StringTable::NumberColumn& numbers);
    // Puts `other` in place of the table (the old content ends up in
    // `other`), without a copy.
    void swapTable(StringTable& other);

    // string_table_model_source.cpp: the source column and the rows beyond
    // the table's end.
    // Appends `count` strings in place of as many rows beyond the end, and
    // takes them back.
    void extendStrings(int count);
    void retractStrings(int count);
    // A source read aside takes the place of the current one; `strings` is
    // left empty.
    void replaceSource(StringTable& strings, const QString& fileName, std::vector<FileWarning> warnings);
    void closeSource();
    int rowsBeyond() const;
    QString sourceText(int tableRow) const;
    // The source column from `fromTableRow` on shows other strings: rows
    // there changed their numbers.
    void sourceColumnChanged(int fromTableRow = 1);
    // Shows as many rows beyond the end as the source has past the table's
    // last string, adding or removing them at the grid's end.
    void followSourceLength();

    QString numberText(int tableRow) const;
    QString stringText(int tableRow) const;
    bool isStringIndex(const QModelIndex& index) const;
    void numbersChanged();

    StringDocument& document_;
    StringTable& table_;
    SourceTable& source_;
    QString textColumnTitle_;
    QString sourceColumnTitle_;
    QColor textColour_;
    // The rows beyond the table's end the views were told of.
    int beyondShown_ = 0;
};

}  // namespace ghs
