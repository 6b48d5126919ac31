#pragma once

#include <QAbstractItemModel>

namespace ghs {

// Calls `slot` of `receiver` whenever rows of `model` come, go, move or are
// all replaced: what, besides a text edit, makes a whole-table pass (the
// checks, the spelling scan) start over.
template <typename Receiver>
void ConnectRowChanges(const QAbstractItemModel* model, Receiver* receiver, void (Receiver::*slot)())
{
    QObject::connect(model, &QAbstractItemModel::modelReset, receiver, slot);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, receiver, slot);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, receiver, slot);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, receiver, slot);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, receiver, slot);
}

}  // namespace ghs
