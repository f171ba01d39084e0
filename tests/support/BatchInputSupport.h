#pragma once
// Input read in one batch: clicks, keys and the close box posted to a window the way the window
// system hands them over, all queued before any of them runs. Then pump() (or any event loop)
// delivers them one after the other, so the second arrives after the first has done its work: a
// click on Close followed by Esc reaches a window that has already closed.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace quirnel::test {

// The window-system window of a widget's window: where the window system delivers its input.
inline QWindow* windowSystemWindowOf(QWidget* widget)
{
    QWindow* handle = widget->window()->windowHandle();
    EXPECT_TRUE(handle) << "the window is shown";
    return handle;
}

// A left click at the centre of `widget`.
inline void postClick(QWidget* widget)
{
    QWindow* handle = windowSystemWindowOf(widget);
    if (!handle)
        return;
    const QPointF at = widget->mapTo(widget->window(), QPointF(widget->rect().center()));
    const QPointF global = widget->mapToGlobal(QPointF(widget->rect().center()));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(handle, new QMouseEvent(type, at, global, Qt::LeftButton, held, Qt::NoModifier,
                                                            QPointingDevice::primaryPointingDevice()));
    }
}

// A key pressed and released in the window `widget` is in (it goes to that window's focus).
inline void postKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = QString())
{
    QWindow* handle = windowSystemWindowOf(widget);
    if (!handle)
        return;
    QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

// A click on the title bar's close box.
inline void postCloseBox(QWidget* window)
{
    if (QWindow* handle = windowSystemWindowOf(window))
        QCoreApplication::postEvent(handle, new QCloseEvent());
}

}  // namespace quirnel::test
