/*
 * Converts between a Preferences value and its text keys, and compares two such values. Reading
 * goes through the main window's own options reader and copies out the shared fields; writing
 * hands each key to the caller's writer, one call at a time. Nothing is kept between calls, so a
 * new preference has to be added to the comparison, the reader and the writer alike.
 */
#include "core/Preferences.h"

#include "core/MainOptions.h"
#include "core/SettingsValues.h"
#include "core/TagCase.h"

namespace quirnel {

namespace {
const Preferences kDefaults;
}

bool operator==(const Preferences& a, const Preferences& b)
{
    // Font sizes and paths compare as text, so sizes "8" and "8.0" count as different.
    return sameColours(a.colors, b.colors) && a.colorMode == b.colorMode && a.tagCase == b.tagCase
        && a.EditorFontName == b.EditorFontName && a.EditorFontSize == b.EditorFontSize
        && a.ExternalBrowserPath0 == b.ExternalBrowserPath0 && a.ExternalBrowserPath1 == b.ExternalBrowserPath1
        && a.ExternalBrowserPath2 == b.ExternalBrowserPath2 && a.PanelDrive == b.PanelDrive
        && a.PanelFolder == b.PanelFolder;
}

Preferences readPreferences(const ConfigReader& read)
{
    // The window's place does not count here, so any screen size will do.
    const MainWindowOptions o = readMainWindowOptions(read, 0, 0);
    Preferences p;
    p.colors = o.colors;
    p.colorMode = o.colorMode;
    p.tagCase = o.tagCase;
    p.EditorFontName = o.EditorFontName;
    p.EditorFontSize = o.EditorFontSize;
    p.ExternalBrowserPath0 = o.browserPath[0];
    p.ExternalBrowserPath1 = o.browserPath[1];
    p.ExternalBrowserPath2 = o.browserPath[2];
    p.PanelDrive = o.panelDrive;
    p.PanelFolder = o.panelFolder;
    return p;
}

void writePreferences(const Preferences& p, const ConfigWriter& write)
{
    writeColours(p.colors, write);
    // Stored as the enum's number, so Full becomes "2"; renumbering ColorMode would change what
    // stored settings mean.
    write(QStringLiteral("ColorInfo"), QString::number(static_cast<int>(p.colorMode)));
    writeTagCaseOptions(p.tagCase, write);
    // The default font is stored as "not the user's font", as choosing it in the menu does.
    if (p.EditorFontName == kDefaults.EditorFontName && p.EditorFontSize == kDefaults.EditorFontSize) {
        // This branch leaves fntName and fntSize unwritten, so only the flag marks the default.
        write(QStringLiteral("fntCheck"), QStringLiteral("False"));
    } else {
        // One difference is enough: the default name with size "10" writes both keys and "True".
        write(QStringLiteral("fntName"), p.EditorFontName);
        write(QStringLiteral("fntSize"), p.EditorFontSize);
        write(QStringLiteral("fntCheck"), QStringLiteral("True"));
    }
    // Array position sets the key's digit, so ExternalBrowserPath1 goes to "txtBrowser1"; empty
    // paths are written too, replacing earlier values.
    const QString* paths[] = {&p.ExternalBrowserPath0, &p.ExternalBrowserPath1, &p.ExternalBrowserPath2};
    for (int i = 0; i < 3; ++i)
        write(QStringLiteral("txtBrowser%1").arg(i), *paths[i]);
    write(QStringLiteral("txtDrive"), p.PanelDrive);
    write(QStringLiteral("txtDir"), p.PanelFolder);
}

}  // namespace quirnel
