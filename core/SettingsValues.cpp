/*
 * Moves the dialog's options between a SettingsValues and key/value text through reader and writer
 * callbacks, so the key names and fallback rules do not depend on where the text is kept. The two
 * functions at the end only bind those callbacks to the "Config" section of the settings store.
 * Colours go one way: writing saves them, while reading copies the ones the caller has in use.
 * Comparing, writing and indexed access to colours all go through a single table of member
 * pointers.
 */
#include "core/SettingsValues.h"

#include "core/StoredNumber.h"
#include "platform/ProgramName.h"
#include "platform/SettingsStore.h"

namespace quirnel {

namespace {

// The position is both the swatch number and the digit in the key, so ElementColor is written as
// "color2"; reordering the table would store colours under different keys.
constexpr QString ColorScheme::* kSwatchFields[kSwatchCount] = {
    &ColorScheme::CommentColor, &ColorScheme::AttributeColor, &ColorScheme::ElementColor,
    &ColorScheme::ValueColor,   &ColorScheme::TextColor,      &ColorScheme::BackgroundColor,
};

const QString& config()
{
    static const QString c = QStringLiteral("Config");
    return c;
}

}  // namespace

// The index is not checked, so swatch must lie in 0 to kSwatchCount - 1.
QString& swatchColour(ColorScheme& scheme, int swatch)
{
    return scheme.*kSwatchFields[swatch];
}

const QString& swatchColour(const ColorScheme& scheme, int swatch)
{
    return scheme.*kSwatchFields[swatch];
}

bool sameColours(const ColorScheme& a, const ColorScheme& b)
{
    // Colours are compared as text, so "255" and "0255" count as different.
    for (int i = 0; i < kSwatchCount; ++i)
        if (swatchColour(a, i) != swatchColour(b, i))
            return false;
    return true;
}

void writeColours(const ColorScheme& scheme, const ConfigWriter& write)
{
    for (int i = 0; i < kSwatchCount; ++i)
        write(QStringLiteral("color%1").arg(i), swatchColour(scheme, i));
}

bool operator==(const SettingsValues& a, const SettingsValues& b)
{
    return sameColours(a.colors, b.colors) && a.internalBrowser == b.internalBrowser && a.noImageMessage == b.noImageMessage
        && a.browseMode == b.browseMode && a.browserPath == b.browserPath;
}

SettingsValues readSettingsValues(const ConfigReader& read, const ColorScheme& colorsInUse)
{
    SettingsValues v;
    auto flag = [&](const char* key) { return parseStoredBool(read(QString::fromLatin1(key)).value_or(QString())); };
    for (int i = 0; i < 3; ++i)
        v.browserPath[i] = read(QStringLiteral("txtBrowser%1").arg(i)).value_or(QString());
    // The check box takes the number the text starts with; no number leaves it unchecked.
    const auto check = parseStoredNumber(read(QStringLiteral("Check1(7)")), -kMaxStoredTwips, kMaxStoredTwips);
    v.noImageMessage = check && *check != 0;
    // Option buttons: a stored "True" selects one; the third browse option is never read.
    if (flag("Option1(0)") == true)
        v.browseMode = BrowseMode::PromptToSave;
    // Tested second, so it wins when both options are stored as "True"; when neither is, the
    // TemporaryCopy default stays.
    if (flag("Option1(1)") == true)
        v.browseMode = BrowseMode::SaveAutomatically;
    if (const auto autoDetect = flag("Option3(0)"))
        v.internalBrowser = *autoDetect;
    // "True" here overrides "Option3(0)"; "False" or a missing key leaves the value decided above.
    if (flag("Option3(1)") == true)
        v.internalBrowser = false;
    v.colors = colorsInUse;
    return v;
}

void writeSettingsValues(const SettingsValues& v, const ConfigWriter& write)
{
    for (int i = 0; i < 3; ++i)
        write(QStringLiteral("txtBrowser%1").arg(i), v.browserPath[i]);
    write(QStringLiteral("Check1(7)"), v.noImageMessage ? QStringLiteral("1") : QStringLiteral("0"));
    write(QStringLiteral("Option3(0)"), flagText(v.internalBrowser));
    write(QStringLiteral("Option3(1)"), flagText(!v.internalBrowser));
    // One of the three keys gets "True": for SaveAutomatically (1) they become "False", "True",
    // "False".
    for (int i = 0; i < 3; ++i)
        write(QStringLiteral("Option1(%1)").arg(i), flagText(static_cast<int>(v.browseMode) == i));
    writeColours(v.colors, write);
}

SettingsValues storedSettingsValues(const ColorScheme& colorsInUse)
{
    return readSettingsValues(
        [](const QString& key) -> std::optional<QString> {
            if (!SettingsStore::HasSetting(settingsApp(), config(), key))
                return std::nullopt;
            return SettingsStore::GetSetting(settingsApp(), config(), key);
        },
        colorsInUse);
}

void storeSettingsValues(const SettingsValues& values)
{
    writeSettingsValues(values, [](const QString& key, const QString& value) {
        SettingsStore::SaveSetting(settingsApp(), config(), key, value);
    });
}

}  // namespace quirnel
