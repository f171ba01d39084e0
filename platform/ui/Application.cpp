#include "platform/ui/Application.h"

#include "platform/ui/ClosedWindowKeys.h"
#include "platform/ui/EnterOnFocusedButton.h"
#include "platform/ui/LineBoxPaste.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <memory>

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

// The window a popup (a suggestion list, a drop-down, a menu, a tool tip) belongs to: the window of
// the widget it serves. A suggestion list has no parent; the box it serves is its focus proxy.
QWidget* popupOwner(const QWidget* popup)
{
    if (QWidget* parent = popup->parentWidget())
        return parent->window();
    if (QWidget* box = popup->focusProxy())
        return box->window();
    return nullptr;
}

bool isPopup(const QWidget* window)
{
    return window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip;
}

// True when `window` was shown and has been hidden since. A window that was never shown (one
// being built) is not hidden; a minimised one is not hidden either.
bool wasHidden(const QWidget* window)
{
    return window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// True when `window` was shown and has been closed or hidden since. A popup is not closed by
// hiding: it counts as closed only with the window it belongs to.
bool isClosedWindow(const QWidget* window)
{
    while (isPopup(window)) {
        window = popupOwner(window);
        if (!window)
            return false;
    }
    return wasHidden(window);
}

// The events that carry what the user types.
bool isKeyInput(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod;
}

// True when keys addressed to `window` no longer belong there: it has closed, or it is a popup that
// hid and belongs to a window.
bool isGone(const QWidget* window)
{
    return isClosedWindow(window) || (isPopup(window) && wasHidden(window) && popupOwner(window));
}

// Where keys go that are still addressed to `window`, which is gone from the screen (a window that
// closed, or a popup that hid) while the user typed on: the window the keys now go to, or null when
// there is none left. A hidden popup hands them to the window it belongs to while that window is
// open; a closed window's go where the keys of the moment go.
QWidget* heirOf(QWidget* window)
{
    while (isPopup(window)) {
        QWidget* owner = popupOwner(window);
        if (!owner)
            return nullptr;
        if (!wasHidden(owner))
            return owner;  // open, or a popup still showing
        window = owner;
    }
    return heirOfClosedWindow(window, window->parentWidget() ? window->parentWidget()->window() : nullptr);
}

// The widget that takes keys still addressed to `gone`: the focus widget of the window they now go
// to, or the popup open there, which holds the keyboard while it shows.
QWidget* typeAheadTarget(QWidget* gone)
{
    QWidget* to = heirOf(gone);
    if (!to)
        return nullptr;
    if (QWidget* popup = QApplication::activePopupWidget(); popup && !isGone(popup))
        to = popup;
    QWidget* focus = to->focusWidget();
    return focus ? focus : to;
}

// A copy of a key or typed-text event, to be handed to another window as a fresh event: not a
// spontaneous one, so that the shortcuts of the window it now goes to get their turn first.
std::unique_ptr<QEvent> freshCopy(const QEvent* event)
{
    if (event->type() == QEvent::InputMethod) {
        const auto* typed = static_cast<const QInputMethodEvent*>(event);
        auto copy = std::make_unique<QInputMethodEvent>(typed->preeditString(), typed->attributes());
        copy->setCommitString(typed->commitString(), typed->replacementStart(), typed->replacementLength());
        return copy;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    auto copy = std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                            key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                            key->isAutoRepeat(), key->count(), key->device());
    copy->setTimestamp(key->timestamp());
    return copy;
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
    if (platformName() == QLatin1String("xcb")) {
        closedWindowKeys_ = std::make_unique<ClosedWindowKeys>();
        installNativeEventFilter(closedWindowKeys_.get());
    }
}

Application::~Application() = default;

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

// Keys typed on while their window closed or their popup hid are the user's type-ahead: they go on
// to the window of the moment, as the window system would have sent them there, and to none of the
// closed window's handlers. A key release goes on only after its press did.
bool Application::handOnKeys(QWidget* gone, QEvent* event)
{
    event->accept();  // taken, so that nothing else acts on it either
    if (event->type() == QEvent::KeyRelease && !handedOn_.remove(static_cast<QKeyEvent*>(event)->key()))
        return true;
    QWidget* to = typeAheadTarget(gone);
    if (!to || handingOn_)
        return true;
    if (event->type() == QEvent::KeyPress)
        handedOn_.insert(static_cast<QKeyEvent*>(event)->key());
    const std::unique_ptr<QEvent> copy = freshCopy(event);
    handingOn_ = true;
    sendEvent(to, copy.get());
    handingOn_ = false;
    return true;
}

// The press of a key whose shortcut check closed its window (a drop-down takes Enter so) is the
// rest of that key, not a key typed on.
bool Application::isRestOfClosingKey(const QWidget* window, const QEvent* event)
{
    if (event->type() != QEvent::KeyPress || closingKey_.window != window)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool same = key->key() == closingKey_.key && key->modifiers() == closingKey_.modifiers;
    closingKey_ = {};
    return same;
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
        if (event->type() == QEvent::Hide && widget->isWindow() && closedWindowKeys_ && !isPopup(widget))
            closedWindowKeys_->noteClosed(widget);
        if (isKeyInput(event->type()) && isGone(window) && !isRestOfClosingKey(window, event))
            return handOnKeys(widget->window(), event);
        if (isInput(event->type()) && isClosedWindow(window)) {
            event->accept();  // taken, so that nothing else acts on it either
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride && window->isVisible()) {
            const QPointer<const QWidget> shown(window);
            const bool result = notifyFromWindow(window, receiver, event);
            if (shown && wasHidden(shown)) {
                const auto* key = static_cast<const QKeyEvent*>(event);
                closingKey_ = Key{shown, key->key(), key->modifiers()};
            }
            return result;
        }
    } else if (receiver && event->type() == QEvent::Shortcut) {
        // A key that goes to a menu item or shortcut runs a handler of the window that owns it.
        window = owningWindow(receiver);
    }
    if (!window)
        return QApplication::notify(receiver, event);
    return notifyFromWindow(window, receiver, event);
}

// Delivers an event that runs a handler of `window`, which therefore is not deleted before it ends.
bool Application::notifyFromWindow(const QWidget* window, QObject* receiver, QEvent* event)
{
    const Windows windows = enter(window);
    struct Leave {
        Application* app;
        const Windows& windows;
        ~Leave() { app->leave(windows); }
    } leaving{this, windows};
    return QApplication::notify(receiver, event);
}

}  // namespace quirnel
