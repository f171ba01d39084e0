#pragma once
// The CSS selector vocabulary offered by the Style toolbar's selector list and the class and ID
// rule dialog, and the empty rule built for a chosen selector.

#include "core/Preferences.h"

#include <QString>
#include <QStringList>

namespace quirnel {

// The 91 selectors in upper case, in the order the list shows them.
const QStringList& cssSelectors();

// Appends the 91 selectors, each through ApplyElementCase, to SelectorListTarget. The list is
// not emptied first; a caller that refills it clears it itself.
void FillSelectorList(QStringList& SelectorListTarget, const TagCaseOptions& options);

// The empty rule for a selector as typed or chosen: the element, the class or ID part
// (suffix), the pseudo part if any, then " {" CR LF CR LF "}" CR LF, names in the element case
// of the options. An empty selector gives the suffix alone. The selector must be one of the 91
// in all upper or all lower case; anything else gives an empty text.
QString styleRuleText(const QString& selector, const QString& suffix, const TagCaseOptions& options);

}  // namespace quirnel
