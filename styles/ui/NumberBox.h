#pragma once
// A right-aligned number box with a spinner beside it. The box may be empty and takes any text;
// the spinner steps from the number in the box (from its own last position while the box holds
// no number) and stops at its bounds.

#include <QAbstractSpinBox>

namespace quirnel {

class NumberBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit NumberBox(int minimum = 0, int maximum = 999, QWidget* parent = nullptr);

    void setText(const QString& text);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int position() const { return position_; }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString&) const override {}

protected:
    StepEnabled stepEnabled() const override;

private:
    int current() const;

    int min_, max_;
    int position_ = 1;
};

}  // namespace quirnel
