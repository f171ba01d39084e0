#pragma once
// The main window's stored options turned into values: read once at load from the "Config"
// section, with the defaults and corrections the load applies.

#include "core/Preferences.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include "core/StoredNumber.h"

#include <functional>
#include <optional>

namespace quirnel {

// "Option3(0)": which main window to use. Empty or true keeps the window with the browser pane.
bool useBrowserWindow(const QString& option3);

struct MainWindowOptions {
    // Editor font.
    bool userFontChecked = false;   // mnuOptionsFontItem(1); item 2 is its opposite
    QString EditorFontName;
    QString EditorFontSize;
    bool setTemplateFontName = false;
    bool setTemplateFontSize = false;

    ColorScheme colors;
    TagCaseOptions tagCase;
    bool tagItemChecked[6] = {false, true, false, false, false, true};  // mnuOptionsTagItem(0..5)
    bool wordWrap = true;           // mnuOptionsItem(4); right margin 0 when on
    QString browserPath[3];

    // Window placement in twips; winState 0 normal, 2 maximised.
    int winState = 2;
    bool storeWinState = false;     // "frmEditorWinState" was missing: "2" is stored first
    double width = 0, height = 0, top = 0, left = 0;

    ColorMode colorMode = ColorMode::Full;
    QString colorInfoText = QStringLiteral("2");
    bool colorItemChecked[3] = {false, false, true};

    QString panelDrive, panelFolder;
};

MainWindowOptions readMainWindowOptions(const ConfigReader& read, double screenWidthTwips, double screenHeightTwips);

// The clock of the status bar: "m/d/yy h:mm AMPM " with a trailing blank.
QString formatClock(const QDateTime& when, const QLocale& locale);
// The four date captions of the Tags menu.
QString formatDateCaption(int item, const QDateTime& when, const QLocale& locale);

}  // namespace quirnel
