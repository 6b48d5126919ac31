#pragma once

#include <QHeaderView>

namespace ghs {

// The grid's title row. QHeaderView asks the selection, for each title it
// paints, whether the columns beside it are wholly selected; for the number
// column, which is never selected, Qt answers that by walking every row, so
// on a million rows every paint of the titles took tens of milliseconds
// (more through the filter). The grid never selects columns, so these titles
// are painted without the question; everything else is QHeaderView's.
class TitleHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit TitleHeaderView(QWidget* parent = nullptr);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

}  // namespace ghs
