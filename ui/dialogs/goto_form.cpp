/*
 * Asks for a string number and passes it to the grid's jumpTo callback. Each show event runs
 * FormActivate(), which reads the row count and current row and sets the bounds and the starting
 * number; OKButtonClick() checks the number against the grid once more before it jumps. Grid rows
 * count the title row, so string 0 is row 1 and the code converts between the two. setGrid() has
 * to come before the dialog is shown, or it opens as if the table were empty.
 */
#include "ui/dialogs/goto_form.h"

#include "ui/dialogs/bounded_spin_box.h"
#include "ui/dialogs/named_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace ghs {

namespace {

constexpr int kWidth = 250;
constexpr int kHeight = 100;
constexpr int kLabelPixelSize = 16;

QLabel* makeLabel(QWidget* parent, const char* objectName)
{
    return MakeNamedLabel(parent, objectName, kLabelPixelSize);
}

}  // namespace

TGoToForm::TGoToForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GoToForm"));
    setModal(true);
    setFixedSize(kWidth, kHeight);

    StringLabel = makeLabel(this, "StringLabel");
    StringNumberSpinEdit = new BoundedSpinBox(this);
    StringNumberSpinEdit->setObjectName(QStringLiteral("StringNumberSpinEdit"));
    StringNumberSpinEdit->setRange(0, 0);
    OfLabel = makeLabel(this, "OfLabel");
    // The slash is the same in every language, so retranslateUi() leaves it alone.
    OfLabel->setText(QStringLiteral("/"));
    StringNumberLabel = makeLabel(this, "StringNumberLabel");

    OKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(StringLabel);
    numberRow->addWidget(StringNumberSpinEdit, 1);
    numberRow->addWidget(OfLabel);
    numberRow->addWidget(StringNumberLabel);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(OKButton);
    buttonRow->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(numberRow);
    layout->addLayout(buttonRow);

    connect(OKButton, &QPushButton::clicked, this, &TGoToForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    retranslateUi();
}

void TGoToForm::setGrid(Grid grid)
{
    grid_ = std::move(grid);
}

// Takes off the title row and one more because numbering starts at 0: 11 rows hold strings 0 to 9,
// so the result is 9. A grid with the title row alone, or no rowCount callback, gives -1.
int TGoToForm::lastStringNumber() const
{
    return grid_.rowCount ? grid_.rowCount() - 2 : -1;
}

void TGoToForm::FormActivate()
{
    const int last = lastStringNumber();
    // With no string at all the spin edit keeps 0 alone and OK jumps nowhere.
    StringNumberSpinEdit->setRange(0, std::max(last, 0));
    StringNumberSpinEdit->setEnabled(last >= 0);
    StringNumberLabel->setText(last >= 0 ? QString::number(last) : QString());
    // Row 5 is string 4. A current row of 0 gives -1, which the spin box raises to 0; the range
    // has to be set first, or the value would be held to the old bounds.
    const int current = grid_.currentRow ? grid_.currentRow() - 1 : 0;
    StringNumberSpinEdit->setValue(current);  // held within the bounds
    // With the number selected, the first digit typed replaces it.
    StringNumberSpinEdit->selectAll();
    StringNumberSpinEdit->setFocus();
}

void TGoToForm::OKButtonClick()
{
    // Takes in text that was typed but not yet turned into a value.
    StringNumberSpinEdit->interpretText();
    const int number = StringNumberSpinEdit->value();
    // The table is read again: only a string that exists is handed on.
    if (grid_.jumpTo && number >= 0 && number <= lastStringNumber())
        grid_.jumpTo(number);
    // The dialog closes with OK even when no jump was made.
    accept();
}

void TGoToForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TGoToForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TGoToForm::retranslateUi()
{
    setWindowTitle(tr("Go to string"));
    StringLabel->setText(tr("String:"));
    OKButton->setText(tr("OK"));
    CancelButton->setText(tr("Cancel"));
}

}  // namespace ghs
