#pragma once

#include <QSpinBox>

namespace ghs {

// A number box that takes whatever number is typed and holds it to its
// bounds when the value is used (Enter, leaving the box, OK): 1000 in a box
// that goes to 885 becomes 885, -5 in one that starts at 0 becomes 0, and a
// number too long for any integer becomes the bound on its side.
// QSpinBox itself refuses the keystroke that would pass a bound, so typing
// 1000 there gives 100.
class BoundedSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit BoundedSpinBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

}  // namespace ghs
