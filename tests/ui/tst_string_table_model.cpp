// The grid model under Qt's model checker, through every kind of change the
// window makes.

#include "ui/string_table_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <vector>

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
    StringTable table = Numbered(20);
    StringTableModel model(table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QVERIFY(model.removeRows(0, 3));
    const std::vector<int> scattered = {2, 5, 9};
    model.removeTableRows(scattered);
    QCOMPARE(model.rowCount(), 14);
    model.moveTableRow(2, 10);
    model.moveTableRow(12, 1);
    QVERIFY(model.moveRows(QModelIndex(), 4, 1, QModelIndex(), 0));
    model.refreshIndices();
    QVERIFY(model.setData(model.index(1, 1), QStringLiteral("edited")));
    QVERIFY(!model.setData(model.index(1, 0), QStringLiteral("7")));
    model.setString(3, "direct");
    model.setTextColour(Qt::red);
    model.setTextColumnTitle(QStringLiteral("Texte"));
    StringTable fresh = Numbered(3);
    model.replaceTable(fresh);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("2"));
    QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("s2"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Texte"));
    QCOMPARE(model.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

// Every growth of the table renumbers all rows, as the game tools' grid does
// when it reports new rows, so an insertion changes the numbers shown below
// it. The model tester takes any such change inside an insertion for a fault;
// the model instead reports it right after, as a change of column 0.
void TestStringTableModel::insertionRenumbersRowsBelow()
{
    StringTable table = Numbered(5);
    StringTableModel model(table);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.insertRows(2, 2));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted[0][1].toInt(), 2);
    QCOMPARE(inserted[0][2].toInt(), 3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), model.index(0, 0));
    QCOMPARE(changed[0][1].toModelIndex(), model.index(6, 0));
    QStringList texts, numbers;
    for (int row = 0; row < model.rowCount(); ++row) {
        numbers << model.index(row, 0).data().toString();
        texts << model.index(row, 1).data().toString();
    }
    QCOMPARE(numbers, (QStringList{"0", "1", "2", "3", "4", "5", "6"}));
    QCOMPARE(texts, (QStringList{"s0", "s1", "", "", "s2", "s3", "s4"}));
}

void TestStringTableModel::scatteredDeleteResetsOnce()
{
    StringTable table = Numbered(10);
    StringTableModel model(table);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    const std::vector<int> block = {2, 3, 4};
    model.removeTableRows(block);
    QCOMPARE(removals.count(), 1);
    QCOMPARE(resets.count(), 0);
    const std::vector<int> scattered = {1, 3, 6};
    model.removeTableRows(scattered);
    QCOMPARE(removals.count(), 1);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(table.stringCount(), 4);
}

void TestStringTableModel::editWritesOnlyChangedText()
{
    StringTable table;
    table.appendRow(std::string("\xFF\xFE", 2));
    StringTableModel model(table);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex cell = model.index(0, 1);
    QVERIFY(model.setData(cell, cell.data(Qt::EditRole)));
    QCOMPARE(table.text(1), std::string_view("\xFF\xFE", 2));
    QCOMPARE(changes.count(), 0);
    QVERIFY(model.setData(cell, QStringLiteral("é")));
    QCOMPARE(table.text(1), std::string_view("\xC3\xA9"));
    QCOMPARE(changes.count(), 1);
}

QTEST_MAIN(TestStringTableModel)
#include "tst_string_table_model.moc"
