/*
 * Shows a small framed notice over its owner before a long piece of work and paints it at once;
 * nothing here hides it again, so that is the caller's part.
 */
#include "platform/ui/frmMsgBox2.h"

#include "platform/ui/Screen.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace quirnel {

frmMsgBox2::frmMsgBox2(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMsgBox2"));
    // The sizes are twips: at 15 per pixel (96 logical pixels per inch) this is 199 by 88 pixels,
    // and at 12 per pixel 249 by 110.
    setFixedSize(Screen::toPixels(2985), Screen::toPixels(1320));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    outer->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);
    labText = new QLabel(QStringLiteral("Please wait ...\r\n\r\nconverting Tag case"), frame);
    labText->setObjectName(QStringLiteral("labText"));
    labText->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    labText->setFont(f);
    inner->addWidget(labText);
}

void frmMsgBox2::showAndPaint()
{
    // Moved before show, so the box does not appear elsewhere first; without an owner the position
    // is left alone.
    if (const QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    // The box is mapped and painted now; input waits until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace quirnel
