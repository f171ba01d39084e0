#pragma once
// Values from outside the user's typing (file names picked from disk, shortcut contents) made
// safe for a double-quoted attribute. Widget-free.

#include <QString>

namespace quirnel {

// "&", "\"", "<" and ">" as character references.
inline QString escapeAttributeValue(const QString& value) { return value.toHtmlEscaped(); }

}  // namespace quirnel
