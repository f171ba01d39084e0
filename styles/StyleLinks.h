#pragma once
// The LINK element to an external style sheet, and how a picked file is referred to from a
// document. Widget-free.

#include "core/FileUrls.h"
#include "core/Preferences.h"

#include <QString>

namespace quirnel {

// <LINK rel="stylesheet" type="text/css" href="..." title="..."> with the names in the given
// case; both values as typed.
QString styleLinkMarkup(const QString& href, const QString& title, const TagCaseOptions& options);

}  // namespace quirnel
