#pragma once
// The program's names: the title of message boxes that name none, and the settings' application
// name.

#include <QString>

namespace quirnel {

// Program title used by message boxes that name no title of their own.
inline const QString& applicationTitle()
{
    static const QString t = QStringLiteral("Quirnel Version 2");
    return t;
}

// Settings application names.
inline const QString& settingsApp()
{
    static const QString a = QStringLiteral("Quirnel 2.x");
    return a;
}

}  // namespace quirnel
