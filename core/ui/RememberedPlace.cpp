/*
 * Converts between the pixels Qt uses for windows and the twips kept in the settings. Places are
 * measured from the top left of the available screen area, so that origin is subtracted on saving
 * and added again on moving. Remembered and owner-centred places both pass through
 * moveKeptOnScreen, while centreOnScreen works in pixels directly.
 */
#include "core/ui/RememberedPlace.h"

#include "core/StoredNumber.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Screen.h"

#include <QDialog>
#include <QWidget>
#include <cmath>

namespace quirnel {

TwipsRect ownerPlacement(const QWidget* owner)
{
    const QRect screen = Screen::availablePixels();
    const QRect r = owner ? owner->frameGeometry() : screen;
    return {Screen::toTwips(r.left() - screen.left()), Screen::toTwips(r.top() - screen.top()),
            Screen::toTwips(r.width()), Screen::toTwips(r.height())};
}

double configTwips(const QString& key, double defaultValue)
{
    // A number outside plus or minus kMaxStoredTwips is to count as unusable, like a missing one,
    // and gives the default.
    return parseStoredNumber(SettingsStore::GetSetting(settingsApp(), QStringLiteral("Config"), key),
                             -kMaxStoredTwips, kMaxStoredTwips)
        .value_or(defaultValue);
}

void saveConfigTwips(const QString& key, double twips)
{
    SettingsStore::SaveSetting(settingsApp(), QStringLiteral("Config"), key, QString::number(std::lround(twips)));
}

namespace {

void moveKeptOnScreen(QWidget& window, WindowPlace p)
{
    // Uses the window's present size, so the window must have its final size before it is placed.
    p = keepOnScreen(p, Screen::toTwips(window.width()), Screen::toTwips(window.height()), Screen::widthTwips(),
                     Screen::heightTwips());
    const QRect screen = Screen::availablePixels();
    window.move(screen.left() + Screen::toPixels(p.left), screen.top() + Screen::toPixels(p.top));
}

}  // namespace

void placeWindow(QWidget& window, const QString& name, WindowPlace defaultPlace)
{
    moveKeptOnScreen(window, {configTwips(name + QStringLiteral("Top"), defaultPlace.top),
                              configTwips(name + QStringLiteral("Left"), defaultPlace.left)});
}

WindowPlace centredOn(const QWidget& window, const QWidget* owner)
{
    const TwipsRect o = ownerPlacement(owner);
    // Top comes first in WindowPlace. An owner at left 3000 and 6000 wide with a window 2000 wide
    // gives 3000 + 3000 - 1000 = 5000.
    return {o.top + o.height / 2 - Screen::toTwips(window.height()) / 2,
            o.left + o.width / 2 - Screen::toTwips(window.width()) / 2};
}

void centreOnOwner(QWidget& window, const QWidget* owner)
{
    moveKeptOnScreen(window, centredOn(window, owner));
}

void centreOnScreen(QWidget& window, bool vertically)
{
    const QRect screen = Screen::availablePixels();
    // With vertically false the window keeps its present y.
    window.move(screen.x() + (screen.width() - window.width()) / 2,
                vertically ? screen.y() + (screen.height() - window.height()) / 2 : window.y());
}

void saveWindowPlace(const QWidget& window, const QString& name)
{
    const QRect screen = Screen::availablePixels();
    // In Qt both y() and move() refer to the window's frame, so saving and placing again does not
    // shift it by the title bar.
    saveConfigTwips(name + QStringLiteral("Top"), Screen::toTwips(window.y() - screen.top()));
    saveConfigTwips(name + QStringLiteral("Left"), Screen::toTwips(window.x() - screen.left()));
}

void showOwnerAgain(QWidget* owner)
{
    if (!owner)
        return;
    owner->show();
    owner->activateWindow();
}

void rememberDialogPlace(QDialog& dialog, const QString& name, WindowPlace defaultPlace)
{
    placeWindow(dialog, name, defaultPlace);
    // The dialog is captured by reference and is also the context object, so the handler cannot
    // run after it is gone; the name is copied.
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog, name] { saveWindowPlace(dialog, name); });
}

}  // namespace quirnel
