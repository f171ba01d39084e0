// Keys the X server addressed to a window the program has destroyed since it closed: the window
// system's event is handed on to the window of the moment instead of being dropped.

#include "platform/ui/ClosedWindowKeys.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

WId idOf(QWidget* window)
{
    return window->windowHandle()->winId();
}

}  // namespace

TEST(ClosedWindowKeysTest, KeysForADestroyedWindowGoToTheWindowOfTheMoment)
{
    using quirnel::ClosedWindowKeys;
    const struct {
        const char* name;
        uint8_t kind;
        bool noted;              // the window's close was seen
        bool otherActive;        // another window is the active one when the key is read
        bool destroyed = true;   // the window is gone when the key is read
        const char* addressedTo;  // afterwards: "owner", "other", "closed" (as it came)
    } rows[] = {
        {"a key press: to the owner, the window manager not having moved on", XCB_KEY_PRESS, true, false, true, "owner"},
        {"a key release too", XCB_KEY_RELEASE, true, false, true, "owner"},
        {"the window manager having moved on: to the active window", XCB_KEY_PRESS, true, true, true, "other"},
        {"a window whose close was not seen: to the active window", XCB_KEY_PRESS, false, true, true, "other"},
        {"neither: left as it came", XCB_KEY_PRESS, false, false, true, "closed"},
        {"a window that still exists: left to it", XCB_KEY_PRESS, true, true, false, "closed"},
        {"not a key: left as it came", XCB_BUTTON_PRESS, true, false, true, "closed"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ClosedWindowKeys keys;
        QWidget owner;
        owner.show();
        QWidget other;
        other.show();
        auto* closed = new QDialog(&owner);
        closed->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(closed));
        const WId closedId = idOf(closed);
        closed->hide();
        if (r.noted)
            keys.noteClosed(closed);
        if (r.destroyed)
            delete closed;
        if (r.otherActive) {
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        } else {
            QApplication::setActiveWindow(nullptr);
        }

        xcb_key_press_event_t event{};
        event.response_type = r.kind;
        event.event = xcb_window_t(closedId);
        qintptr result = 0;
        EXPECT_FALSE(keys.nativeEventFilter("xcb_generic_event_t", &event, &result)) << "Qt goes on with it";
        const std::string to = event.event == idOf(&owner) ? "owner"
                               : event.event == idOf(&other) ? "other"
                               : event.event == closedId    ? "closed"
                                                            : "elsewhere";
        EXPECT_EQ(to, r.addressedTo);
        if (!r.destroyed)
            delete closed;
    }
}
