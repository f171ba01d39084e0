/*
 * Small helpers for the builder dialogs: placing and showing a window, colouring a widget, and
 * making a count box.
 */
#include "builders/ui/BuilderDialog.h"

#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/RememberedPlace.h"

#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>

namespace quirnel {

void showBuilderWindow(QDialog& window, ToolHost& host, bool centred)
{
    // Placed before it is shown; with centred false the position the caller has set stays.
    if (centred)
        centreOnOwner(window, host.hostWindow());
    showToolWindow(window);
}

void paintBackground(QWidget& widget, const QColor& colour)
{
    widget.setAutoFillBackground(true);
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    widget.setPalette(p);
}

namespace {

class CountBox : public QSpinBox {
public:
    CountBox(int maximum, QWidget* parent)
        : QSpinBox(parent)
    {
        setRange(1, maximum);
        setValue(1);
        setAlignment(Qt::AlignRight);
        // Only the inner edit is read-only, so the spin box itself still steps.
        lineEdit()->setReadOnly(true);
    }
};

}  // namespace

QSpinBox* countSpinBox(int maximum, QWidget* parent)
{
    return new CountBox(maximum, parent);
}

}  // namespace quirnel
