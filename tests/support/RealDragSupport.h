#pragma once
// Drags made with the mouse as the user makes them. The tests that include this run on Qt's
// minimal platform, where a drag runs in a loop of its own until the button is released, as on a
// desktop (the offscreen platform ends every drag at once): the moves and the release that end a
// drag are made from inside that loop.

#include <QApplication>
#include <QDrag>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace quirnel::test {

// A point of `widget` in its window's coordinates, where the window system reports the mouse.
inline QPoint inWindow(QWidget* widget, QPoint at)
{
    return widget->mapTo(widget->window(), at);
}

// The drags under way: Qt gives each a QDrag child of the widget it starts from, deleted after it.
inline QList<QDrag*> dragsUnderWay()
{
    QList<QDrag*> drags;
    for (QWidget* w : QApplication::allWidgets())
        drags += w->findChildren<QDrag*>(QString(), Qt::FindDirectChildrenOnly);
    return drags;
}

// Presses the left button at `from` in `source` and releases it at `to` in `target`, moving
// there: the first move starts the drag (it goes straight to `to` when both are in one window, so
// that the drag starts there), the rest are made inside the drag, after `started` was given the
// drag. Whether the release was made.
inline bool dragWithMouse(QWidget* source, QPoint from, QWidget* target, QPoint to,
                          const std::function<void(QDrag*)>& started = {})
{
    QWindow* sourceWindow = source->window()->windowHandle();
    QWindow* targetWindow = target->window()->windowHandle();
    const QPoint start = inWindow(source, from);
    const QPoint end = inWindow(target, to);
    bool released = false;
    QTest::mousePress(sourceWindow, Qt::LeftButton, {}, start);
    QTimer::singleShot(50, [&] {
        if (started)
            for (QDrag* drag : dragsUnderWay())
                started(drag);
        QTest::mouseMove(targetWindow, end);
        QTest::mouseMove(targetWindow, end + QPoint(1, 0));
        QTest::mouseRelease(targetWindow, Qt::LeftButton, {}, end + QPoint(1, 0));
        released = true;
    });
    const int far = QApplication::startDragDistance() + 10;
    QTest::mouseMove(sourceWindow, start + QPoint(0, 1));
    QTest::mouseMove(sourceWindow, sourceWindow == targetWindow ? end : start + QPoint(far, far));
    return QTest::qWaitFor([&] { return released; }, 5000);
}

// The actions a drag is answered with as it moves, for dragWithMouse's `started`: on X11 a source
// in another program acts on the last one, whatever the drop answers. Qt tells only a change of
// answer, so the drag is first taken over a point of `window` where nothing takes a drop (its top
// left corner), which is answered with no action.
struct DragAnswers {
    QList<Qt::DropAction> actions;
    std::function<void(QDrag*)> watch(QWidget* window)
    {
        return [this, handle = window->windowHandle()](QDrag* drag) {
            QObject::connect(drag, &QDrag::actionChanged, drag, [this](Qt::DropAction a) { actions << a; });
            QTest::mouseMove(handle, QPoint(1, 1));
        };
    }
    // The answer to the last move.
    Qt::DropAction last() const { return actions.isEmpty() ? Qt::IgnoreAction : actions.last(); }
};

// While it lives, counts the drags that start after it was made, cancelling each (Esc) as soon as
// it is seen, so that a drag nobody ends cannot hold the test.
class DragWatch {
public:
    explicit DragWatch(QWidget* window)
    {
        for (QDrag* d : dragsUnderWay())
            seen_ << d;
        watch_.setInterval(10);
        QObject::connect(&watch_, &QTimer::timeout, [this, handle = QPointer<QWindow>(window->windowHandle())] {
            for (QDrag* d : dragsUnderWay())
                if (!seen_.contains(d)) {
                    seen_ << d;
                    ++started_;
                    if (handle)
                        QTest::keyClick(handle, Qt::Key_Escape);
                }
        });
        watch_.start();
    }
    int started() const { return started_; }

private:
    QTimer watch_;
    QList<QPointer<QDrag>> seen_;
    int started_ = 0;
};

}  // namespace quirnel::test
