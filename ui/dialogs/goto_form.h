#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;

namespace ghs {

// The Go-to dialog: asks for a string number and makes that string the
// current row. It knows nothing of the main window beyond the three
// accessors it is given, read anew each time it is shown.
class TGoToForm : public QDialog {
    Q_OBJECT
public:
    struct Grid {
        std::function<int()> rowCount;    // rows of the grid, title row included
        std::function<int()> currentRow;  // 1 is the first string
        std::function<void(int)> jumpTo;  // JumpTo(string number)
    };

    explicit TGoToForm(QWidget* parent = nullptr);

    void setGrid(Grid grid);

    QLabel* StringLabel = nullptr;
    QSpinBox* StringNumberSpinEdit = nullptr;
    QLabel* OfLabel = nullptr;
    QLabel* StringNumberLabel = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

public slots:
    // Fills the dialog from the grid: bounds, last string number, current
    // string. Runs each time the dialog is shown.
    void FormActivate();
    // Jumps to the chosen string, if the table has it, and closes with OK.
    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    int lastStringNumber() const;

    Grid grid_;
};

}  // namespace ghs
