#pragma once
// The user's choices that the program keeps in the "Config" section: source colours, colour
// mode, tag case, editor font, external browsers and where the file panel opens. Plain values
// with no link to any window or to the process-wide state.

#include <QString>
#include <functional>
#include <optional>

namespace quirnel {

// Reads a key of the "Config" section; nullopt when the key is missing.
using ConfigReader = std::function<std::optional<QString>(const QString& key)>;
// Writes a key of the "Config" section.
using ConfigWriter = std::function<void(const QString& key, const QString& value)>;

enum class ColorMode { None = 0, Minimal = 1, Full = 2 };

// Six colour numbers (red in the low byte) as decimal text, as the settings hold them.
struct ColorScheme {
    QString CommentColor = QStringLiteral("8421504");
    QString AttributeColor = QStringLiteral("2231735");
    QString ElementColor = QStringLiteral("16711680");
    QString ValueColor = QStringLiteral("32768");
    QString TextColor = QStringLiteral("0");
    QString BackgroundColor = QStringLiteral("16777215");

    // Rich-text colour-table entries, recomputed by BuildColorTable().
    QString TextColorEntry, ElementColorEntry, AttributeColorEntry, ValueColorEntry, CommentColorEntry;
};

struct TagCaseOptions {
    bool ElementsUpperCase = true;
    bool AttributesLowerCase = true;

    friend bool operator==(const TagCaseOptions&, const TagCaseOptions&) = default;
};

struct Preferences {
    ColorScheme colors;
    ColorMode colorMode = ColorMode::Full;
    TagCaseOptions tagCase;
    QString EditorFontName = QStringLiteral("MS Sans Serif");
    QString EditorFontSize = QStringLiteral("8");
    QString ExternalBrowserPath0, ExternalBrowserPath1, ExternalBrowserPath2;
    QString PanelDrive, PanelFolder;

    // Only the six colours of the scheme count, not the colour-table entries made from them.
    friend bool operator==(const Preferences& a, const Preferences& b);
};

// The preferences as the main window's load reads them (missing or unreadable keys give the
// defaults), and every key that holds them.
Preferences readPreferences(const ConfigReader& read);
void writePreferences(const Preferences& preferences, const ConfigWriter& write);

}  // namespace quirnel
