/*
 * Draws sunken text panels in one child widget that fills the status bar. The bar owns the panel
 * data and the strip reads the same vector by reference, so a setter changes it in place and only
 * has to ask for a repaint. The strip's size hints do not depend on the panels, so a new width or
 * text needs no new layout.
 */
#include "ui/grid/panel_status_bar.h"

#include <QPainter>
#include <qdrawutil.h>

namespace ghs {

// Paints the panels; it has no layout of its own, so its minimum width is 0.
class PanelStatusBar::Strip : public QWidget {
public:
    explicit Strip(const QVector<Panel>& panels, QWidget* parent) : QWidget(parent), panels_(panels)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override { return {0, fontMetrics().height() + 6}; }
    QSize minimumSizeHint() const override { return {0, fontMetrics().height() + 6}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        int left = 0;
        for (const Panel& panel : panels_) {
            const QRect frame(left, 1, panel.width, height() - 2);
            qDrawShadePanel(&painter, frame.adjusted(0, 0, -2, 0), palette(), true, 1);
            // A panel 100 wide gets a bevel of 98, which leaves a gap of 2 before the next, and
            // text 90 wide, 4 in from both ends of the bevel.
            const QRect textRect = frame.adjusted(4, 0, -6, 0);
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                             fontMetrics().elidedText(panel.text, Qt::ElideMiddle, textRect.width()));
            left += panel.width;
        }
    }

private:
    const QVector<Panel>& panels_;
};

PanelStatusBar::PanelStatusBar(int panelCount, QWidget* parent)
    : QStatusBar(parent), panels_(panelCount), strip_(new Strip(panels_, this))
{
    setSizeGripEnabled(false);
    addWidget(strip_, 1);
}

int PanelStatusBar::panelWidth(int panel) const
{
    // value() yields a default Panel for a number out of range, so the width is then 0.
    return panels_.value(panel).width;
}

void PanelStatusBar::setPanelWidth(int panel, int width)
{
    if (panel < 0 || panel >= panelCount() || panels_[panel].width == width)
        return;
    panels_[panel].width = width;
    strip_->update();
}

QString PanelStatusBar::panelText(int panel) const
{
    return panels_.value(panel).text;
}

void PanelStatusBar::setPanelText(int panel, const QString& text)
{
    // The range test comes first because operator[] must not see a bad index; an unchanged text
    // costs no repaint.
    if (panel < 0 || panel >= panelCount() || panels_[panel].text == text)
        return;
    panels_[panel].text = text;
    strip_->update();
}

}  // namespace ghs
