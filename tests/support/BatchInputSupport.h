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
#include <initializer_list>
#include <gtest/gtest.h>

namespace quirnel::test {

// The window-system window of a widget's window: where the window system delivers its input.
inline QWindow* windowSystemWindowOf(QWidget* widget)
{
    QWindow* handle = widget->window()->windowHandle();
    EXPECT_TRUE(handle) << "the window is shown";
    return handle;
}

// Left-button events at `at` in `widget`, one after the other.
inline void postMouse(QWidget* widget, QPoint at, std::initializer_list<QEvent::Type> types)
{
    QWindow* handle = windowSystemWindowOf(widget);
    if (!handle)
        return;
    const QPointF inWindow = widget->mapTo(widget->window(), QPointF(at));
    const QPointF global = widget->mapToGlobal(QPointF(at));
    const QPointingDevice* mouse = QPointingDevice::primaryPointingDevice();
    for (QEvent::Type type : types) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const auto event = [&] {
            return QMouseEvent(type, inWindow, global, Qt::LeftButton, held, Qt::NoModifier, mouse);
        };
        QCoreApplication::postEvent(handle, new QMouseEvent(event()));
        // Qt lets a mouse event share its point with the device until the next one is made, which
        // moves that point: one more made here at the same place parts the posted event from it,
        // so that the events posted after it cannot move it.
        event();
    }
}

// A left click at `at` in `widget`, by default at its centre.
inline void postClick(QWidget* widget, QPoint at)
{
    postMouse(widget, at, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
}
inline void postClick(QWidget* widget)
{
    postClick(widget, widget->rect().center());
}

// A double click at `at` in `widget`.
inline void postDoubleClick(QWidget* widget, QPoint at)
{
    postMouse(widget, at, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease});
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

// Keys with their text, posted to the window `widget` is in, as fast typing brings them: "\r" is
// Enter, "\x1b" Esc, "↓" Down.
inline void postTyping(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        if (c == u'\r')
            postKey(widget, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else if (c == u'\x1b')
            postKey(widget, Qt::Key_Escape, Qt::NoModifier, QString(c));
        else if (c == u'↓')
            postKey(widget, Qt::Key_Down);
        else
            postKey(widget, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
    }
}

// A click on the title bar's close box.
inline void postCloseBox(QWidget* window)
{
    if (QWindow* handle = windowSystemWindowOf(window))
        QCoreApplication::postEvent(handle, new QCloseEvent());
}

}  // namespace quirnel::test
