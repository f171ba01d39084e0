#include "platform/ui/Application.h"

#include "platform/ui/EnterOnFocusedButton.h"
#include "platform/ui/LineBoxPaste.h"

#include <QWidget>

namespace quirnel {

namespace {

// Events by which the user makes a window do something.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// True when `window` was shown and has been closed or hidden since. A window that was never shown
// (one being built) is not closed; a minimised one is not hidden. A popup (a suggestion list, a
// drop-down, a menu, a tool tip) is not closed by hiding: keys typed on as it hides still reach it,
// and Qt hands them on to the box that owns it. It counts as closed only with the window it
// belongs to.
bool isClosedWindow(const QWidget* window)
{
    while (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip) {
        if (!window->parentWidget())
            return false;
        window = window->parentWidget()->window();
    }
    return window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// The window of the nearest widget that owns `object` (a menu item, a shortcut), if any.
const QWidget* owningWindow(const QObject* object)
{
    for (const QObject* o = object->parent(); o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<const QWidget*>(o)->window();
    return nullptr;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    installEventFilter(new LineBoxPaste(this));
    installEventFilter(new EnterOnFocusedButton(this));
}


Application::Windows Application::enter(const QWidget* window)
{
    Windows windows;
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        windows.append(w);
        ++running_[w];
    }
    return windows;
}

void Application::leave(const Windows& windows)
{
    for (const QObject* w : windows) {
        auto it = running_.find(w);
        if (it == running_.end() || --*it > 0)
            continue;
        running_.erase(it);
        // The deletion that waited for the handler: back in the queue, run once control is
        // back in the event loop.
        if (const QPointer<QObject> waiting = deleteWhenDone_.take(w))
            postEvent(waiting, new QDeferredDeleteEvent());
    }
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    const QWidget* window = nullptr;
    if (receiver && receiver->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(receiver);
        if (event->type() == QEvent::DeferredDelete) {
            if (widget->isWindow() && running_.contains(widget)) {
                deleteWhenDone_.insert(widget, widget);
                return true;
            }
            return QApplication::notify(receiver, event);
        }
        window = widget->window();
        if (isInput(event->type()) && isClosedWindow(window)) {
            event->accept();  // taken, so that nothing else acts on it either
            return true;
        }
    } else if (receiver && event->type() == QEvent::Shortcut) {
        // A key that goes to a menu item or shortcut runs a handler of the window that owns it.
        window = owningWindow(receiver);
    }
    if (!window)
        return QApplication::notify(receiver, event);
    const Windows windows = enter(window);
    struct Leave {
        Application* app;
        const Windows& windows;
        ~Leave() { app->leave(windows); }
    } leaving{this, windows};
    return QApplication::notify(receiver, event);
}

}  // namespace quirnel
