#pragma once
// The LINK element to an external style sheet, and how a picked file is referred to from a
// document. Widget-free.

#include "core/Workspace.h"

#include <QString>

namespace quirnel {

// <LINK rel="stylesheet" type="text/css" href="..." title="..."> with the names in the given
// case; both values as typed.
QString styleLinkMarkup(const QString& href, const QString& title, const TagCaseOptions& options);

// A picked file as a URL relative to folder ("css/main.css", "../x.css"), percent-encoded so
// that it is safe both in a URL and inside a quoted attribute or CSS string.
QString relativeFileUrl(const QString& file, const QString& folder);

}  // namespace quirnel
