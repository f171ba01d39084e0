#pragma once
// Helpers shared by the files that implement the main window (frmEditor*.cpp).

#include "app/frmEditor.h"
#include "core/Workspace.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Screen.h"

#include <QColor>
#include <optional>

namespace quirnel::mainwindow {

inline QColor colourOf(const QString& number)
{
    const qint64 c = number.toLongLong();
    return QColor(frmEditor::Red(c), frmEditor::Green(c), frmEditor::Blue(c));
}

// The main window's stored options ("Config" section).
inline std::optional<QString> readConfig(const QString& key)
{
    if (!SettingsStore::HasSetting(settingsApp(), QStringLiteral("Config"), key))
        return std::nullopt;
    return SettingsStore::GetSetting(settingsApp(), QStringLiteral("Config"), key);
}

inline void saveConfig(const QString& key, const QString& value)
{
    SettingsStore::SaveSetting(settingsApp(), QStringLiteral("Config"), key, value);
}

inline int px(double twips) { return Screen::toPixels(twips); }
inline double tw(int pixels) { return Screen::toTwips(pixels); }

}  // namespace quirnel::mainwindow
