#include "ui/grid/glyph_marks.h"

#include "ui/grid/translation_status.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QStyle>

namespace ghs {

namespace {

// Translucent, so the text keeps the palette's colour on a light and on a
// dark theme's base: an error red at a third of full strength (a pale pink
// on white, a dark rust on a dark base), a warning amber at a quarter (pale
// cream, dark olive). Each has its own icon for those who do not tell the
// colours apart.
constexpr QRgb kErrorColour = qRgba(255, 40, 0, 84);
constexpr QRgb kWarningColour = qRgba(255, 200, 0, 64);

}  // namespace

QVariant GlyphMark(const TranslationStatus& status, int tableRow, int role)
{
    // The tooltip also names misspelt words, which the cell underlines
    // instead of colouring.
    if (role == Qt::ToolTipRole) {
        const QString text = status.problemText(tableRow);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    const std::optional<Severity> worst = status.worstOf(tableRow);
    if (!worst)
        return {};
    const bool error = *worst == Severity::Error;
    switch (role) {
    case Qt::BackgroundRole:
        return QBrush(QColor::fromRgba(error ? kErrorColour : kWarningColour));
    case Qt::DecorationRole:
        return QApplication::style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                                         : QStyle::SP_MessageBoxWarning);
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
