#include "ui/grid/glyph_marks.h"

#include "ui/grid/translation_status.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QStyle>

namespace ghs {

namespace {

// Orange-red at a third of full strength: a pale peach on white, a dark
// rust on a dark theme's base, and the text keeps its own colour on both.
constexpr QRgb kMarkColour = qRgba(255, 80, 0, 84);

}  // namespace

QVariant GlyphMark(const TranslationStatus& status, int tableRow, int role)
{
    if (!status.isUnfaithful(tableRow))
        return {};
    switch (role) {
    case Qt::BackgroundRole:
        return QBrush(QColor::fromRgba(kMarkColour));
    case Qt::DecorationRole:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case Qt::ToolTipRole:
        return status.problemText(tableRow);
    default:
        return {};
    }
}

QList<int> GlyphMarkRoles()
{
    return {Qt::BackgroundRole, Qt::DecorationRole, Qt::ToolTipRole};
}

bool IsGlyphMarkRole(int role)
{
    return role == Qt::BackgroundRole || role == Qt::DecorationRole || role == Qt::ToolTipRole;
}

}  // namespace ghs
