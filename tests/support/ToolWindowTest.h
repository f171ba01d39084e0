#pragma once
// A fixture for one kind of tool window on the fake host: settings of its own, and every window
// of that kind gone after the test.

#include "core/Workspace.h"
#include "platform/SettingsStore.h"
#include "support/FakeToolHost.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace quirnel::test {

template <typename Window>
class ToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        forgetSettings();
        host = std::make_unique<FakeToolHost>();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Window*>(w))
                delete w;
        forgetSettings();
    }

    // The visible window of this kind (the last one when several are), nullptr when none is.
    static Window* visibleWindow()
    {
        Window* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<Window*>(w); x && x->isVisible())
                found = x;
        return found;
    }
    static int visibleWindows()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Window*>(w) && w->isVisible())
                ++n;
        return n;
    }

    std::unique_ptr<FakeToolHost> host;

private:
    static void forgetSettings()
    {
        QFile::remove(SettingsStore::filePath(settingsApp()));
        SettingsStore::reset();
    }
};

}  // namespace quirnel::test
