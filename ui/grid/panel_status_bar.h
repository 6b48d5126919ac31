#pragma once

#include <QStatusBar>
#include <QString>
#include <QVector>

namespace ghs {

// A status bar of text panels side by side, each as wide as it is told,
// whatever the window's width: the last panel is clipped at the window's edge
// rather than squeezing the others, and no panel sets a minimum window width.
class PanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    struct Panel {
        int width = 0;
        QString text;
    };

    explicit PanelStatusBar(int panelCount, QWidget* parent = nullptr);

    int panelCount() const { return static_cast<int>(panels_.size()); }
    int panelWidth(int panel) const;
    void setPanelWidth(int panel, int width);
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);

private:
    class Strip;

    QVector<Panel> panels_;
    Strip* strip_;
};

}  // namespace ghs
