/*
 * Reaches the main window and the active editor through the document host, and restores and stores
 * window places as twips in the Config settings. Places are measured from the corner of the
 * available screen area: saving subtracts that corner and placing adds it back. A window needs its
 * final size before placeWindow, because the place is fitted to the screen with that size.
 */
#include "core/ui/WindowPlacement.h"

#include "core/StoredNumber.h"
#include "core/Workspace.h"
#include "core/ui/DocumentHost.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Screen.h"

#include <QWidget>
#include <cmath>

namespace quirnel {

RichTextBox* activeDocumentEditor()
{
    DocumentHost* h = documentHost();
    return h ? h->editor(workspace().ActiveDocIndex) : nullptr;
}

QWidget* mainWindowWidget()
{
    DocumentHost* h = documentHost();
    return h ? h->hostWindow() : nullptr;
}

void showMainWindow()
{
    if (QWidget* owner = mainWindowWidget()) {
        owner->show();
        owner->activateWindow();
    }
}

TwipsRect ownerPlacement()
{
    const QRect screen = Screen::availablePixels();
    const QWidget* owner = mainWindowWidget();
    // With no main window the available screen area stands in for it, placed at 0, 0.
    const QRect r = owner ? owner->frameGeometry() : screen;
    return {Screen::toTwips(r.left() - screen.left()), Screen::toTwips(r.top() - screen.top()),
            Screen::toTwips(r.width()), Screen::toTwips(r.height())};
}

// An entry that does not parse as a number within the kMaxStoredTwips limits gives defaultValue.
double configTwips(const QString& key, double defaultValue)
{
    return parseStoredNumber(SettingsStore::GetSetting(settingsApp(), QStringLiteral("Config"), key),
                             -kMaxStoredTwips, kMaxStoredTwips)
        .value_or(defaultValue);
}

// Stored in whole twips: 1234.6 is written as 1235.
void saveConfigTwips(const QString& key, double twips)
{
    SettingsStore::SaveSetting(settingsApp(), QStringLiteral("Config"), key, QString::number(std::lround(twips)));
}

void placeWindow(QWidget& window, const QString& name, WindowPlace defaultPlace)
{
    WindowPlace p{configTwips(name + QStringLiteral("Top"), defaultPlace.top),
                  configTwips(name + QStringLiteral("Left"), defaultPlace.left)};
    p = keepOnScreen(p, Screen::toTwips(window.width()), Screen::toTwips(window.height()), Screen::widthTwips(),
                     Screen::heightTwips());
    const QRect screen = Screen::availablePixels();
    window.move(screen.left() + Screen::toPixels(p.left), screen.top() + Screen::toPixels(p.top));
}

void saveWindowPlace(const QWidget& window, const QString& name)
{
    // x() and y() count the window frame, as move() in placeWindow does, so the two match.
    const QRect screen = Screen::availablePixels();
    saveConfigTwips(name + QStringLiteral("Top"), Screen::toTwips(window.y() - screen.top()));
    saveConfigTwips(name + QStringLiteral("Left"), Screen::toTwips(window.x() - screen.left()));
}

}  // namespace quirnel
