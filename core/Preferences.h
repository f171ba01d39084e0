#pragma once
// The user's choices that the program keeps in the settings: source colours, colour mode and
// tag case. Plain values with no link to any window or to the process-wide state.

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
};

}  // namespace quirnel
