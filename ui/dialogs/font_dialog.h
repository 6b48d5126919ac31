#pragma once

#include "formats/settings_file.h"
#include "ui/dialogs/dialogs.h"

#include <QColor>
#include <QFontDialog>

class QPushButton;

namespace ghs {

// Qt's font chooser with the two things the grid font needs beside it: a
// text colour (Qt's chooser has none, so a colour button opens a colour
// chooser) and an Apply button that hands over the current choice while the
// chooser stays open. Underline and strike-through are among Qt's own
// effects. Always the widget-based dialog, never the platform's, since only
// that one can carry the extra buttons.
class ApplyFontDialog : public QFontDialog {
    Q_OBJECT
public:
    explicit ApplyFontDialog(QWidget* parent = nullptr);

    // The font and colour as they stand in the open chooser.
    GridFont currentGridFont() const;
    void setCurrentGridFont(const GridFont& font);

    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

    QPushButton* ApplyButton = nullptr;
    QPushButton* ColourButton = nullptr;

signals:
    void applyClicked(const ghs::GridFont& font);

protected:
    void changeEvent(QEvent* event) override;

private:
    void chooseColour();
    void retranslateUi();

    QColor colour_ = Qt::black;
};

// The settings file keeps a colour as red + 256 * green + 65536 * blue.
// Values with any of the top eight bits set name no ordinary colour and read
// as black, the default.
QColor ColourFromStored(int value);
int StoredFromColour(const QColor& colour);

// The grid font between its stored form and Qt's. A size that is not a
// positive number of points reads as the default size.
GridFont GridFontFromSettings(const GridFontSettings& settings);
GridFontSettings SettingsFromGridFont(const GridFont& font);

}  // namespace ghs
