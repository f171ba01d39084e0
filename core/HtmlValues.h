#pragma once
// Values from outside the user's typing (file names picked from disk, shortcut contents) made
// safe for markup: escaped for a double-quoted attribute, percent-encoded for a URL. Widget-free.

#include <QString>

namespace quirnel {

// "&", "\"", "<" and ">" as character references.
QString escapeAttributeValue(const QString& value);
// A file name as one URL path segment: everything but unreserved characters percent-encoded.
QString fileNameUrl(const QString& fileName);
// A "file:" URL for an absolute local path, percent-encoded.
QString localFileUrl(const QString& path);

}  // namespace quirnel
