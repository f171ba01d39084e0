#pragma once
// Texts the Tools menu writes: the start page and HTML colour values. Widget-free.

#include "core/Preferences.h"

#include <QString>

namespace quirnel {

// The fifteen lines of the start page, joined by CR LF, names in the given case.
QString startPageText(const TagCaseOptions& options);
// The caret goes back this far after the start page, onto an empty line inside BODY.
constexpr int kStartPageCaretBack = 19;

// "#RRGGBB" in upper-case hexadecimal for a colour number (red in the low byte).
QString htmlColourValue(qint64 colour);

// Whether a name typed for a new file, folder, rename target or group can be used: not empty,
// not "." or "..", no "/" and no NUL.
bool isUsableName(const QString& name);

}  // namespace quirnel
