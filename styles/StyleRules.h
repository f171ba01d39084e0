#pragma once
// The class and ID rule dialog's texts: its caption, label and name prefix for each rule kind,
// and the empty rule it writes. Widget-free.

#include "core/Preferences.h"

#include <QString>

namespace quirnel {

struct StyleRuleKindTexts {
    QString caption;
    QString label;
    QString prefix;  // put before the name: "." for a class, "#" for an ID
};

// "class" and "id" have their own texts; any other kind keeps the dialog's placeholders.
StyleRuleKindTexts styleRuleKindTexts(const QString& kind);

// The empty rule for a class or ID part (prefix + name): on the chosen selector, or on every
// element ("*") when documentWide. Empty when the selector is empty or none of the listed ones.
QString classRuleText(const QString& suffix, bool documentWide, const QString& selector,
                      const TagCaseOptions& options);

// After an empty rule the caret goes back this far, onto the line between the braces.
constexpr int kRuleCaretBack = 4;

}  // namespace quirnel
