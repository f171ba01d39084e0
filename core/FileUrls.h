#pragma once
// How a file picked from disk is referred to from a document, and back. Widget-free.

#include <QString>

namespace quirnel {

// A picked file as a URL relative to folder ("css/main.css", "../x.css"), percent-encoded so
// that it is safe both in a URL and inside a quoted attribute or CSS string.
QString relativeFileUrl(const QString& file, const QString& folder);

// A file name as one URL path segment: everything but unreserved characters percent-encoded.
QString fileNameUrl(const QString& fileName);
// A "file:" URL for an absolute local path, percent-encoded.
QString localFileUrl(const QString& path);

// The file a reference written in a document names: percent-decoded, relative to folder unless
// absolute.
QString fileOfUrl(const QString& reference, const QString& folder);

}  // namespace quirnel
