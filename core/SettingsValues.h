#pragma once
// The options of the Settings dialog as values: the internal browser choice, the browser image
// note, the browse mode, the three external browser paths and the six source colours, with
// their reading from and writing to the "Config" section. Other windows read the browse mode and
// the image note from here.

#include "core/MainOptions.h"
#include "core/Preferences.h"

#include <QString>
#include <array>
#include <functional>

namespace quirnel {

// What browsing a document does with unsaved changes ("Option1(0)" to "Option1(2)").
enum class BrowseMode { PromptToSave = 0, SaveAutomatically = 1, TemporaryCopy = 2 };

// The six colours in the order of the dialog's swatches and of "color0" to "color5":
// comment, attributes, elements, values, text, background.
inline constexpr int kSwatchCount = 6;
QString& swatchColour(ColorScheme& scheme, int swatch);
const QString& swatchColour(const ColorScheme& scheme, int swatch);
// Whether two schemes have the same six colours (the colour-table entries do not count).
bool sameColours(const ColorScheme& a, const ColorScheme& b);
// Writes the six colours as "color0" to "color5".
void writeColours(const ColorScheme& scheme, const ConfigWriter& write);

struct SettingsValues {
    bool internalBrowser = true;   // "Option3(0)" Auto-detect; false: "Option3(1)" Disabled
    bool noImageMessage = false;   // "Check1(7)" Don't show Browser Image Message
    BrowseMode browseMode = BrowseMode::TemporaryCopy;
    std::array<QString, 3> browserPath;  // "txtBrowser0" to "txtBrowser2"
    ColorScheme colors;            // only the six colours count

    friend bool operator==(const SettingsValues& a, const SettingsValues& b);
};

// The values as the dialog shows them at load: the stored keys (missing or unreadable ones
// leave the defaults) and, for the colours, the ones in use.
SettingsValues readSettingsValues(const ConfigReader& read, const ColorScheme& colorsInUse);
// Writes every key the dialog's OK stores.
void writeSettingsValues(const SettingsValues& values, const ConfigWriter& write);

// The same against the settings store.
SettingsValues storedSettingsValues(const ColorScheme& colorsInUse);
void storeSettingsValues(const SettingsValues& values);

}  // namespace quirnel
