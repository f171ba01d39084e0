#pragma once
// Working in a window while it is open, however it opens: modeless, modal without a loop of its
// own, or modal in a loop that runs inside the call that opens it.

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace quirnel::test {

// The visible window of this class, or nullptr.
inline QWidget* shownWindowOf(const char* className)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits(className) && top->isVisible())
            return top;
    return nullptr;
}

// The visible window of class Tool, or nullptr.
template <typename Tool>
Tool* shownWindow()
{
    return qobject_cast<Tool*>(shownWindowOf(Tool::staticMetaObject.className()));
}

// Opens a window, and once it is up and no other modal window stands over it, runs `work` on it
// and closes it if it is still open. A modal window of class `closeFirst` that comes up over it is closed as the user
// would close it.
inline void whileOpen(const std::function<void()>& open, const char* className, const char* closeFirst,
                      const std::function<void(QWidget*)>& work)
{
    bool done = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = shownWindowOf(className);
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && closeFirst && modal->inherits(closeFirst)) {
            modal->close();
            return;
        }
        if (!window || (modal && modal != window))
            return;
        poll.stop();
        QPointer<QWidget> alive(window);
        work(window);
        if (alive)  // the work may have closed it already
            alive->close();
        done = true;
    });
    poll.start();
    open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << className << " opened";
}

}  // namespace quirnel::test
