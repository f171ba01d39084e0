/*
 * A spin box that accepts free text: current() turns the text into a bounded number, and stepBy
 * and stepEnabled both work from it.
 */
#include "styles/ui/NumberBox.h"

#include <QLineEdit>
#include <algorithm>

namespace quirnel {

// The starting position is 1 moved into the bounds, so a range of 10 to 20 starts at 10.
NumberBox::NumberBox(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), min_(minimum), max_(maximum), position_(std::clamp(1, minimum, maximum))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setAccelerated(true);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 24);
}

void NumberBox::setText(const QString& text)
{
    lineEdit()->setText(text);
}

int NumberBox::current() const
{
    bool ok = false;
    const qlonglong n = text().trimmed().toLongLong(&ok);
    // Text that is not a number falls back to the last stepped position, since setText leaves
    // position_ alone.
    return ok ? int(std::clamp<qlonglong>(n, min_, max_)) : position_;
}

void NumberBox::stepBy(int steps)
{
    // The sum is taken in 64 bits so it cannot overflow before clamping; 995 plus 10 stops at 999.
    position_ = int(std::clamp<qlonglong>(qlonglong(current()) + steps, min_, max_));
    setText(QString::number(position_));
}

QValidator::State NumberBox::validate(QString&, int&) const
{
    // Whatever is typed stays as typed.
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled NumberBox::stepEnabled() const
{
    if (!isEnabled() || isReadOnly())
        return StepNone;
    const int n = current();
    StepEnabled e = StepNone;
    if (n < max_)
        e |= StepUpEnabled;
    if (n > min_)
        e |= StepDownEnabled;
    return e;
}

}  // namespace quirnel
