#include "platform/ui/ModalWindow.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace quirnel {

namespace {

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

void inFrontAgain(QWidget& window)
{
    if (!window.isVisible())
        return;
    window.raise();
    window.activateWindow();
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
