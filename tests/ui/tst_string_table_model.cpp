// The grid model under Qt's model checker, through the changes the
// document's commands make, their undo and redo included. Insertion is left
// out: the table renumbers every row as it grows, inside the insertion,
// which the checker takes for a fault (see insertionRenumbersRowsBelow).

#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"
#include "ui/document/table_history.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <vector>

using ghs::StringDocument;
using ghs::StringTable;
using ghs::StringTableModel;

class TestStringTableModel : public QObject {
    Q_OBJECT

private slots:
    void passesModelTester();
    void insertionRenumbersRowsBelow();
    void scatteredDeleteResetsOnce();
    void editWritesOnlyChangedText();
};

namespace {

StringTable Numbered(int count)
{
    StringTable table;
    for (int i = 0; i < count; ++i)
        table.appendRow("s" + std::to_string(i));
    return table;
}

}  // namespace

void TestStringTableModel::passesModelTester()
{
    StringDocument document;
    document.reset(Numbered(20));
    StringTableModel& model = *document.model();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QVERIFY(model.removeRows(0, 3));
    document.deleteStrings({2, 5, 9});
    QCOMPARE(model.rowCount(), 14);
    document.moveString(2, 10);
    document.moveString(12, 1);
    QVERIFY(model.moveRows(QModelIndex(), 4, 1, QModelIndex(), 0));
    document.RefreshIndices();
    QVERIFY(model.setData(model.index(1, StringTableModel::kTextColumn), QStringLiteral("edited œ")));
    document.finishEdit(2);
    QVERIFY(!model.setData(model.index(1, StringTableModel::kNumberColumn), QStringLiteral("7")));
    document.replaceInString(4, "s", "S", true);
    document.replaceAll("1", "one", true);
    model.setTextColour(Qt::red);
    model.setTextColumnTitle(QStringLiteral("Texte"));
    // One step per gesture; the ligature split joined its edit.
    const int steps = document.history().stepCount();
    QCOMPARE(steps, 8);
    for (int i = 0; i < steps; ++i)
        document.undo();
    QCOMPARE(model.rowCount(), 20);
    for (int i = 0; i < steps; ++i)
        document.redo();
    QCOMPARE(model.rowCount(), 14);
    QCOMPARE(model.index(1, StringTableModel::kTextColumn).data().toString(), QStringLiteral("edited oe"));
    document.newTable(3);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(2, StringTableModel::kNumberColumn).data().toString(), QStringLiteral("2"));
    document.reset(Numbered(3));
    QCOMPARE(model.index(2, StringTableModel::kTextColumn).data().toString(), QStringLiteral("s2"));
    QCOMPARE(model.headerData(StringTableModel::kTextColumn, Qt::Horizontal).toString(), QStringLiteral("Texte"));
    QCOMPARE(model.index(0, StringTableModel::kTextColumn).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

// Every growth of the table renumbers all rows, as the game tools' grid does
// when it reports new rows, so an insertion changes the numbers shown below
// it. The model tester takes any such change inside an insertion for a fault;
// the model instead reports it right after, as a change of column 0.
void TestStringTableModel::insertionRenumbersRowsBelow()
{
    StringDocument document;
    document.reset(Numbered(5));
    StringTableModel& model = *document.model();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.insertRows(2, 2));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted[0][1].toInt(), 2);
    QCOMPARE(inserted[0][2].toInt(), 3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), model.index(0, StringTableModel::kNumberColumn));
    QCOMPARE(changed[0][1].toModelIndex(), model.index(6, StringTableModel::kNumberColumn));
    QStringList texts, numbers;
    for (int row = 0; row < model.rowCount(); ++row) {
        numbers << model.index(row, StringTableModel::kNumberColumn).data().toString();
        texts << model.index(row, StringTableModel::kTextColumn).data().toString();
    }
    QCOMPARE(numbers, (QStringList{"0", "1", "2", "3", "4", "5", "6"}));
    QCOMPARE(texts, (QStringList{"s0", "s1", "", "", "s2", "s3", "s4"}));
}

void TestStringTableModel::scatteredDeleteResetsOnce()
{
    StringDocument document;
    document.reset(Numbered(10));
    StringTableModel& model = *document.model();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    document.deleteStrings({2, 3, 4});
    QCOMPARE(removals.count(), 1);
    QCOMPARE(resets.count(), 0);
    document.deleteStrings({1, 3, 6});
    QCOMPARE(removals.count(), 1);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(document.table().stringCount(), 4);
    // Their undo puts the scattered rows back with one reset too.
    document.undo();
    QCOMPARE(resets.count(), 2);
    QCOMPARE(document.table().stringCount(), 7);
}

void TestStringTableModel::editWritesOnlyChangedText()
{
    StringTable table;
    table.appendRow(std::string("\xFF\xFE", 2));
    StringDocument document;
    document.reset(std::move(table));
    StringTableModel& model = *document.model();
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex cell = model.index(0, StringTableModel::kTextColumn);
    QVERIFY(model.setData(cell, cell.data(Qt::EditRole)));
    QCOMPARE(document.table().text(1), std::string_view("\xFF\xFE", 2));
    QCOMPARE(changes.count(), 0);
    QVERIFY(!document.isModified());
    QVERIFY(model.setData(cell, QStringLiteral("é")));
    QCOMPARE(document.table().text(1), std::string_view("\xC3\xA9"));
    QCOMPARE(changes.count(), 1);
    QVERIFY(document.isModified());
}

QTEST_MAIN(TestStringTableModel)
#include "tst_string_table_model.moc"
