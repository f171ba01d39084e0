#include "platform/ui/ClosedWindowKeys.h"

#include <QApplication>
#include <QWindow>

#include <xcb/xcb.h>

namespace quirnel {

namespace {

// How many closed windows are remembered; keys are read within moments of a window closing.
constexpr int kRemembered = 16;

// The program's window that has this X window, if it still exists.
QWindow* windowWithId(WId id)
{
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && w->winId() == id)
            return w;
    return nullptr;
}

// A window that takes keys: shown, and not a popup.
bool takesKeys(const QWidget* window)
{
    return window && window->isVisible() && window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip;
}

}  // namespace

QWidget* heirOfClosedWindow(const QWidget* closed, QWidget* owner)
{
    if (QWidget* active = QApplication::activeWindow(); active != closed && takesKeys(active))
        return active;
    for (; owner; owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr)
        if (takesKeys(owner))
            return owner;
    return nullptr;
}

void ClosedWindowKeys::noteClosed(const QWidget* window)
{
    const WId id = window->internalWinId();
    if (!id)
        return;
    if (owners_.size() >= kRemembered)
        owners_.clear();  // long closed, and their keys long read
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    owners_.insert(id, owner);
}

bool ClosedWindowKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & 0x7f;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
        return false;
    // A key press and a key release share their layout.
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    if (windowWithId(key->event))
        return false;
    const QWidget* heir = heirOfClosedWindow(nullptr, owners_.value(key->event));
    if (heir && heir->windowHandle())
        key->event = xcb_window_t(heir->windowHandle()->winId());
    return false;  // Qt goes on with it, to the window it now names
}

}  // namespace quirnel
