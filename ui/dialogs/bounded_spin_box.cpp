#include "ui/dialogs/bounded_spin_box.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>

namespace ghs {

namespace {

// An optional sign and digits, around spaces; the sign alone is a number
// being typed.
const QRegularExpression& NumberPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?)(\\d*)\\s*$"));
    return pattern;
}

// The typed number, or the largest or smallest one when it has too many
// digits; nothing for what is no number.
std::optional<long long> TypedNumber(const QString& input)
{
    const QRegularExpressionMatch match = NumberPattern().match(input);
    if (!match.hasMatch() || match.capturedLength(2) == 0)
        return std::nullopt;
    const bool negative = match.captured(1) == QLatin1String("-");
    bool fits = false;
    const long long number = match.captured(2).toLongLong(&fits);
    if (!fits)
        return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return negative ? -number : number;
}

}  // namespace

BoundedSpinBox::BoundedSpinBox(QWidget* parent) : QSpinBox(parent) {}

QValidator::State BoundedSpinBox::validate(QString& input, int&) const
{
    if (!NumberPattern().match(input).hasMatch())
        return QValidator::Invalid;
    // Only a number within the bounds, written plainly, is taken as it
    // stands; any other number is held to the bounds and written plainly by
    // fixup() when the value is used. Nothing typed keeps the value.
    const std::optional<long long> number = TypedNumber(input);
    if (!number || *number < minimum() || *number > maximum() || input != QString::number(*number))
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

void BoundedSpinBox::fixup(QString& input) const
{
    if (const std::optional<long long> number = TypedNumber(input))
        input = QString::number(std::clamp<long long>(*number, minimum(), maximum()));
}

}  // namespace ghs
