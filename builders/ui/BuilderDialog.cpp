#include "builders/ui/BuilderDialog.h"

#include "core/ui/ToolHost.h"
#include "core/ui/ToolWindows.h"
#include "core/ui/RememberedPlace.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QSpinBox>

namespace quirnel {

void showBuilderWindow(QDialog& window, ToolHost& host, bool centred)
{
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

QSpinBox* countSpinBox(int maximum, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(1, maximum);
    box->setValue(1);
    box->setAlignment(Qt::AlignRight);
    return box;
}

bool countAccepted(QSpinBox& box, const QString& what, ToolHost& host, const QString& title)
{
    if (box.hasAcceptableInput())
        return true;
    host.MsgBox(QStringLiteral("The %1 must be a whole number from %2 to %3.")
                    .arg(what).arg(box.minimum()).arg(box.maximum()),
                vbExclamation | vbOKOnly, title);
    box.setFocus();
    box.selectAll();
    return false;
}

}  // namespace quirnel
