#pragma once

#include "table/string_table.h"

#include <QAbstractTableModel>
#include <QColor>

#include <span>
#include <string_view>

namespace ghs {

// The grid's view of the string table in work: an adapter that answers from
// the core table itself, without a copy and without an item per cell, and
// emits the model signals for every change made through it.
//
// Model row i is table row i + 1 (table row 0 is the title row, shown as the
// horizontal header). Column 0 shows each row's number as stored text,
// column 1 the string. Cells are decoded from UTF-8 only to be shown or
// edited; a cell is written back only when an edit changed its text, so raw
// bytes in cells nobody edited reach the next save unchanged.
class StringTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kNumberColumn = 0;
    static constexpr int kTextColumn = 1;

    explicit StringTableModel(StringTable& table, QObject* parent = nullptr);

    StringTable& table() { return table_; }
    const StringTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;

    // Table-row operations (row 1 is the first string).
    void setString(int tableRow, std::string_view bytes);
    // Removes the given table rows (ascending, distinct) in one pass: one
    // removal signal for a single block, one reset for scattered rows.
    void removeTableRows(std::span<const int> ascendingRows);
    // Moves the string at `from` so that it ends up at `to`.
    void moveTableRow(int from, int to);
    // Rewrites the numbers in column 0.
    void refreshIndices();
    // Puts `fresh` in place of the table in work (the old content ends up in
    // `fresh`).
    void replaceTable(StringTable& fresh);

    // The caption the text column shows while the table's own title is the
    // default one; the window sets it to the translated "Text".
    void setTextColumnTitle(const QString& title);
    // Colour of the strings' text; an invalid colour leaves the view's own.
    void setTextColour(const QColor& colour);

private:
    QString numberText(int tableRow) const;
    QString stringText(int tableRow) const;
    bool isStringIndex(const QModelIndex& index) const;

    StringTable& table_;
    QString textColumnTitle_;
    QColor textColour_;
};

}  // namespace ghs
