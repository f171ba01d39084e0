#pragma once
// What the Quick Link and Quick Image dialogs remember in "Config" between openings.
// Widget-free.

#include "elements/QuickMarkup.h"

#include <QString>

namespace quirnel {

// "optHREFPath(0)" / "optHREFPath(1)": whether a picked file goes in with its full path.
struct QuickLinkOptions {
    bool fullPath = false;
    bool operator==(const QuickLinkOptions&) const = default;
};
// A missing or unreadable pair keeps the default (the file name only).
QuickLinkOptions readQuickLinkOptions();
void writeQuickLinkOptions(const QuickLinkOptions& o);
// Whether "optHREFPath(0)" reads True now (the name-only option is the stored one).
bool storedNameOnlyLink();

// "optImage(0)" to "optImage(2)" and "txtRelPath".
struct QuickImageOptions {
    ImagePath pathOption = ImagePath::NameOnly;
    QString relPath = QStringLiteral("images");
    bool operator==(const QuickImageOptions&) const = default;
};
QuickImageOptions readQuickImageOptions();
void writeQuickImagePathOption(ImagePath option);
void writeQuickImageRelPath(const QString& relPath);

}  // namespace quirnel
