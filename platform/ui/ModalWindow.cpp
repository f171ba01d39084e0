#include "platform/ui/ModalWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace quirnel {

namespace {

// How long a window made active again may take to become so.
constexpr int kActivationWaitMs = 250;

class ModalKeeper : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && w->isModal() && w->isMinimized())
            // After the window manager has finished minimising it.
            QTimer::singleShot(0, w, [w] {
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                w->show();
                w->raise();
                w->activateWindow();
            });
        return false;
    }
};

}  // namespace

ActiveWindowKept::ActiveWindowKept()
    : window_(QApplication::activeWindow())
{
}

ActiveWindowKept::~ActiveWindowKept()
{
    if (!window_ || !window_->isVisible() || QApplication::activeWindow() == window_)
        return;
    window_->raise();
    window_->activateWindow();
    // The window system answers later. Until it has, a box opened next would take the window it
    // leaves for the one the user was in; the user's keys wait meanwhile.
    const QDeadlineTimer answered(kActivationWaitMs);
    QTimer tick;  // wakes the wait below while no event comes
    tick.start(10);
    while (window_ && QApplication::activeWindow() != window_ && !answered.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

void keepModalWindowsUp()
{
    static QPointer<ModalKeeper> keeper;
    if (keeper || !qApp)
        return;
    keeper = new ModalKeeper(qApp);
    qApp->installEventFilter(keeper);
}

}  // namespace quirnel
