#include "platform/ui/ModalWindow.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace quirnel {

namespace {

class ModalKeeper : public QObject {
public:
    explicit ModalKeeper(QWidget& window)
        : QObject(&window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange && w->isModal() && w->isMinimized())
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

void keepUpWhileModal(QWidget& window)
{
    new ModalKeeper(window);
}

}  // namespace quirnel
