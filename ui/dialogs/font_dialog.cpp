/*
 * Adds a text colour and an Apply button to Qt's font chooser, and converts a font with its colour
 * to and from the settings record. The dialog keeps the colour in colour_ beside Qt's own current
 * font; setColour() is the one place that changes it, so the swatch on the button stays in step.
 * currentGridFont() joins font and colour, and Apply sends the result out with applyClicked(). The
 * conversion functions need no dialog and put defaults in place of sizes and colours they cannot
 * use.
 */
#include "ui/dialogs/font_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontInfo>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace ghs {

namespace {

QIcon swatchOf(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // The one-pixel pen reaches one pixel past the given size, so 15 by 15 outlines all 16 by 16
    // pixels. The grey edge keeps a white swatch visible.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

}  // namespace

ApplyFontDialog::ApplyFontDialog(QWidget* parent) : QFontDialog(parent)
{
    setObjectName(QStringLiteral("FontDialog"));
    setOption(QFontDialog::DontUseNativeDialog);
    auto* buttons = findChild<QDialogButtonBox*>();
    if (!buttons) {  // Qt's chooser has always had one; should that change, add our own row
        buttons = new QDialogButtonBox(this);
        if (layout())
            layout()->addWidget(buttons);
    }
    // With ActionRole a click neither accepts nor rejects, so the chooser stays open.
    ColourButton = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    ColourButton->setObjectName(QStringLiteral("ColourButton"));
    ApplyButton = buttons->addButton(QDialogButtonBox::Apply);
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    connect(ColourButton, &QPushButton::clicked, this, &ApplyFontDialog::chooseColour);
    connect(ApplyButton, &QPushButton::clicked, this, [this] { emit applyClicked(currentGridFont()); });
    // Draws the first swatch, so ColourButton must exist by now.
    setColour(colour_);
    retranslateUi();
}

GridFont ApplyFontDialog::currentGridFont() const
{
    return GridFont{currentFont(), colour_};
}

void ApplyFontDialog::setCurrentGridFont(const GridFont& font)
{
    setCurrentFont(font.font);
    setColour(font.colour);
}

void ApplyFontDialog::setColour(const QColor& colour)
{
    // An invalid colour becomes black, so colour_ is valid at all times.
    colour_ = colour.isValid() ? colour : QColor(Qt::black);
    ColourButton->setIcon(swatchOf(colour_));
}

void ApplyFontDialog::chooseColour()
{
    //: Title of the colour chooser.
    const QColor chosen = QColorDialog::getColor(colour_, this, tr("Text colour"));
    // Cancelling the colour chooser returns an invalid colour; the old one then stays.
    if (chosen.isValid())
        setColour(chosen);
}

void ApplyFontDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFontDialog::changeEvent(event);
}

void ApplyFontDialog::retranslateUi()
{
    //: Button of the font chooser that picks the text colour.
    ColourButton->setText(tr("&Colour..."));
}

QColor ColourFromStored(int value)
{
    // Unsigned bits make the test work for negative values too: -1 becomes 0xFFFFFFFF and reads as
    // black, while 255 gives pure red.
    const auto bits = static_cast<uint32_t>(value);
    if (bits & 0xFF000000u)
        return QColor(Qt::black);
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

int StoredFromColour(const QColor& colour)
{
    const QColor rgb = colour.isValid() ? colour.toRgb() : QColor(Qt::black);
    // Alpha is dropped. Red 255, green 128, blue 0 gives 255 + 32768 = 33023; the largest result,
    // 16777215, leaves the top eight bits clear.
    return rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
}

GridFont GridFontFromSettings(const GridFontSettings& settings)
{
    QFont font(QString::fromStdString(settings.name));
    font.setPointSize(settings.size > 0 ? settings.size : kDefaultFontSize);
    font.setItalic(settings.italic);
    font.setStrikeOut(settings.strikeThrough);
    font.setUnderline(settings.underline);
    font.setBold(settings.bold);
    return GridFont{font, ColourFromStored(settings.colour)};
}

GridFontSettings SettingsFromGridFont(const GridFont& font)
{
    GridFontSettings settings;
    settings.name = font.font.family().toStdString();
    // A font given in pixels has no point size of its own; take the one it
    // comes out at on this screen.
    const int points = font.font.pointSize() > 0 ? font.font.pointSize() : QFontInfo(font.font).pointSize();
    settings.size = points > 0 ? points : kDefaultFontSize;
    settings.colour = StoredFromColour(font.colour);
    settings.italic = font.font.italic();
    settings.strikeThrough = font.font.strikeOut();
    settings.underline = font.font.underline();
    settings.bold = font.font.bold();
    return settings;
}

}  // namespace ghs
